#pragma once
/// The Stitchy row ("stitchy"): its templates and sounds all carry the name "Stitchy".
/// Last in the hittable list, so never drawn at random: only the Stitchy special pitches it.
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Stitchy final : public HittableRow<Stitchy, FRUIT::Stitchy> {};

} // namespace game
