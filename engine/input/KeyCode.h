#pragma once
/// The keys the game can ask about. Escape doubles as the hardware back key and Menu as the
/// hardware menu key (see Input::kBackKey, Input::kMenuKey); the window feed also maps the PC
/// keyboard's context-menu key and the Android back key onto them.
#include <cstdint>

#include <SDL_keycode.h>

namespace engine {

enum class KeyCode : std::uint8_t {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    Menu,
    Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, BackQuote,
    Count // not a key: the size of key tables
};

inline constexpr int kKeyCodeCount = int(KeyCode::Count);

/// The key an SDL key symbol stands for, None for keys the game has no name for.
KeyCode KeyCodeFromSdl(SDL_Keycode sym);

} // namespace engine
