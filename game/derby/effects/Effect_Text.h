#pragma once
/// The floating text of the pool's text spawns (its sprite-kit text is filled by the spawner).
/// The template's path animator moves it; despawning stops that motion and rewinds it, so the
/// copy starts its path afresh at its next spawn.
#include "engine/core/Object.h"
#include "framework/animation/VellPathAnimator.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

class Effect_Text : public ZOB_SpecialEffect {
public:
    void Awake() override;
    void Despawn() override;

    Vellora::VellPathAnimator* PathAnimator() const { return _pathAnimator.Get(); }

protected:
    engine::Ref<Vellora::VellPathAnimator> _pathAnimator;
};

} // namespace game
