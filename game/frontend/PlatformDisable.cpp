/*
 * Deactivates its own object from `Update` unless `onAndroid` is set.
 */
#include "game/frontend/PlatformDisable.h"

#include "engine/core/GameObject.h"

namespace game {

void PlatformDisable::Update() {
    if (!onAndroid) GetGameObject().SetActive(false);
}

} // namespace game
