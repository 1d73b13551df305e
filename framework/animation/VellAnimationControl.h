#pragma once
/// The framework's tween clock (see TweenClock.h), a component owned by its scene object. It
/// advances every frame, after every frame (`useLateUpdate`) or in the fixed physics step
/// (`usePhysics`); with both flags set the fixed step wins, so it still advances once.
#include "framework/animation/TweenClock.h"
#include "framework/animation/TweenGeneration.h"
#include "framework/animation/VellEasingEquations.h"

namespace Vellora {

class VellAnimationControl final : public TweenClock<VellAnimationControl, CurrentGeneration> {
public:
    bool useLateUpdate = false;
    bool usePhysics = false;

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};

} // namespace Vellora
