/*
 * Awake derives the guard's distances from the collider's bounds; FixedUpdate then compares each
 * step's move with them and, on a hit, moves the rigidbody, or the transform when there is none.
 * previousPosition links the steps, so Awake, SetIsOn and FixedUpdate all renew it.
 */
#include "game/derby/CollisionCorrector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CollisionCorrector::Awake() {
    _collider = GetComponentInChildren<engine::Collider>(true);
    _rigidbody = GetComponent<engine::Rigidbody>();
    previousPosition = BodyPosition();
    if (!_collider) {
        engine::LogError("ERROR: (" + GetName() + ") no collider component found.", this);
        return;
    }
    const engine::Vector3 half = _collider->GetBounds().extents;
    // Half-extents of 0.5, 0.2 and 0.3 with skinWidth 0.1 give a minimum of 0.2, a partial extent
    // of 0.18 and a square of 0.04.
    minimumExtent = std::min({half.x, half.y, half.z});
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

engine::Vector3 CollisionCorrector::BodyPosition() const { return GetTransform().GetPosition(); }

void CollisionCorrector::SetIsOn(bool on) {
    isOn = on;
    previousPosition = BodyPosition();
}

void CollisionCorrector::FixedUpdate() {
    if (!isOn) return;
    movementThisStep = BodyPosition() - previousPosition;
    movementSqrMagnitude = engine::math::SqrMagnitude(movementThisStep);
    if (movementSqrMagnitude > sqrMinimumExtent) {
        // The strict comparison above keeps this length above zero, so the division below is
        // defined even when a missing collider left the extents at zero.
        movementMagnitude = std::sqrt(movementSqrMagnitude);
        if (engine::Physics::Raycast(previousPosition, movementThisStep, movementMagnitude, layerMask, hitInfo)) {
            const engine::Vector3 back = hitInfo.point - (movementThisStep / movementMagnitude) * partialExtent;
            if (engine::Rigidbody* body = _rigidbody.Get()) body->SetPosition(back);
            else GetTransform().SetPosition(back);
        }
    }
    previousPosition = BodyPosition();
}

} // namespace game
