#pragma once
/// The derby's results pop-up, shown when a game ends.
#include "engine/core/Component.h"

namespace game {

class ResultsPopupManager : public engine::Behaviour {
public:
    /// Fills the pop-up with the game's results.
    void Init() {}
};

} // namespace game
