#pragma once
/// A simulated rigid body on a game object. While its object is active it is in the physics
/// system of its world, together with every collider on it or beneath it (down to the next body).
/// The component owns its Bullet body and compound shape; colliders own their child shapes.
///
/// Moving: a dynamic body's pose is written to its transform after every step; setting the
/// transform from code teleports it (velocities kept). A kinematic body follows its transform and
/// pushes dynamic bodies out of the way, its velocity taken from how far it moved in the step.
///
/// Spin cap: a dynamic body's angular speed never exceeds `maxAngularVelocity` (rad/s, 7 by
/// default; 0 or less: no cap). It is applied after every solver step and at once by every write
/// of the angular velocity and every torque impulse, so no step starts from a faster spin.
///
/// Drag law: before each step of length dt the velocity is multiplied by 1 / (1 + drag * dt),
/// and the angular velocity by 1 / (1 + angularDrag * dt). For small steps that is
/// dv/dt = -drag * v (speed falls to 1/e in 1/drag seconds); it is stable for any drag >= 0.
///
/// Move versus set: SetPosition/SetRotation jump at once. MovePosition/MoveRotation ask for the
/// pose to be reached through the next physics step, which is how animated bodies (a swung bat)
/// should be driven: a kinematic body travels there during that step, taking the velocity the
/// motion needs, so it pushes dynamic bodies on its way; its transform reads the new pose from
/// that step on. A dynamic body starts that step from the new pose (velocities kept) and its
/// transform follows when the step writes it back (its GetPosition/GetRotation answer the move at
/// once, and a transform write from code before the step overrides it). A kinematic move waiting
/// for its step survives a change of kind and is dropped when the body leaves the simulation; the
/// body's trigger colliders catch up with it at the following step. Off the simulation
/// (disabled, or no physics system) a move just sets the transform.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class btRigidBody;
class btCompoundShape;
class btTransform;

namespace engine {

class Collider;
class PhysicsSystem;

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,          // newtons, over the next step (scaled by mass and dt)
    Acceleration,   // m/s^2 over the next step, mass ignored
    Impulse,        // N*s, applied now
    VelocityChange, // m/s, applied now, mass ignored
};

/// Axes the solver may not move, in world space. Frozen axes stay exactly where they are.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component, private TransformListener {
public:
    Rigidbody();
    ~Rigidbody() override;

    float GetMass() const { return m_mass; }
    /// Must be positive; a bad value is refused with a warning.
    void SetMass(float mass);
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic);
    std::uint32_t GetConstraints() const { return m_constraints; }
    float GetMaxAngularVelocity() const { return m_maxAngularVelocity; }
    /// Rad/s; 0 or less lifts the cap. A faster spin is slowed to the new cap at once.
    void SetMaxAngularVelocity(float radiansPerSecond);
    void SetConstraints(std::uint32_t constraints);

    /// World velocity in m/s; writing it leaves frozen axes at zero.
    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& v);
    /// World angular velocity in radians per second.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    /// The body's pose in the simulation; writing it moves the body and its transform at once.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);

    /// Moves to this world position through the next physics step (see the top of this file).
    /// Several moves before a step: the last one of each kind wins.
    void MovePosition(const Vector3& p);
    /// Turns to this world rotation through the next physics step (see the top of this file).
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Torque about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Torque about the body's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    void OnTransformChanged() override;
    void UpdateMassProps();
    void UpdateFactors();
    /// Slows the spin to the cap, keeping its axis.
    void CapSpin();
    struct Mover;
    /// Puts a kinematic move into the pose Bullet is about to step the body to.
    void ApplyMove(btTransform& pose);
    /// Forgets a kinematic move that has not been stepped yet.
    void DropMove();
    /// Puts a pose into the simulation at once (no motion comes of it) and wakes the body.
    void PlacePose(const btTransform& pose);

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_kinematic = false;
    std::uint32_t m_constraints = kConstraintsNone;
    float m_maxAngularVelocity = 7;

    std::unique_ptr<btCompoundShape> m_compound;
    // Hooked into the body only while a kinematic move waits for its step; declared before the
    // body so that it outlives it.
    std::unique_ptr<Mover> m_mover;
    std::unique_ptr<btRigidBody> m_body;

    // Maintained by the physics system while registered.
    PhysicsSystem* m_system = nullptr;
    int m_listIndex = -1;
    int m_syncSlot = -1; // index in the system's list of moved bodies, -1 when unmoved
    int m_layer = 0;
    std::vector<Collider*> m_children; // solid colliders, in the compound's child order
    Vector3 m_lastPosition{0};         // pose last written to or read from the transform
    Quaternion m_lastRotation{1, 0, 0, 0};
    Vector3 m_preStepVelocity{0};
};

} // namespace engine
