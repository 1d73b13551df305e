#pragma once
/// The older generation's easing table: the same 32 functions and fallback, its own EaseType.
#include "framework/animation/EasingTable.h"
#include "framework/animation/TweenGeneration.h"

namespace Vellora {

class Vell_EasingEquations : public EasingTable<OlderGeneration> {};

} // namespace Vellora
