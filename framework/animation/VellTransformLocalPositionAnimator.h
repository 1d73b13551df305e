#pragma once
/// Moves its transform's local position.
#include "engine/core/Transform.h"
#include "framework/animation/VellVector3Animator.h"

namespace Vellora {

class VellTransformLocalPositionAnimator final : public TransformWriter<VellVector3Animator, &engine::Transform::SetLocalPosition> {};

} // namespace Vellora
