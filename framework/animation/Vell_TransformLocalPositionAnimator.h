#pragma once
/// The older local-position animator.
#include "engine/core/Transform.h"
#include "framework/animation/Vell_Vector3Animator.h"

namespace Vellora {

class Vell_TransformLocalPositionAnimator final : public TransformWriter<Vell_Vector3Animator, &engine::Transform::SetLocalPosition> {};

} // namespace Vellora
