#pragma once
/// The static face the game reads input through: this frame's touches, mouse, keys and device
/// values, as latched by the live world's InputSystem. Without one, every call logs an error and
/// answers nothing pressed.
#include "engine/input/InputSystem.h"

namespace engine {

struct Input {
    /// Releasing it raises the hardware back event.
    static constexpr KeyCode kBackKey = KeyCode::Escape;
    /// Releasing it raises the hardware menu (home) event; on a PC it is the context-menu key.
    static constexpr KeyCode kMenuKey = KeyCode::Menu;

    static int TouchCount();
    static Touch GetTouch(int index);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// The first touch, else the mouse while its left button is held (see InputSystem).
    static bool GetPrimaryPointer(Touch& out);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    /// Typed since the last frame: UTF-8 characters, '\b' for a backspace, '\r' for Return.
    static std::string InputString();

    static Vector3 Acceleration();
    static DeviceOrientation GetDeviceOrientation();
};

} // namespace engine
