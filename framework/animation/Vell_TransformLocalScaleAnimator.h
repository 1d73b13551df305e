#pragma once
/// The older local-scale animator.
#include "engine/core/Transform.h"
#include "framework/animation/Vell_Vector3Animator.h"

namespace Vellora {

class Vell_TransformLocalScaleAnimator final : public TransformWriter<Vell_Vector3Animator, &engine::Transform::SetLocalScale> {};

} // namespace Vellora
