#pragma once
/// The flame the fire target attaches to the batted fruit. It rides on the fruit as a child and
/// leaves it when it despawns, so the pool gets it back free of the fruit.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

class Effect_Flame : public ZOB_SpecialEffect {
public:
    void Awake() override;
    /// Off the fruit first, then the base despawn.
    void Despawn() override;

protected:
    engine::Ref<engine::Transform> _transform;
};

} // namespace game
