#pragma once
/// Keyboard test double: records every opening and types, finishes or closes as the test says.
#include <string>
#include <vector>

#include "engine/services/KeyboardService.h"

namespace engine {

class ScriptedKeyboard : public KeyboardService {
public:
    struct Opening {
        std::string text;
        KeyboardKind kind;
        KeyboardOptions options;
    };
    const std::vector<Opening>& GetOpenings() const { return m_openings; }

    void Type(std::string_view utf8) { Append(utf8); }
    void Backspace() { EraseLastCharacter(); }
    void Replace(std::string text) { SetText(std::move(text)); }
    void Submit() { Finish(); }

protected:
    void OnOpened(OnScreenKeyboard& k) override { m_openings.push_back({k.GetText(), k.GetKind(), k.GetOptions()}); }

private:
    std::vector<Opening> m_openings;
};

} // namespace engine
