#pragma once
/// The derby's shadow: jumps whenever the derby manager raises `ZorbinJump` (which it never
/// does), joined while enabled.
#include "engine/core/Event.h"
#include "game/derby/effects/ZOB_Shadow.h"

namespace game {

class HRD_Shadow : public ZOB_Shadow {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken m_jumpToken = 0;
    bool m_joined = false;
};

} // namespace game
