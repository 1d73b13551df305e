#pragma once
/// Game state: the manager's first state, and where the boot scene sends an existing manager. It does nothing itself; parts test for it through
/// `VellGameStateManager::CurrentState()`.
#include "framework/core/VellGameStateManager.h"

namespace Vellora {

class LoadingState : public VellState<VellGameStateManager> {
public:
    void Begin() override {}
    void Update(float) override {}
    void End() override {}
};

} // namespace Vellora
