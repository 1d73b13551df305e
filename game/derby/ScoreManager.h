#pragma once
/// The derby's scorekeeper: distances, target points and the game's totals.
#include "engine/core/Component.h"

namespace game {

class ScoreManager : public engine::Behaviour {
public:
    /// Zeroes the points of the pitch about to be thrown.
    static void ResetCurrentHit() {}
};

} // namespace game
