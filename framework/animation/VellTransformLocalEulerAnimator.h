#pragma once
/// Turns its transform to local euler angles, skipping unchanged values. In physics mode it puts
/// the transform back and turns its rigid body instead, by a physics rotation move.
#include "engine/core/Math.h"
#include "framework/animation/VellVector3Animator.h"

namespace Vellora {

class VellTransformLocalEulerAnimator final : public VellVector3Animator {
public:
    void Start() override;
    void AnimationUpdate(Control& control) override;

private:
    engine::Vector3 postUpdate{0};
    engine::Vector3 previousWorld{0};
    engine::Quaternion q = engine::math::Identity();
    engine::Vector3 previousCurrent{0};
};

} // namespace Vellora
