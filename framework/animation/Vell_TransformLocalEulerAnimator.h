#pragma once
/// The older local-euler animator: writes the angles at every update, with no change test and no physics mode.
#include "engine/core/Transform.h"
#include "framework/animation/Vell_Vector3Animator.h"

namespace Vellora {

class Vell_TransformLocalEulerAnimator final : public TransformWriter<Vell_Vector3Animator, &engine::Transform::SetLocalEulerAngles> {};

} // namespace Vellora
