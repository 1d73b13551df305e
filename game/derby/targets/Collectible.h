#pragma once
/// A component without fields or behaviour, kept for scene objects that carry it.
#include "engine/core/Component.h"

namespace game {

class Collectible : public engine::Behaviour {};

} // namespace game
