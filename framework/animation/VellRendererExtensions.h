#pragma once
/// One-call colour tweens of a renderer's material, current generation. A renderer without that
/// material warns and gets no animator (nullptr).
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "framework/animation/VellMaterialColorAnimator.h"
#include "framework/animation/VellSharedMaterialColorAnimator.h"

namespace Vellora::Animation {

class VellRendererExtensions {
public:
    using Ease = VellAnimator::Ease;
    static VellMaterialColorAnimator* MaterialColorTo(engine::Renderer& r, const engine::Color& color,
                                                      float duration = VellAnimator::DefaultDuration,
                                                      Ease easeType = VellAnimator::DefaultEaseType);
    static VellSharedMaterialColorAnimator* SharedMaterialColorTo(engine::Renderer& r, const engine::Color& color,
                                                                  float duration = VellAnimator::DefaultDuration,
                                                                  Ease easeType = VellAnimator::DefaultEaseType);
};

} // namespace Vellora::Animation
