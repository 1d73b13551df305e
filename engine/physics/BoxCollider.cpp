#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    WARN_FAIL_IF(!(size.x >= 0 && size.y >= 0 && size.z >= 0),
                 "WARNING: (" + GetName() + ") box collider size cannot be negative", this);
    if (size == m_size) return;
    m_size = size;
    OnShapeChanged();
}

Bounds BoxCollider::GetBounds() const {
    const Transform& t = GetTransform();
    const Vector3 half = glm::abs(m_size * t.GetLossyScale()) * 0.5f;
    const glm::mat3 r = glm::mat3_cast(t.GetRotation());
    Vector3 extents(0);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(r[axis]) * half[axis];
    Bounds b;
    b.center = t.TransformPoint(GetCenter());
    b.extents = extents;
    return b;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& lossyScale) const {
    // Bullet keeps a box's collision margin inside the half extents, so tiny boxes need one
    // smaller than the default or they round into spheres.
    const Vector3 half = glm::max(glm::abs(m_size * lossyScale) * 0.5f, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    const float smallest = std::fmin(half.x, std::fmin(half.y, half.z));
    if (smallest < 0.2f) shape->setMargin(smallest * 0.2f);
    return shape;
}

} // namespace engine
