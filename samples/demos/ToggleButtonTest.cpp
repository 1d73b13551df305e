/*
 * At start, makes an object from a template, finds its toggle button and subscribes to the state
 * changes, which ButtonToggled logs. An unset template and a missing component end in the same
 * error.
 */
#include "samples/demos/ToggleButtonTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

namespace samples {

void ToggleButtonTest::Start() {
    engine::GameObject* made = toggleButtonTemplate ? engine::Instantiate(toggleButtonTemplate, {0, 0, 0}, {1, 0, 0, 0}) : nullptr;
    m_toggle = made ? made->GetComponent<Vellora::VellToggleSpriteButton>() : nullptr;
    if (!m_toggle) {
        engine::LogError("ERROR: (" + GetName() + ") toggleButtonTemplate has no VellToggleSpriteButton", this);
        return;
    }
    // The handler holds a Ref instead of a plain this: once the tester is gone, Get gives null and
    // the event is dropped.
    m_toggle->ToggleButtonStateChange.Subscribe(
        [self = engine::Ref<ToggleButtonTest>(this)](Vellora::VellToggleSpriteButton& sender,
                                                      const Vellora::ToggleButtonStateChangeArgs& e) {
            if (ToggleButtonTest* live = self.Get()) live->ButtonToggled(sender, e);
        });
}

void ToggleButtonTest::ButtonToggled(Vellora::VellToggleSpriteButton&, const Vellora::ToggleButtonStateChangeArgs& e) {
    engine::Log(e.NewState == Vellora::ToggleButtonState::Active ? "ToggleButton active" : "ToggleButton inactive", this);
}

} // namespace samples
