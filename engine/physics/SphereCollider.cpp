/*
 * Sizes the Bullet sphere and the world bounds from the same radius and largest-axis scale, so
 * queries and simulation agree.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Signs are dropped, so mirrored scales work: (1, -3, 2) gives 3.
float LargestAxis(const Vector3& s) { return std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z))); }
} // namespace

void SphereCollider::SetRadius(float radius) {
    // Written as a negation so that NaN is caught too; zero passes.
    WARN_FAIL_IF(!(radius >= 0), "WARNING: (" + GetName() + ") sphere collider radius cannot be negative", this);
    if (radius == m_radius) return;
    m_radius = radius;
    OnShapeChanged();
}

Bounds SphereCollider::GetBounds() const {
    const Transform& t = GetTransform();
    Bounds b;
    b.center = t.TransformPoint(GetCenter());
    b.extents = Vector3(m_radius * LargestAxis(t.GetLossyScale()));
    return b;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& lossyScale) const {
    // A zero radius or scale still yields a tiny sphere, never a degenerate one.
    return std::make_unique<btSphereShape>(std::fmax(m_radius * LargestAxis(lossyScale), 1e-4f));
}

} // namespace engine
