/*
 * Unparents the effect before the base despawn, so that later moves of the former parent no longer
 * carry it along.
 */
#include "game/derby/effects/Effect_Flame.h"

namespace game {

void Effect_Flame::Awake() {
    ZOB_SpecialEffect::Awake();
    _transform = &GetTransform();
}

void Effect_Flame::Despawn() {
    if (engine::Transform* t = _transform.Get()) t->SetParent(nullptr);
    ZOB_SpecialEffect::Despawn();
}

} // namespace game
