#pragma once
/// Game state: a game is over and its results show. It does nothing itself; parts test for it through
/// `VellGameStateManager::CurrentState()`.
#include "framework/core/VellGameStateManager.h"

namespace Vellora {

class ResultState : public VellState<VellGameStateManager> {
public:
    void Begin() override {}
    void Update(float) override {}
    void End() override {}
};

} // namespace Vellora
