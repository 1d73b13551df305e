#pragma once
/// The derby's results pop-up, shown when a game ends.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ResultsPopupManager : public engine::Behaviour {
public:
    /// Fills the pop-up with the game's results.
    void Init() {}
    /// The game's best hit as the pop-up was filled with it (read by the autoplay's result line).
    std::int64_t BestHitGameValue() const { return 0; }
};

} // namespace game
