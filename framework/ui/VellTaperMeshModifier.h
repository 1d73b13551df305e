#pragma once
/// Tapers every mesh its generator builds by `Taper` away from `Origin`.
#include "engine/core/Geometry.h"
#include "framework/ui/VellMeshModifier.h"

namespace Vellora {

class VellTaperMeshModifier : public VellMeshModifier {
public:
    void ModifyMesh(engine::Mesh* mesh) override;

    engine::Vector3 Taper() const { return _taper; }
    void SetTaper(const engine::Vector3& taper) { _taper = taper; }
    engine::Vector3 Origin() const { return _origin; }
    void SetOrigin(const engine::Vector3& origin) { _origin = origin; }

private:
    friend struct UiRegistration;
    engine::Vector3 _taper{0};
    engine::Vector3 _origin{0};
};

} // namespace Vellora
