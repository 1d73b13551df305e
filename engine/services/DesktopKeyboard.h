#pragma once
/// The desktop's stand-in for the on-screen keyboard: while one is open, the window's SDL text
/// input types into it (the window layer passes its events to HandleEvent). Backspace erases,
/// Return finishes (in a multi-line field it breaks the line and Ctrl+Return finishes), Escape
/// closes it without being done. In a headless run a keyboard finishes with its first text at
/// the next frame begin, so nothing waits on a player who is not there.
#include <string_view>

#include "engine/services/KeyboardService.h"

union SDL_Event;

namespace engine {

class DesktopKeyboard : public KeyboardService {
public:
    explicit DesktopKeyboard(bool headless) : m_headless(headless) {}

    /// True when the event was for the keyboard (the game should not see it then).
    bool HandleEvent(const SDL_Event& event);

    void OnFrameBegin(World& world) override;

protected:
    void OnOpened(OnScreenKeyboard& keyboard) override;
    void OnClosed(OnScreenKeyboard& keyboard) override;

private:
    bool m_headless;
    bool m_textInputStarted = false;
};

} // namespace engine
