#pragma once
/// The Rapberry row ("rapberry"): its templates and sounds all carry the name "Rapberry".
/// Spelt so in every name the game uses.
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Rapberry final : public HittableRow<Rapberry, FRUIT::Rapberry> {};

} // namespace game
