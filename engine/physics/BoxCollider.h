#pragma once
/// An oriented box volume: centre and size in the object's local space (scaled by its transform).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 GetSize() const { return m_size; }
    /// Takes effect at once, also while touching (the game resizes the bat at run time).
    void SetSize(const Vector3& size);
    Bounds GetBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const override;

private:
    Vector3 m_size{1};
};

} // namespace engine
