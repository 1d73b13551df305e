#pragma once
/// A scripted input source for tests: feeds fingers, the mouse and keys into an InputSystem as
/// a window would, between frames. What is fed shows in the next frame the world steps. Fingers
/// are named by the test; a finger keeps that id as its touch's fingerId when the id is free.
/// It refers to the system, which must outlive it.
#include <map>

#include "engine/input/InputSystem.h"

namespace engine {

class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem& system) : m_system(system) {}

    void Press(int finger, Vector2 position);
    void MoveTo(int finger, Vector2 position);
    void Release(int finger);
    void Cancel(int finger);
    bool IsDown(int finger) const { return m_down.count(finger) != 0; }
    /// Press, then release in the same gap between frames: Began this frame, Ended the next.
    void Tap(int finger, Vector2 position) {
        Press(finger, position);
        Release(finger);
    }

    void MouseMove(Vector2 position) { m_system.FeedMousePosition(position); }
    void MouseDown(int button) { m_system.FeedMouseButton(button, true); }
    void MouseUp(int button) { m_system.FeedMouseButton(button, false); }

    void KeyDown(KeyCode key) { m_system.FeedKey(key, true); }
    void KeyUp(KeyCode key) { m_system.FeedKey(key, false); }
    /// Characters typed on the keyboard (UTF-8), as the window's text input reports them.
    void Type(std::string_view utf8) { m_system.FeedText(utf8); }

private:
    bool CheckDown(int finger, const char* what) const;

    InputSystem& m_system;
    std::map<int, Vector2> m_down; // finger -> where it is
};

} // namespace engine
