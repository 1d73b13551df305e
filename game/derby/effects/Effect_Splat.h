#pragma once
/// A splat, slash or burst tinted with the colour of the fruit that made it. The materials are
/// the template's shared ones, so a tint shows on every copy that uses them.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/fruit/FRUIT.h"

namespace game {

class Effect_Splat : public ZOB_SpecialEffect {
public:
    static constexpr const char* kColorName = "_EmisColor";

    /// Set on the template: the materials whose "_EmisColor" is tinted.
    std::vector<std::shared_ptr<engine::Material>> MaterialsToColor;

    /// The kind's colour; none for the talking fruit and any value outside the catalogue.
    static bool ColorOf(FRUIT fruitType, engine::Color& out);
    /// Sets "_EmisColor" of every material of `MaterialsToColor` to the kind's colour.
    void ColorParticle(FRUIT fruitType);
};

} // namespace game
