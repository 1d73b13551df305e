#pragma once
/// Builds a VellCubicBezierPath (end, handle, handle, end, ...); moving an end or a handle can
/// carry the neighbouring handles along (`lockHandles`), keeping joins smooth.
#include "engine/core/Math.h"
#include "framework/animation/VellCubicBezierPath.h"
#include "framework/animation/VellPathBuilder.h"

namespace Vellora {

class VellCubicBezierPathBuilder final : public PathBuilderOf<VellCubicBezierPath> {
public:
    bool lockHandles = true;
    int resolution = 100; // samples of the editor drawing

    int MinimumPointsForValidPath() const override { return 4; }
    int NewEndpointsPerNewCurve() const override { return 3; }
    bool PathWrapCandidate() const override { return BuiltCurveCount() > 0; }
    void AddCurve() override;
    void RemoveCurve() override;
    /// Moves point `index` (and its handles when locked); does not rebuild the path.
    void MovePoint(int index, const engine::Vector3& point);

protected:
    void DrawPath(VellPathGizmos& gizmos) override;
};

} // namespace Vellora
