/*
 * Waking the loader switches the live state manager to GamePlayState; with no manager the request
 * is skipped.
 */
#include "samples/templates/LoaderGamePlayScene.h"

#include "framework/core/GamePlayState.h"
#include "framework/core/VellGameStateManager.h"

namespace samples {

void LoaderGamePlayScene::EnterState() {
    if (auto* states = Vellora::VellGameStateManager::instance()) states->ChangeState<Vellora::GamePlayState>();
}

} // namespace samples
