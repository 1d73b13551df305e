/*
 * Forwards static calls to the physics system of the current world. Each call finds the system
 * anew through Current, so nothing here goes stale when the world changes; without a system the
 * queries return zero, false or an empty list. The RaycastHit helpers skip that lookup and read
 * through the hit collider.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
PhysicsSystem* Current() {
    World* w = World::Current();
    PhysicsSystem* s = w ? w->GetSystem<PhysicsSystem>() : nullptr;
    FAIL_IF_V(!s, nullptr, "ERROR: (Physics) no physics system in the world");
    return s;
}
} // namespace

GameObject* RaycastHit::GetGameObject() const { return collider ? &collider->GetGameObject() : nullptr; }

// A collider on a child object of a body gives the body's transform here, while GetGameObject
// gives the child itself.
Transform* RaycastHit::GetTransform() const {
    if (!collider) return nullptr;
    Rigidbody* rb = collider->GetAttachedRigidbody();
    return rb ? &rb->GetTransform() : &collider->GetTransform();
}

Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->GetAttachedRigidbody() : nullptr; }

Vector3 Physics::GetGravity() {
    PhysicsSystem* s = Current();
    return s ? s->GetGravity() : Vector3(0);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsSystem* s = Current()) s->SetGravity(gravity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool queryTriggers) {
    // Without a system the && stops early and `hit` keeps what the caller had in it.
    PhysicsSystem* s = Current();
    return s && s->Raycast(origin, direction, maxDistance, layerMask, hit, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool queryTriggers) {
    PhysicsSystem* s = Current();
    return s ? s->RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers) : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsSystem* s = Current()) s->IgnoreLayerCollision(a, b, ignore);
}

// No system reads as false, the same answer as for two layers that do collide.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = Current();
    return s && s->GetIgnoreLayerCollision(a, b);
}

} // namespace engine
