#pragma once
/// The Cantaloupe row ("cantaloupe"): its templates and sounds all carry the name "Cantaloupe".
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Cantaloupe final : public HittableRow<Cantaloupe, FRUIT::Cantaloupe> {};

} // namespace game
