#pragma once
/// The Strawberry row ("strawberry"): its templates and sounds all carry the name "Strawberry".
#include "game/derby/fruit/HittableFruit.h"

namespace game {

class Strawberry final : public HittableRow<Strawberry, FRUIT::Strawberry> {};

} // namespace game
