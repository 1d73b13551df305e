#pragma once
/// The older world-euler animator.
#include "engine/core/Transform.h"
#include "framework/animation/Vell_Vector3Animator.h"

namespace Vellora {

class Vell_TransformEulerAnimator final : public TransformWriter<Vell_Vector3Animator, &engine::Transform::SetEulerAngles> {};

} // namespace Vellora
