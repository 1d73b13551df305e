#pragma once
/// Game state: the derby's tutorial pages are showing. It does nothing itself; parts test for it through
/// `VellGameStateManager::CurrentState()`.
#include "framework/core/VellGameStateManager.h"

namespace Vellora {

class InstructionState : public VellState<VellGameStateManager> {
public:
    void Begin() override {}
    void Update(float) override {}
    void End() override {}
};

} // namespace Vellora
