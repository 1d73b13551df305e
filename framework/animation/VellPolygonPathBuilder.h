#pragma once
/// Builds a closed regular polygon as a VellPolygonPath: `segments` corners at `radius` around a
/// centre (the node, or `origin`), in the plane perpendicular to `upVector`.
#include <vector>

#include "engine/core/Math.h"
#include "framework/animation/VellPathBuilder.h"
#include "framework/animation/VellPolygonPath.h"

namespace Vellora {

class VellPolygonPathBuilder final : public PathBuilderOf<VellPolygonPath> {
public:
    engine::Vector3 origin{0};
    bool useTransformForOrigin = true;
    engine::Vector3 upVector{0, 0, 1};
    float radius = 0;
    int segments = 0;
    float pointRotation = 0; // degrees

    int MinimumPointsForValidPath() const override { return segments; }
    int NewEndpointsPerNewCurve() const override { return 1; }
    bool PathWrapCandidate() const override { return BuiltCurveCount() > 1; }
    /// Replaces the points with a new polygon (nothing changes when none can be made).
    void AddCurve() override;
    void RemoveCurve() override;
    void WrapPath() override {} // a polygon is closed already

protected:
    engine::Vector3 RotationCentre() const override { return useTransformForOrigin ? NodePosition() : origin; }
    void DrawPath(VellPathGizmos& gizmos) override { DrawPointLines(gizmos); }

private:
    /// segments + 1 points, the last equal to the first; empty (with an error) below 3 segments.
    std::vector<engine::Vector3> MakeEllipse(const engine::Vector3& centreOrigin, const engine::Vector3& up, float xRadius,
                                             float yRadius, int count, float rotation) const;
};

} // namespace Vellora
