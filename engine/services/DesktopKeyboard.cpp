/*
 * Turns SDL events into edits on the open keyboard, and switches SDL text input on and off as
 * keyboards open and close. With no keyboard open, events are left to the game.
 */
#include "engine/services/DesktopKeyboard.h"

#include <SDL.h>

namespace engine {

bool DesktopKeyboard::HandleEvent(const SDL_Event& e) {
    if (!GetOpen()) return false;
    switch (e.type) {
    case SDL_TEXTINPUT:
        Append(e.text.text);
        return true;
    case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: EraseLastCharacter(); return true;
        case SDLK_ESCAPE: Close(); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (GetOpen()->GetOptions().multiline && !(e.key.keysym.mod & KMOD_CTRL)) Append("\n");
            else Finish();
            return true;
        // A letter key ends here as not consumed; its text arrives separately as SDL_TEXTINPUT.
        default: return false;
        }
    default: return false;
    }
}

void DesktopKeyboard::OnFrameBegin(World&) {
    if (m_headless && GetOpen()) Finish();
}

void DesktopKeyboard::OnOpened(OnScreenKeyboard&) {
    // Only a running video subsystem has text input to start (not the case headless or in tests).
    if (!m_headless && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StartTextInput();
        m_textInputStarted = true;
    }
}

void DesktopKeyboard::OnClosed(OnScreenKeyboard&) {
    // The flag pairs each stop with a start made in OnOpened, so a headless run never touches SDL
    // here.
    if (m_textInputStarted) {
        SDL_StopTextInput();
        m_textInputStarted = false;
    }
}

} // namespace engine
