/*
 * Keeps a button's current state as an index into a list of names and shows it by playing the
 * animation of the same name. Taps, code and the start of the scene all end in ShowState, so the
 * sprite follows the index.
 */
#include "engine/kit/KitToggleButton.h"

#include "engine/core/Check.h"
#include "engine/kit/PackedSprite.h"

namespace engine {

// Compares names exactly and returns the first match, so a repeated name can only be reached by
// index.
int KitToggleButton::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == name) return int(i);
    return -1;
}

std::string KitToggleButton::GetStateName() const {
    return m_state >= 0 && m_state < int(states.size()) ? states[size_t(m_state)] : std::string();
}

bool KitToggleButton::SetToggleState(std::string_view name) {
    const int index = FindState(name);
    FAIL_IF_V(index < 0, false, "ERROR: (" + GetName() + ") the toggle has no state \"" + std::string(name) + "\"");
    return SetToggleState(index);
}

bool KitToggleButton::SetToggleState(int index) {
    FAIL_IF_V(index < 0 || index >= int(states.size()), false,
              "ERROR: (" + GetName() + ") the toggle has no state " + std::to_string(index));
    m_state = index;
    ShowState();
    return true;
}

void KitToggleButton::Start() {
    // Content may have stored any index; one outside the list becomes 0 before it is shown.
    if (m_state < 0 || m_state >= int(states.size())) m_state = 0;
    ShowState();
}

void KitToggleButton::OnKitEvent(const KitInputEvent& e) {
    // An empty list has to stop here, as the remainder below would divide by zero.
    if (e.type != KitEventType::Tap || states.empty()) return;
    // Wraps at the end: with two states, 0 goes to 1, and 1 goes to 2 % 2 = 0.
    SetToggleState((m_state + 1) % int(states.size()));
}

void KitToggleButton::ShowState() {
    PackedSprite* sprite = GetComponent<PackedSprite>();
    const std::string name = GetStateName();
    if (sprite && sprite->HasAnimation(name)) sprite->PlayAnim(name);
}

} // namespace engine
