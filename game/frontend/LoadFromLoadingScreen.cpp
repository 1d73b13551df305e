/*
 * Button action that stores the requested build index in a static of LoadingBehavior, then opens
 * the loading scene.
 */
#include "game/frontend/LoadFromLoadingScreen.h"

#include "engine/scene/SceneManager.h"
#include "game/frontend/LoadingBehavior.h"

namespace game {

const engine::MessageTable& LoadFromLoadingScreen::Messages() {
    static const auto table =
        engine::MessageTable::For<LoadFromLoadingScreen>().On("LoadLevel", &LoadFromLoadingScreen::LoadLevel).Build();
    return table;
}

void LoadFromLoadingScreen::LoadLevel(int level) {
    // Set first, so the loading scene's objects find it when they wake.
    LoadingBehavior::targetLevel = level;
    engine::SceneManager::LoadScene(kLoadingSceneIndex);
}

} // namespace game
