#pragma once
/// A sphere volume: centre in the object's local space and a radius scaled by the largest axis
/// of the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    Bounds GetBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
