#pragma once
/// A canvas button's action for the canvas loading path: remembers the target build index for the
/// loading scene's `LoadingBehavior` and opens the loading scene (build index 3) at once.
#include "engine/core/Component.h"

namespace game {

class LoadFromLoadingScreen : public engine::Behaviour {
    FD_MESSAGES(LoadFromLoadingScreen)
public:
    static constexpr int kLoadingSceneIndex = 3;

    void LoadLevel(int level);
};

} // namespace game
