#pragma once
/// Scales, rotates (Euler degrees) and moves every mesh its generator builds, also when the
/// settings are neutral.
#include "engine/core/Geometry.h"
#include "framework/ui/VellMeshModifier.h"

namespace Vellora {

class VellTransformMeshModifier : public VellMeshModifier {
public:
    void ModifyMesh(engine::Mesh* mesh) override;

    engine::Vector3 Position() const { return _position; }
    void SetPosition(const engine::Vector3& position) { _position = position; }
    engine::Vector3 Rotation() const { return _rotation; }
    void SetRotation(const engine::Vector3& degrees) { _rotation = degrees; }
    engine::Vector3 Scale() const { return _scale; }
    void SetScale(const engine::Vector3& scale) { _scale = scale; }

private:
    friend struct UiRegistration;
    engine::Vector3 _position{0};
    engine::Vector3 _rotation{0};
    engine::Vector3 _scale{1, 1, 1};
};

} // namespace Vellora
