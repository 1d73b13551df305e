#pragma once
/// Builds a VellLinearBezierPath: a segment between each pair of neighbouring points.
#include "framework/animation/VellLinearBezierPath.h"
#include "framework/animation/VellPathBuilder.h"

namespace Vellora {

class VellLinearBezierPathBuilder final : public PathBuilderOf<VellLinearBezierPath> {
public:
    int MinimumPointsForValidPath() const override { return 2; }
    int NewEndpointsPerNewCurve() const override { return 1; }
    bool PathWrapCandidate() const override { return BuiltCurveCount() > 1; }
    void AddCurve() override;
    void RemoveCurve() override;

protected:
    void DrawPath(VellPathGizmos& gizmos) override { DrawPointLines(gizmos); }
};

} // namespace Vellora
