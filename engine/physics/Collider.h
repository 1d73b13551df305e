#pragma once
/// Base of the collision volumes. A collider joins the physics system while it is enabled on an
/// active object; it belongs to the nearest rigid body in its parent chain (and moves with it),
/// or is static when there is none. A trigger reports overlaps but never pushes anything.
/// The collider owns its Bullet shape and, when it is not part of a body's compound, its own
/// Bullet collision object; the system only points at them.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour, private TransformListener {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    /// Centre of the volume in the object's local space.
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);

    /// The body this collider moves with; null when it is static (or not in a physics world).
    Rigidbody* GetAttachedRigidbody() const;
    /// World-space axis-aligned bounds of the volume, from the transform as it is now.
    virtual Bounds GetBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider();
    /// A Bullet shape for the volume at this world scale (centre not included).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const = 0;
    /// Size or centre changed: a registered collider rebuilds its shape now.
    void OnShapeChanged();

private:
    friend class PhysicsSystem;
    void OnTransformChanged() override;
    bool m_isTrigger = false;
    Vector3 m_center{0};

    // Owned and maintained by the physics system while registered.
    PhysicsSystem* m_system = nullptr;
    Rigidbody* m_body = nullptr;   // attached body, or null when static
    int m_childIndex = -1;         // index in the body's compound, -1 when standalone
    int m_listIndex = -1;          // index in the system's collider list
    int m_syncSlot = -1;           // index in the system's list of moved colliders, -1 when unmoved
    int m_addSlot = -1;            // index in the system's list of objects waiting to join Bullet
    int m_layer = 0;               // layer the Bullet object was filtered with
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object; // standalone object (static, or a body's trigger)
    Vector3 m_lastPosition{0};
    Quaternion m_lastRotation{1, 0, 0, 0};
    Vector3 m_lastScale{1};
};

} // namespace engine
