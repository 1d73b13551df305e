#pragma once
/// The older generation's tween clock: as VellAnimationControl but it ticks every frame only, and
/// its pause, resume and stop events reach only clocks of its own generation.
#include "engine/core/Time.h"
#include "framework/animation/TweenClock.h"
#include "framework/animation/TweenGeneration.h"
#include "framework/animation/Vell_EasingEquations.h"

namespace Vellora {

class Vell_AnimationControl final : public TweenClock<Vell_AnimationControl, OlderGeneration> {
public:
    void Update() override { Tick(engine::Time::DeltaTime()); }
};

} // namespace Vellora
