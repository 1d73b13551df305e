#pragma once
/// Game state: a derby is being played. It does nothing itself; parts test for it through
/// `VellGameStateManager::CurrentState()`.
#include "framework/core/VellGameStateManager.h"

namespace Vellora {

class GamePlayState : public VellState<VellGameStateManager> {
public:
    void Begin() override {}
    void Update(float) override {}
    void End() override {}
};

} // namespace Vellora
