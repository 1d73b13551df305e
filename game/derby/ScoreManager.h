#pragma once
/// The derby's scorekeeper: distances, target points and the game's totals.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ScoreManager : public engine::Behaviour {
public:
    /// Set while the derby manager replays a stored hit; the landing's show clears it.
    static inline bool replaying = false;

    /// Zeroes the points of the pitch about to be thrown.
    static void ResetCurrentHit() {}

    // Read by the autoplay's result line.
    static std::int64_t Score() { return 0; }
    static std::int64_t Distance() { return 0; }
    int NumHits() const { return 0; }
};

} // namespace game
