/*
 * Puts the path animation back to its start before the base despawn, provided the animator exists
 * and has a control.
 */
#include "game/derby/effects/Effect_Text.h"

#include "engine/core/Log.h"

namespace game {

void Effect_Text::Awake() {
    ZOB_SpecialEffect::Awake();
    _pathAnimator = GetComponent<Vellora::VellPathAnimator>();
    if (!_pathAnimator) engine::LogError("No VellPathAnimator component found", this);
}

void Effect_Text::Despawn() {
    // A copy that isn't alive is left alone, its animation included.
    if (!IsAlive()) return;
    if (Vellora::VellPathAnimator* animator = _pathAnimator.Get(); animator && animator->HasAnimationControl()) {
        auto& control = animator->AnimationControl();
        control.Stop();
        control.SeekToBeginning();
    }
    ZOB_SpecialEffect::Despawn();
}

} // namespace game
