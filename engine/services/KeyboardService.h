#pragma once
/// The on-screen keyboard. Open() hands back a shared handle that the caller polls (done flag,
/// text); one keyboard is open at a time, so opening another closes the first without it being
/// done. DesktopKeyboard types into it from the window, ScriptedKeyboard from the test.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/services/OnScreenKeyboard.h"

namespace engine {

class KeyboardService : public WorldSystem {
public:
    std::shared_ptr<OnScreenKeyboard> Open(std::string text, KeyboardKind kind, KeyboardOptions options = {});
    /// Closes the open keyboard (not done).
    void Close();
    /// The keyboard on screen; null when none.
    const std::shared_ptr<OnScreenKeyboard>& GetOpen() const { return m_open; }

protected:
    virtual void OnOpened(OnScreenKeyboard&) {}
    virtual void OnClosed(OnScreenKeyboard&) {}
    // Editing the open keyboard; each does nothing when none is open.
    void Append(std::string_view utf8);
    void EraseLastCharacter();
    void SetText(std::string text);
    void Finish();

private:
    std::shared_ptr<OnScreenKeyboard> m_open;
};

} // namespace engine
