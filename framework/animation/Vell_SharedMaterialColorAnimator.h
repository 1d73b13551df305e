#pragma once
/// The older shared-material colour animator.
#include "framework/animation/Vell_ColorAnimator.h"

namespace Vellora {

class Vell_SharedMaterialColorAnimator final : public MaterialColorWriter<Vell_ColorAnimator, AnimatedMaterial::Shared> {};

} // namespace Vellora
