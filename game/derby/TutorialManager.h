#pragma once
/// The derby's instruction pages.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class TutorialManager : public engine::Behaviour {
public:
    /// Raised once the pages are left through their last page or their exit button.
    engine::Event<> InstructionCardsEnded;

    void Show() {}
    void Hide() {}
};

} // namespace game
