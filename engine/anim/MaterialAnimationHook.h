#pragma once
/// Where clips send the material values they animate. Materials belong to the renderer, which
/// points `setFloat` at its materials (a colour component arrives as "_EmisColor.r" and so on).
/// Owned by the world: `world.AddSystem<MaterialAnimationHook>().setFloat = ...`.
#include <functional>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

class MaterialAnimationHook : public WorldSystem {
public:
    /// The object whose renderer's material takes the value, the property, the value.
    std::function<void(GameObject&, std::string_view, float)> setFloat;
};

} // namespace engine
