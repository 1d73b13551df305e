#pragma once
/// The exploding toaster: electrocutes the fruit as the smoking one does, then shakes it for a
/// second, hides it and blows it up in the fruit's colour; once the explosion has lived its life
/// (or at once, with no free explosion) it starts the fruit's end-of-flight routine. A skip
/// drops the shake and the explosion: the fruit is hidden and its end-of-flight starts.
#include "engine/core/Math.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Smoke.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Toaster_Explosion : public HRD_Gizmo_BonusPointTarget_Toaster_Smoke {
public:
    static constexpr const char* kExplosionEffect = "p_Effect_Fireworks_Explosion";
    static constexpr float kShakeSeconds = 1;
    static constexpr float kShakeScale = 2;
    static constexpr float kShakeX = 0.1f; // either way
    static constexpr float kShakeY = 0.1f; // upward only

    engine::Routine CollisionResult(TargetContact collision) override;
    virtual engine::Routine Shake(engine::Ref<engine::GameObject> object, float duration);

    engine::Vector3 BallLocation() const { return _ballLocation; }

protected:
    engine::Vector3 _ballLocation{0};
};

} // namespace game
