#pragma once
/// The Apple row ("apple"): its templates and sounds all carry the name "Apple".
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Apple final : public HittableRow<Apple, FRUIT::Apple> {};

} // namespace game
