#pragma once
/// The Pineapple row ("pineapple"): its templates and sounds all carry the name "Pineapple".
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Pineapple final : public HittableRow<Pineapple, FRUIT::Pineapple> {};

} // namespace game
