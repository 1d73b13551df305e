#pragma once
/// Which material of a renderer a colour tween writes: the renderer's own copy (private to it,
/// made from the shared one on first use) or its shared material (every renderer using it
/// changes). The renderer owns both; a tween only borrows them for one write.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Vellora {

enum class AnimatedMaterial { Own, Shared };

/// The material to colour, or none when the renderer has no material at all (an own copy is
/// then not made, so a bare renderer stays bare).
inline std::shared_ptr<engine::Material> MaterialToColour(engine::Renderer& r, AnimatedMaterial which) {
    if (!r.GetSharedMaterial()) return nullptr;
    return which == AnimatedMaterial::Own ? r.GetMaterial() : r.GetSharedMaterial();
}

} // namespace Vellora
