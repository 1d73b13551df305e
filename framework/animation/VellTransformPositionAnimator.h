#pragma once
/// Moves its transform's world position.
#include "engine/core/Transform.h"
#include "framework/animation/VellVector3Animator.h"

namespace Vellora {

class VellTransformPositionAnimator final : public TransformWriter<VellVector3Animator, &engine::Transform::SetPosition> {};

} // namespace Vellora
