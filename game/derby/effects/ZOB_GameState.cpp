/*
 * Leaving the pause state restores the time scale read in `Awake`, not the one in force when the
 * pause began; quitting loads its scene asynchronously.
 */
#include "game/derby/effects/ZOB_GameState.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace game {

void ZOB_PauseState::Awake() { originalTimeScale = engine::Time::TimeScale(); }

void ZOB_PauseState::OnActivate() { engine::Time::SetTimeScale(0); }

void ZOB_PauseState::OnDeactivate() { engine::Time::SetTimeScale(originalTimeScale); }

void ZOB_QuitState::OnActivate() { engine::SceneManager::LoadSceneAsync(kHomeScene); }

} // namespace game
