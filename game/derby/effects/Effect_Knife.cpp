/*
 * Moves the knife in a straight line by blending its origin and destination with a share that
 * grows with frame time.
 */
#include "game/derby/effects/Effect_Knife.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

void Effect_Knife::Awake() {
    ZOB_SpecialEffect::Awake();
    _transform = &GetTransform();
}

void Effect_Knife::ThrowKnife(float throwSpeed, const engine::Vector3& throwDestination) {
    _throwSpeed = throwSpeed;
    _throwDestination = throwDestination;
    _throwOrigin = GetTransform().GetPosition();
    StartCoroutine(Throw());
}

engine::Routine Effect_Knife::Throw() {
    float t = 0;
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        // Frames of 0.1 s give 0.4, 0.8, 1; the cap keeps the unclamped blend from running past
        // the destination.
        t = std::fmin(t + kThrowRate * engine::Time::DeltaTime(), 1.0f);
        if (engine::Transform* knife = _transform.Get())
            knife->SetPosition(engine::math::LerpUnclamped(_throwOrigin, _throwDestination, t));
    }
}

} // namespace game
