#pragma once
/// The derby's pause menu.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ManagerPauseMenu : public engine::Behaviour {
public:
    /// Raised when leaving to the main menu is confirmed.
    static inline engine::Event<> ReturnToMainMenuEvent;

    /// Parks the menu off screen.
    void Hide() {}
};

} // namespace game
