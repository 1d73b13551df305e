#pragma once
/// The colour-tween recipe of both generations: the tween starts from the material's colour now;
/// a renderer without a material warns and starts nothing.
#include <memory>

#include "engine/core/Check.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/animation/AnimatedMaterial.h"
#include "framework/animation/TweenShortcuts.h"

namespace Vellora::shortcuts {

template <class A>
A* ColorTo(engine::Renderer& r, AnimatedMaterial which, const engine::Color& color, float duration,
           typename A::Ease ease) {
    const std::shared_ptr<engine::Material> material = MaterialToColour(r, which);
    WARN_FAIL_IF_V(!material, nullptr, "WARNING: (" + r.GetName() + ") has no renderer with a material to colour", &r);
    return Start<A>(r.GetGameObject(), material->GetColor(), color, duration, ease, false);
}

} // namespace Vellora::shortcuts
