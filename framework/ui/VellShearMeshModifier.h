#pragma once
/// Shears every mesh its generator builds by `Shear` around `Origin` along the axes of `AxisMask`.
#include "engine/core/Geometry.h"
#include "framework/ui/VellMeshModifier.h"

namespace Vellora {

class VellShearMeshModifier : public VellMeshModifier {
public:
    void ModifyMesh(engine::Mesh* mesh) override;

    engine::Vector3 Shear() const { return _shear; }
    void SetShear(const engine::Vector3& shear) { _shear = shear; }
    engine::Vector3 Origin() const { return _origin; }
    void SetOrigin(const engine::Vector3& origin) { _origin = origin; }
    VellAxis AxisMask() const { return _axisMask; }
    void SetAxisMask(VellAxis mask) { _axisMask = mask; }

private:
    friend struct UiRegistration;
    engine::Vector3 _shear{0};
    engine::Vector3 _origin{0};
    VellAxis _axisMask = VellAxis::x | VellAxis::y | VellAxis::z;
};

} // namespace Vellora
