#pragma once
/// Game state: the game is paused (pause menu or in-game store). Stops game time while current
/// and gives back, on leaving, the time scale it found on entry.
#include "framework/core/VellGameStateManager.h"

namespace Vellora {

class PauseState : public VellState<VellGameStateManager> {
public:
    /// The time scale saved on the latest entry.
    float originalTimeScale = 1;

    void Begin() override;
    void Update(float) override {}
    void End() override;
};

} // namespace Vellora
