/*
 * Waking the loader switches the live state manager to ResultState, or changes nothing when none
 * exists.
 */
#include "samples/templates/LoaderResultsScene.h"

#include "framework/core/ResultState.h"
#include "framework/core/VellGameStateManager.h"

namespace samples {

void LoaderResultsScene::EnterState() {
    if (auto* states = Vellora::VellGameStateManager::instance()) states->ChangeState<Vellora::ResultState>();
}

} // namespace samples
