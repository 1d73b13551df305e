#pragma once
/// Rotates every mesh its generator builds by `Rotation` (degrees about x, then y, then z) around `Origin`.
#include "engine/core/Geometry.h"
#include "framework/ui/VellMeshModifier.h"

namespace Vellora {

class VellRotateMeshModifier : public VellMeshModifier {
public:
    void ModifyMesh(engine::Mesh* mesh) override;

    engine::Vector3 Rotation() const { return _rotation; }
    void SetRotation(const engine::Vector3& degrees) { _rotation = degrees; }
    engine::Vector3 Origin() const { return _origin; }
    void SetOrigin(const engine::Vector3& origin) { _origin = origin; }

private:
    friend struct UiRegistration;
    engine::Vector3 _rotation{0};
    engine::Vector3 _origin{0};
};

} // namespace Vellora
