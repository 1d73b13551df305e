#pragma once
/// What a contact handler receives: the other side of a touching pair, where the two touch and
/// how fast they met. Built by the physics system on the main thread after each step and valid
/// only for the duration of the handler call (copy what you keep).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0};  // world position, midway between the two surfaces
    Vector3 normal{0}; // unit, pointing from the other collider towards this one
    float separation = 0; // negative when the surfaces overlap
};

struct Collision {
    // The other side. On an exit raised because the other side was destroyed these are null.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other collider's attached body, null when static
    GameObject* gameObject = nullptr; // the body's object when attached, else the collider's
    Transform* transform = nullptr;  // the transform of `gameObject`
    /// Empty on exits.
    std::vector<ContactPoint> contacts;
    /// The other side's velocity minus this side's, as they were before the step's solver ran
    /// (linear velocities of the bodies' centres; zero for static colliders and on exits).
    Vector3 relativeVelocity{0};

    int ContactCount() const { return int(contacts.size()); }
};

} // namespace engine
