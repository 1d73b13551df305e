#pragma once
/// Blends a 3-vector from start to end (not clamped).
#include "framework/animation/VellAnimator.h"
#include "framework/animation/ValueAnimators.h"

namespace Vellora {

class VellVector3Animator : public ValueAnimator<VellAnimator, engine::Vector3> {};

} // namespace Vellora
