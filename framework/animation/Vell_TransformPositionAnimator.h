#pragma once
/// The older world-position animator.
#include "engine/core/Transform.h"
#include "framework/animation/Vell_Vector3Animator.h"

namespace Vellora {

class Vell_TransformPositionAnimator final : public TransformWriter<Vell_Vector3Animator, &engine::Transform::SetPosition> {};

} // namespace Vellora
