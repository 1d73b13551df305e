#pragma once
/// The Banana row ("banana"): its templates and sounds all carry the name "Banana".
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Banana final : public HittableRow<Banana, FRUIT::Banana> {};

} // namespace game
