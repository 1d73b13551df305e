#pragma once
/// One park of the park selection carousel: the player level (stored, counted from 0) at which
/// the park opens, and the padlock shown over it until then.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ParkIcon : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LockIcon;
    int LevelToUnlock = 0;

    /// Open at the player's stored level.
    bool IsOpen() const;
};

} // namespace game
