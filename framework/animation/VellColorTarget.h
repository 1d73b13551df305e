#pragma once
/// What the colour animators write: the main colour of a renderer's own material (private to that
/// renderer) or of its shared material (every renderer using it changes). A renderer component
/// implements this; an object without one, or a renderer without that material, is not coloured.
#include "engine/core/Color.h"

namespace Vellora {

class VellColorTarget {
public:
    enum class Material { Own, Shared };
    virtual ~VellColorTarget() = default;
    virtual bool HasMaterial(Material which) const = 0;
    virtual engine::Color GetMainColor(Material which) const = 0;
    virtual void SetMainColor(Material which, const engine::Color& color) = 0;
};

} // namespace Vellora
