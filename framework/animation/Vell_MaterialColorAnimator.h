#pragma once
/// The older own-material colour animator.
#include "framework/animation/Vell_ColorAnimator.h"

namespace Vellora {

class Vell_MaterialColorAnimator final : public MaterialColorWriter<Vell_ColorAnimator, AnimatedMaterial::Own> {};

} // namespace Vellora
