#include "framework/core/PauseState.h"

#include "engine/core/Time.h"

namespace Vellora {

// Saved on every entry: the one cached object is reused for each pause.
void PauseState::Begin() {
    originalTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void PauseState::End() { engine::Time::SetTimeScale(originalTimeScale); }

} // namespace Vellora
