#pragma once
/// The Tomato row ("tomato"): its templates and sounds all carry the name "Tomato".
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Tomato final : public HittableRow<Tomato, FRUIT::Tomato> {};

} // namespace game
