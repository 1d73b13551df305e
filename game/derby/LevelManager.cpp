/*
 * Stores the chosen level in a static, so it outlives each scene load, and asks for the derby
 * scene.
 */
#include "game/derby/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/VellAsyncManager.h"

namespace game {

int LevelManager::_currentLevel = -1;
engine::Ref<LevelManager> LevelManager::s_Instance;

void LevelManager::Awake() {
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
}

void LevelManager::OnDestroy() {
    // A later Awake may have replaced the pointer, and destroying the older object must not clear
    // it.
    if (s_Instance == this) s_Instance = nullptr;
}

void LevelManager::SelectLevel(int levelNum) {
    _currentLevel = levelNum;
    if (Vellora::VellAsyncManager* loader = Vellora::VellAsyncManager::instance()) loader->LoadLevelAsync("HRD_GameScene");
}

} // namespace game
