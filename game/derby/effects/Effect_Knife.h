#pragma once
/// The knife the cutting board throws: from where it was spawned to the contact point in a
/// quarter of a second, whatever speed it is given, then held there until it is despawned
/// (which ends the throw).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

class Effect_Knife : public ZOB_SpecialEffect {
public:
    /// The share of the flight covered per second of frame time.
    static constexpr float kThrowRate = 4;

    /// Starts the throw from the knife's current position.
    void ThrowKnife(float throwSpeed, const engine::Vector3& throwDestination);

    float ThrowSpeed() const { return _throwSpeed; }
    engine::Vector3 ThrowOrigin() const { return _throwOrigin; }
    engine::Vector3 ThrowDestination() const { return _throwDestination; }

    void Awake() override;

protected:
    engine::Routine Throw();

    float _throwSpeed = 0; // kept; the flight takes its quarter second regardless
    engine::Vector3 _throwOrigin{0};
    engine::Vector3 _throwDestination{0};
    float _inverse = 0; // nothing reads it
    engine::Ref<engine::Transform> _transform;
};

} // namespace game
