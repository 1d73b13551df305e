#pragma once
/// The persistent holder of the level (park) the player picked: `SelectLevel` keeps it and
/// loads the derby scene through the scene loader when there is one. The level starts at -1 and
/// survives scene loads; the derby builds the same field whatever it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class LevelManager : public engine::Behaviour {
public:
    static LevelManager* Instance() { return s_Instance.Get(); }
    static int CurrentLevel() { return _currentLevel; }
    /// Keeps `levelNum` and, when `VellAsyncManager::instance()` exists, asks it to load
    /// "HRD_GameScene" asynchronously; without a loader only the level is kept.
    static void SelectLevel(int levelNum);
    /// Back to "no level chosen" (a fresh program).
    static void ResetStatics() { _currentLevel = -1; }

    void Awake() override;
    void OnDestroy() override;

private:
    static int _currentLevel;
    static engine::Ref<LevelManager> s_Instance;
};

} // namespace game
