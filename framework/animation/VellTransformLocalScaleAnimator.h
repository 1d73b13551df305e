#pragma once
/// Scales its transform locally.
#include "engine/core/Transform.h"
#include "framework/animation/VellVector3Animator.h"

namespace Vellora {

class VellTransformLocalScaleAnimator final : public TransformWriter<VellVector3Animator, &engine::Transform::SetLocalScale> {};

} // namespace Vellora
