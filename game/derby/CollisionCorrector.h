#pragma once
/// A ray-cast guard for a fast body (the bat, the pitched fruit): while on, at every fixed step it
/// looks along the way the body went since the last step, and when the body went further than its
/// own smallest half-extent and that way crosses a collider on `layerMask`, it puts the body back
/// just short of the surface, so that the next physics step sees the two touch instead of the
/// body having jumped through. The owner switches it on and off (`SetIsOn`).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

class CollisionCorrector : public engine::Behaviour {
public:
    // Set on the object.
    std::uint32_t layerMask = 0; // the layers the ray tests
    float skinWidth = 0.1f;      // share of the smallest half-extent kept clear of the surface

    bool IsOn() const { return isOn; }
    /// Also takes the body's position now as the start of the next step's way, so a move made
    /// while the guard was off is never corrected.
    void SetIsOn(bool on);

    float MinimumExtent() const { return minimumExtent; }
    float PartialExtent() const { return partialExtent; }

    void Awake() override;
    void FixedUpdate() override;

protected:
    /// The position the guard reads and corrects: the transform's, which code moves directly.
    engine::Vector3 BodyPosition() const;

    bool isOn = false;
    float minimumExtent = 0, partialExtent = 0, sqrMinimumExtent = 0;
    engine::Vector3 previousPosition{0};
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Vector3 movementThisStep{0};
    float movementSqrMagnitude = 0, movementMagnitude = 0;
    engine::RaycastHit hitInfo;
};

} // namespace game
