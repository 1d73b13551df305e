/*
 * Caches the scene's manager, pauses play when the application is paused, and announces state
 * changes. `SetState` calls `OnStateChanged` last, so listeners run after the new state has been
 * entered, and receive null when no such state exists.
 */
#include "game/derby/effects/ZOB_GameStateManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<ZOB_GameStateManager> ZOB_GameStateManager::s_Instance;

ZOB_GameStateManager* ZOB_GameStateManager::instance() {
    if (s_Instance) return s_Instance.Get();
    engine::World* world = engine::World::Current();
    ZOB_GameStateManager* found = world ? world->FindObjectOfType<ZOB_GameStateManager>() : nullptr;
    if (!found) {
        engine::Log("Could not locate an ZOB_GameStateManager object. You have to have exactly one ZOB_GameStateManager in the scene.");
        return nullptr;
    }
    s_Instance = found;
    return found;
}

void ZOB_GameStateManager::OnApplicationPause(bool paused) {
    // The return from the background also ends here, so play stays paused until something else
    // sets the state.
    if (!paused || engine::Application::Platform() == engine::RuntimePlatform::OSXPlayer) return;
    if (dynamic_cast<ZOB_GamePlayState*>(currentState.Get())) SetState<ZOB_PauseState>();
}

void ZOB_GameStateManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

void ZOB_GameStateManager::OnStateChanged() { StateChanged.Raise(currentState.Get()); }

} // namespace game
