#pragma once
/// Makes a toggle button from its template at the origin and logs each flip.
#include "engine/core/Component.h"
#include "engine/scene/Template.h"
#include "framework/ui/VellToggleSpriteButton.h"

namespace samples {

class ToggleButtonTest : public engine::Behaviour {
public:
    engine::TemplateRef toggleButtonTemplate; ///< holds a VellToggleSpriteButton at its root

    /// "ToggleButton active" when the new state is Active, else "ToggleButton inactive".
    void ButtonToggled(Vellora::VellToggleSpriteButton& sender, const Vellora::ToggleButtonStateChangeArgs& e);

    void Start() override;

private:
    engine::Ref<Vellora::VellToggleSpriteButton> m_toggle;
};

} // namespace samples
