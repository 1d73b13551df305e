#pragma once
/// The older number animator, without animatorUpdate.
#include "framework/animation/Vell_Animator.h"
#include "framework/animation/ValueAnimators.h"

namespace Vellora {

class Vell_FloatAnimator : public ValueAnimator<Vell_Animator, float> {};

} // namespace Vellora
