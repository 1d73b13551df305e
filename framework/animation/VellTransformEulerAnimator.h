#pragma once
/// Turns its transform to world euler angles, in degrees.
#include "engine/core/Transform.h"
#include "framework/animation/VellVector3Animator.h"

namespace Vellora {

class VellTransformEulerAnimator final : public TransformWriter<VellVector3Animator, &engine::Transform::SetEulerAngles> {};

} // namespace Vellora
