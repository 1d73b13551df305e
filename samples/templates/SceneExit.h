#pragma once
/// How the template screens leave their scene: through the persistent screen fader's level
/// transition. A press is taken only when the fader would carry it out; otherwise the screen
/// keeps its latch clear, so that a later press can still leave.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {
class Vell_ScreenFader;
}

namespace samples {

/// The fader that will take `caller` to `scene`; none, after a warning naming the caller and the
/// reason, when the fader would drop the request: there is no fader, a fade is running, or there
/// is no scene loader for the fader to load with.
game::Vell_ScreenFader* FaderForSceneChange(const engine::Component& caller, std::string_view scene);

/// Starts, as a routine of `caller`, the fader's level transition to `scene` (the routine ends
/// when the transition does).
void StartSceneChange(engine::Component& caller, game::Vell_ScreenFader& fader, std::string scene);

} // namespace samples
