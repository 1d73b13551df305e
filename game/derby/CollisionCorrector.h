#pragma once
/// The ray-cast guard that keeps a fast object from passing through the bat between physics
/// steps; switched on and off with its enabled flag.
#include "engine/core/Component.h"

namespace game {

class CollisionCorrector : public engine::Behaviour {};

} // namespace game
