#pragma once
/// Writes the blended colour to the renderer's shared material (every renderer using it changes).
#include "framework/animation/VellColorAnimator.h"

namespace Vellora {

class VellSharedMaterialColorAnimator final : public MaterialColorWriter<VellColorAnimator, AnimatedMaterial::Shared> {};

} // namespace Vellora
