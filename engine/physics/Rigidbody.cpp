#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using namespace physics_detail;

// Bullet asks a kinematic body's motion state for its pose as the step begins and takes the
// velocity from the difference to the previous pose: that is where a pending move goes in.
struct Rigidbody::Mover final : btMotionState {
    explicit Mover(Rigidbody& owner) : owner(owner) {}
    void getWorldTransform(btTransform& pose) const override { owner.ApplyMove(pose); }
    void setWorldTransform(const btTransform&) override {} // dynamic bodies are written back by the system

    Rigidbody& owner;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
};

Rigidbody::Rigidbody()
    : m_compound(std::make_unique<btCompoundShape>(false)), m_mover(std::make_unique<Mover>(*this)) {
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_compound.get(), btVector3(0, 0, 0));
    m_body = std::make_unique<btRigidBody>(info);
    // Gravity is set per body (bodies may turn it off); drag is ours (see the header).
    m_body->setFlags(m_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_body->setDamping(0, 0);
    m_body->setGravity(btVector3(0, 0, 0));
}

Rigidbody::~Rigidbody() {
    if (m_system) m_system->Unregister(*this);
}

void Rigidbody::OnTransformChanged() {
    if (m_system) m_system->QueueSync(*this);
}

void Rigidbody::OnEnable() {
    if (m_system) return;
    if (PhysicsSystem* s = PhysicsSystem::Of(*this)) s->Register(*this);
}

void Rigidbody::OnDisable() {
    DropMove();
    if (m_system) m_system->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    DropMove();
    if (m_system) m_system->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    WARN_FAIL_IF(!(mass > 0) || !std::isfinite(mass),
                 "WARNING: (" + GetName() + ") rigid body mass must be positive", this);
    m_mass = mass;
    UpdateMassProps();
}

void Rigidbody::SetDrag(float drag) { m_drag = std::max(0.0f, drag); }
void Rigidbody::SetAngularDrag(float drag) { m_angularDrag = std::max(0.0f, drag); }

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    UpdateMassProps();
    WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == m_kinematic) return;
    // A move still waiting for its step is carried over as a move of the new kind.
    const std::optional<Vector3> position = m_mover->position;
    const std::optional<Quaternion> rotation = m_mover->rotation;
    DropMove();
    m_kinematic = kinematic;
    UpdateMassProps();
    // The pair filter treats kinematic bodies differently, so the body's pairs are found anew.
    if (m_system) m_system->Refilter(*this);
    if (position) MovePosition(*position);
    if (rotation) MoveRotation(*rotation);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    m_constraints = constraints & kFreezeAll;
    UpdateFactors();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    WARN_FAIL_IF(std::isnan(radiansPerSecond),
                 "WARNING: (" + GetName() + ") rigid body maxAngularVelocity must be a number", this);
    m_maxAngularVelocity = radiansPerSecond;
    CapSpin();
}

void Rigidbody::CapSpin() {
    if (!(m_maxAngularVelocity > 0) || m_kinematic) return;
    const btVector3 w = m_body->getAngularVelocity();
    const btScalar speed = w.length();
    if (speed > m_maxAngularVelocity) m_body->setAngularVelocity(w * (m_maxAngularVelocity / speed));
}

void Rigidbody::UpdateFactors() {
    auto axis = [&](std::uint32_t bit) { return (m_constraints & bit) ? 0.0f : 1.0f; };
    const btVector3 linear(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ));
    const btVector3 angular(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ));
    m_body->setLinearFactor(linear);
    m_body->setAngularFactor(angular);
    m_body->setLinearVelocity(m_body->getLinearVelocity() * linear);
    m_body->setAngularVelocity(m_body->getAngularVelocity() * angular);
}

void Rigidbody::UpdateMassProps() {
    int flags = m_body->getCollisionFlags();
    if (m_kinematic) {
        m_body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_body->setMassProps(0, btVector3(0, 0, 0));
        m_body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        m_body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        const int n = m_compound->getNumChildShapes();
        // A compound's own inertia is that of its bounding box: a lone child gives the true one.
        if (n == 1) m_compound->getChildShape(0)->calculateLocalInertia(m_mass, inertia);
        else if (n > 1) m_compound->calculateLocalInertia(m_mass, inertia);
        m_body->setMassProps(m_mass, inertia);
        if (m_body->getActivationState() == DISABLE_DEACTIVATION) m_body->forceActivationState(ACTIVE_TAG);
    }
    m_body->updateInertiaTensor();
    const Vector3 g = m_system && m_useGravity ? m_system->GetGravity() : Vector3(0);
    m_body->setGravity(ToBt(g));

    // Continuous collision for bodies that cross their own smallest half-size in one step.
    float smallest = 0;
    if (m_compound->getNumChildShapes() > 0) {
        btVector3 mn, mx;
        m_compound->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 half = (mx - mn) * 0.5f;
        smallest = std::min({half.x(), half.y(), half.z()});
    }
    m_body->setCcdMotionThreshold(m_kinematic ? 0 : smallest);
    m_body->setCcdSweptSphereRadius(smallest * 0.5f);
}

Vector3 Rigidbody::GetVelocity() const { return FromBt(m_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& v) {
    m_body->setLinearVelocity(ToBt(v) * m_body->getLinearFactor());
    if (v != Vector3(0)) WakeUp();
}

Vector3 Rigidbody::GetAngularVelocity() const { return FromBt(m_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    m_body->setAngularVelocity(ToBt(w) * m_body->getAngularFactor());
    CapSpin();
    if (w != Vector3(0)) WakeUp();
}

Vector3 Rigidbody::GetPosition() const {
    return m_system ? FromBt(m_body->getWorldTransform().getOrigin()) : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const {
    return m_system ? FromBt(m_body->getWorldTransform().getRotation()) : GetTransform().GetRotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
    Transform& t = GetTransform();
    t.SetPosition(p);
    if (!m_system) return;
    btTransform pose = m_body->getWorldTransform();
    pose.setOrigin(ToBt(p));
    // A set pose is a jump, not a motion: no kinematic velocity comes of it.
    PlacePose(pose);
    m_lastPosition = t.GetPosition();
    m_lastRotation = t.GetRotation();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    Transform& t = GetTransform();
    t.SetRotation(q);
    if (!m_system) return;
    btTransform pose = m_body->getWorldTransform();
    pose.setRotation(ToBt(t.GetRotation()));
    PlacePose(pose);
    m_lastPosition = t.GetPosition();
    m_lastRotation = t.GetRotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!m_system) {
        GetTransform().SetPosition(p);
        return;
    }
    if (m_kinematic) {
        // Attached before the move is recorded: attaching asks for the pose straight away.
        if (!m_body->getMotionState()) m_body->setMotionState(m_mover.get());
        m_mover->position = p;
        return;
    }
    // A dynamic body starts the next step from here; the write-back after it moves the transform.
    btTransform pose = m_body->getWorldTransform();
    pose.setOrigin(ToBt(p));
    PlacePose(pose);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!m_system) {
        GetTransform().SetRotation(q);
        return;
    }
    if (m_kinematic) {
        if (!m_body->getMotionState()) m_body->setMotionState(m_mover.get());
        m_mover->rotation = glm::normalize(q);
        return;
    }
    btTransform pose = m_body->getWorldTransform();
    pose.setRotation(ToBt(glm::normalize(q)));
    PlacePose(pose);
}

void Rigidbody::PlacePose(const btTransform& pose) {
    m_body->setWorldTransform(pose);
    m_body->setInterpolationWorldTransform(pose);
    m_system->SyncBody(*this);
    WakeUp();
}

void Rigidbody::ApplyMove(btTransform& pose) {
    if (!m_mover->position && !m_mover->rotation) return;
    // `pose` is what the transform held when the system synced it; the move replaces what it names.
    Transform& t = GetTransform();
    if (m_mover->position && m_mover->rotation) t.SetPositionAndRotation(*m_mover->position, *m_mover->rotation);
    else if (m_mover->position) t.SetPosition(*m_mover->position);
    else t.SetRotation(*m_mover->rotation);
    pose = Pose(t.GetPosition(), t.GetRotation());
    m_lastPosition = t.GetPosition();
    m_lastRotation = t.GetRotation();
    DropMove();
}

void Rigidbody::DropMove() {
    m_mover->position.reset();
    m_mover->rotation.reset();
    // Safe while Bullet is inside getWorldTransform: it reads the pointer only before the call.
    if (m_body->getMotionState()) m_body->setMotionState(nullptr);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_kinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: m_body->applyCentralForce(f); break;
    case ForceMode::Acceleration: m_body->applyCentralForce(f * m_mass); break;
    case ForceMode::Impulse: m_body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        m_body->setLinearVelocity(m_body->getLinearVelocity() + f * m_body->getLinearFactor());
        break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_kinematic) return;
    const btVector3 t = ToBt(torque);
    // World inertia tensor, for the modes that ignore mass.
    auto inertiaWorld = [&] {
        const btMatrix3x3& r = m_body->getWorldTransform().getBasis();
        const btVector3 local = m_body->getLocalInertia();
        return r.scaled(local) * r.transpose();
    };
    switch (mode) {
    case ForceMode::Force: m_body->applyTorque(t); break;
    case ForceMode::Acceleration: m_body->applyTorque(inertiaWorld() * t); break;
    case ForceMode::Impulse: m_body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
        break;
    }
    CapSpin();
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(GetRotation() * torque, mode);
}

bool Rigidbody::IsSleeping() const { return m_system && !m_body->isActive(); }

void Rigidbody::WakeUp() {
    if (!m_kinematic) m_body->activate(true);
}

} // namespace engine
