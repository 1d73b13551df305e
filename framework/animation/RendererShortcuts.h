#pragma once
/// The colour-tween recipe of both generations: a renderer without the material (or that is no
/// component) warns and starts nothing.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "framework/animation/TweenShortcuts.h"
#include "framework/animation/VellColorTarget.h"

namespace Vellora::shortcuts {

template <class A>
A* ColorTo(VellColorTarget& r, VellColorTarget::Material which, const engine::Color& color, float duration,
           typename A::Ease ease) {
    auto* component = dynamic_cast<engine::Component*>(&r);
    if (!component) {
        engine::LogWarning("WARNING: (renderer) is not on an object; no colour tween started");
        return nullptr;
    }
    WARN_FAIL_IF_V(!r.HasMaterial(which), nullptr,
                   "WARNING: (" + component->GetName() + ") has no renderer with a material to colour", component);
    return Start<A>(component->GetGameObject(), r.GetMainColor(which), color, duration, ease, false);
}

} // namespace Vellora::shortcuts
