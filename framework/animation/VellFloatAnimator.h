#pragma once
/// Blends a number from start to end (not clamped: an overshooting ease passes the end).
#include "framework/animation/VellAnimator.h"
#include "framework/animation/ValueAnimators.h"

namespace Vellora {

class VellFloatAnimator : public ValueAnimator<VellAnimator, float> {};

} // namespace Vellora
