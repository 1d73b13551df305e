/*
 * Keeps a collider's registration with the physics system in step with its component life. A set
 * m_system means registered: changes to trigger, centre or shape then go to Rehome at once, while
 * moves are only queued through QueueSync. Unregistered, changes just stay in the fields.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (m_system) m_system->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    if (m_system) m_system->Rehome(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (center == m_center) return;
    m_center = center;
    OnShapeChanged();
}

void Collider::OnShapeChanged() {
    if (m_system) m_system->Rehome(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    // While registered, the body recorded by the system is used, which spares a walk up the
    // parents.
    if (m_system) return m_body;
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnTransformChanged() {
    if (m_system) m_system->QueueSync(*this);
}

void Collider::OnEnable() {
    if (m_system) return;
    if (PhysicsSystem* s = PhysicsSystem::Of(*this)) s->Register(*this);
}

void Collider::OnDisable() {
    if (m_system) m_system->Unregister(*this);
}

void Collider::OnDestroy() {
    if (m_system) m_system->Unregister(*this);
}

} // namespace engine
