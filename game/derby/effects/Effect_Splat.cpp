/*
 * Looks up a fixed colour for a fruit kind and writes it to the listed materials; a kind without a
 * colour leaves them as they were.
 */
#include "game/derby/effects/Effect_Splat.h"

namespace game {

bool Effect_Splat::ColorOf(FRUIT fruitType, engine::Color& out) {
    const engine::Color red{0.933f, 0.137f, 0.137f, 1};
    switch (fruitType) {
    case FRUIT::Cantaloupe: out = {0.882f, 0.69f, 0.302f, 1}; return true;
    case FRUIT::Banana: out = {0.882f, 0.773f, 0.318f, 1}; return true;
    case FRUIT::Apple: out = {0.867f, 0.243f, 0.243f, 1}; return true;
    case FRUIT::Pineapple: out = {1, 0.953f, 0.075f, 1}; return true;
    case FRUIT::Rapberry:
    case FRUIT::Strawberry:
    case FRUIT::Tomato:
    case FRUIT::Stitchy: out = red; return true;
    // Ends in the same false as a value that matches no case, with `out` left untouched, so
    // callers must test the result before using it.
    case FRUIT::Zestle: break;
    }
    return false;
}

void Effect_Splat::ColorParticle(FRUIT fruitType) {
    engine::Color c;
    if (!ColorOf(fruitType, c)) return;
    for (const auto& material : MaterialsToColor)
        if (material) material->SetColor(kColorName, c);
}

} // namespace game
