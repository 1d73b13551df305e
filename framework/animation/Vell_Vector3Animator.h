#pragma once
/// The older vector animator, without animatorUpdate.
#include "framework/animation/Vell_Animator.h"
#include "framework/animation/ValueAnimators.h"

namespace Vellora {

class Vell_Vector3Animator : public ValueAnimator<Vell_Animator, engine::Vector3> {};

} // namespace Vellora
