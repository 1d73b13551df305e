/*
 * Turns scripted finger actions into touch feeds, using a map of the fingers now down as the gate:
 * a press needs a finger that is up, the other actions one that is down. Rejected actions warn and
 * feed nothing.
 */
#include "engine/input/ScriptedInput.h"

#include <string>

#include "engine/core/Check.h"

namespace engine {

bool ScriptedInput::CheckDown(int finger, const char* what) const {
    WARN_FAIL_IF_V(!IsDown(finger), false,
                   std::string("WARNING: (ScriptedInput) ") + what + " finger " + std::to_string(finger) +
                       ", which is not down");
    return true;
}

void ScriptedInput::Press(int finger, Vector2 position) {
    WARN_FAIL_IF(IsDown(finger),
                 "WARNING: (ScriptedInput) finger " + std::to_string(finger) + " is already down");
    m_down[finger] = position;
    m_system.FeedTouchDown(finger, position, finger);
}

void ScriptedInput::MoveTo(int finger, Vector2 position) {
    if (!CheckDown(finger, "moves")) return;
    m_down[finger] = position;
    m_system.FeedTouchMove(finger, position);
}

void ScriptedInput::Release(int finger) {
    if (!CheckDown(finger, "releases")) return;
    // A release names no position, so the touch ends where the finger was last put; the entry must
    // be read before it is erased.
    m_system.FeedTouchUp(finger, m_down[finger]);
    m_down.erase(finger);
}

void ScriptedInput::Cancel(int finger) {
    if (!CheckDown(finger, "cancels")) return;
    m_system.FeedTouchCancel(finger);
    m_down.erase(finger);
}

} // namespace engine
