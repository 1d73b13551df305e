#pragma once
/// Blends a rotation from start to end: the normalised linear blend at the clock's value clamped
/// to 0..1, along the shorter arc. No callback.
#include "engine/core/Math.h"
#include "framework/animation/VellAnimator.h"

namespace Vellora {

class VellQuaternionAnimator : public VellAnimator {
public:
    engine::Quaternion start = engine::math::Identity();
    engine::Quaternion end = engine::math::Identity();
    engine::Quaternion current = engine::math::Identity();

    void AnimationUpdate(Control& control) override;
};

} // namespace Vellora
