#pragma once
/// The derby's scorekeeper: distances, target points and the game's totals.
#include "engine/core/Component.h"

namespace game {

class ScoreManager : public engine::Behaviour {
public:
    /// Set while the derby manager replays a stored hit; the landing's show clears it.
    static inline bool replaying = false;

    /// Zeroes the points of the pitch about to be thrown.
    static void ResetCurrentHit() {}
};

} // namespace game
