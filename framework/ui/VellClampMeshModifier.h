#pragma once
/// Crops every mesh its generator builds to `Frame`, a box in the mesh's local units; the
/// progress bar reveals its fill this way.
#include "engine/core/Geometry.h"
#include "framework/ui/VellMeshModifier.h"

namespace Vellora {

class VellClampMeshModifier : public VellMeshModifier {
public:
    void ModifyMesh(engine::Mesh* mesh) override;

    const engine::Bounds& Frame() const { return _frame; }
    void SetFrame(const engine::Bounds& frame) { _frame = frame; }

private:
    friend struct UiRegistration;
    engine::Bounds _frame;
};

} // namespace Vellora
