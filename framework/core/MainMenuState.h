#pragma once
/// Game state: the main menu is up. It does nothing itself; parts test for it through
/// `VellGameStateManager::CurrentState()`.
#include "framework/core/VellGameStateManager.h"

namespace Vellora {

class MainMenuState : public VellState<VellGameStateManager> {
public:
    void Begin() override {}
    void Update(float) override {}
    void End() override {}
};

} // namespace Vellora
