#pragma once
/// Base of the older generation's animators: as VellAnimator without the rigid body, and its
/// completion list survives its destruction.
#include "framework/animation/AnimatorCore.h"
#include "framework/animation/Vell_AnimationControl.h"

namespace Vellora {

class Vell_Animator : public AnimatorCore<OlderGeneration> {};

} // namespace Vellora
