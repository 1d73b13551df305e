#pragma once
/// The rigid body an animator in physics mode turns (found on its object or children at start).
/// A physics body component implements this.
#include "engine/core/Math.h"

namespace Vellora {

class VellRigidbodyTarget {
public:
    virtual ~VellRigidbodyTarget() = default;
    /// A rotation move carried out by the physics step.
    virtual void MoveRotation(const engine::Quaternion& rotation) = 0;
};

} // namespace Vellora
