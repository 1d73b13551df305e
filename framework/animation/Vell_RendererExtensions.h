/*
 * Declares two static calls that blend a renderer's material colour, one through the own-material
 * animator and one through the shared-material animator. Both take a target colour and an optional
 * duration and ease, with no time scale option.
 */
#pragma once
/// The older generation's colour tweens of a renderer's material.
#include "engine/core/Color.h"
#include "framework/animation/Vell_MaterialColorAnimator.h"
#include "framework/animation/Vell_SharedMaterialColorAnimator.h"
#include "engine/render/Renderer.h"

namespace Vellora::Vell_Animation {

class Vell_RendererExtensions {
public:
    using Ease = Vell_Animator::Ease;
    static Vell_MaterialColorAnimator* MaterialColorTo(engine::Renderer& r, const engine::Color& color,
                                                       float duration = Vell_Animator::DefaultDuration,
                                                       Ease easeType = Vell_Animator::DefaultEaseType);
    // Other renderers using the same material change too, so choose MaterialColorTo when just this
    // one should.
    static Vell_SharedMaterialColorAnimator* SharedMaterialColorTo(engine::Renderer& r, const engine::Color& color,
                                                                   float duration = Vell_Animator::DefaultDuration,
                                                                   Ease easeType = Vell_Animator::DefaultEaseType);
};

} // namespace Vellora::Vell_Animation
