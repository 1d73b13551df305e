#pragma once
/// Builds a VellCatMullRomPath; closing it runs the path on from its last endpoint back to point 1.
#include "framework/animation/VellCatMullRomPath.h"
#include "framework/animation/VellPathBuilder.h"

namespace Vellora {

class VellCatMullRomPathBuilder final : public PathBuilderOf<VellCatMullRomPath> {
public:
    int resolution = 100; // samples of the editor drawing

    int MinimumPointsForValidPath() const override { return 4; }
    int NewEndpointsPerNewCurve() const override { return 1; }
    bool PathWrapCandidate() const override { return BuiltCurveCount() > 0; }
    void AddCurve() override;
    void RemoveCurve() override;
    void WrapPath() override;

protected:
    bool OffsetMakesNewPath() const override { return true; }
    void DrawPath(VellPathGizmos& gizmos) override { DrawSampled(gizmos, resolution); }
};

} // namespace Vellora
