#include "samples/templates/StandaloneManagers.h"

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"

namespace samples {

void StandaloneManagers::Awake() {
    const engine::Quaternion noTurn{1, 0, 0, 0};
    // Looked for quietly: the state manager's own look-up logs when there is none.
    if (pVellGameStateManager && !GetWorld().FindObjectOfType<Vellora::VellGameStateManager>())
        engine::Instantiate(pVellGameStateManager, {0, 0, 0}, noTurn);
    if (pVellAsyncManager && !Vellora::VellAsyncManager::instance()) engine::Instantiate(pVellAsyncManager, {0, 0, 0}, noTurn);
}

} // namespace samples
