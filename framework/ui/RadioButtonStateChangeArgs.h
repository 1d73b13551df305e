#pragma once
/// What a radio button reports of each change of its toggle: its id in its list, the toggle's
/// new state and the label's text at that moment.
#include <string>

#include "framework/ui/VellToggleSpriteButton.h"

namespace Vellora {

struct RadioButtonStateChangeArgs {
    int IDNum = 0;
    ToggleButtonState NewState = ToggleButtonState::InActive;
    std::string Text;
};

} // namespace Vellora
