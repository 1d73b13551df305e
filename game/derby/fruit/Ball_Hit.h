#pragma once
/// The batted fruit, a pooled effect launched from the bat's contact.
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

class Ball_Hit : public ZOB_SpecialEffect {
public:
    /// From its launch until it comes to rest or first goes behind its spawn line.
    bool IsActive() const { return _isActive; }

protected:
    bool _isActive = false;
};

} // namespace game
