#pragma once
/// The older colour animator: start, end and current only.
#include "framework/animation/Vell_Animator.h"
#include "framework/animation/ValueAnimators.h"

namespace Vellora {

class Vell_ColorAnimator : public ValueAnimator<Vell_Animator, engine::Color> {};

} // namespace Vellora
