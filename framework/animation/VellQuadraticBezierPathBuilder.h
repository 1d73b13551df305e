#pragma once
/// Builds a VellQuadraticBezierPath (end, handle, end, handle, ... end).
#include "framework/animation/VellPathBuilder.h"
#include "framework/animation/VellQuadraticBezierPath.h"

namespace Vellora {

class VellQuadraticBezierPathBuilder final : public PathBuilderOf<VellQuadraticBezierPath> {
public:
    int resolution = 100; // samples of the editor drawing

    int MinimumPointsForValidPath() const override { return 3; }
    int NewEndpointsPerNewCurve() const override { return 2; }
    bool PathWrapCandidate() const override { return BuiltCurveCount() > 0; }
    void AddCurve() override;
    void RemoveCurve() override;

protected:
    void DrawPath(VellPathGizmos& gizmos) override;
};

} // namespace Vellora
