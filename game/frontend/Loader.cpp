/*
 * Loads the scene named in a static string on start.
 */
#include "game/frontend/Loader.h"

#include "engine/scene/SceneManager.h"

namespace game {

void Loader::Start() {
    if (!LevelToLoad.empty()) engine::SceneManager::LoadScene(LevelToLoad);
}

} // namespace game
