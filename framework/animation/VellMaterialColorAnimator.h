#pragma once
/// Writes the blended colour to the main colour of the renderer's own material.
#include "framework/animation/VellColorAnimator.h"

namespace Vellora {

class VellMaterialColorAnimator final : public MaterialColorWriter<VellColorAnimator, AnimatedMaterial::Own> {};

} // namespace Vellora
