#pragma once
/// Blends an RGBA colour from start to end (clamped to the ends) and reports it through animatorUpdate.
#include "framework/animation/VellAnimator.h"
#include "framework/animation/ValueAnimators.h"

namespace Vellora {

class VellColorAnimator : public ValueAnimator<VellAnimator, engine::Color> {};

} // namespace Vellora
