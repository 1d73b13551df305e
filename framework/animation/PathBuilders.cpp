// The five builders' edit operations (one file: each is a few lines over VellPathBuilder).
#include <cmath>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "framework/animation/VellCatMullRomPathBuilder.h"
#include "framework/animation/VellCubicBezierPathBuilder.h"
#include "framework/animation/VellLinearBezierPathBuilder.h"
#include "framework/animation/VellPolygonPathBuilder.h"
#include "framework/animation/VellQuadraticBezierPathBuilder.h"

namespace Vellora {

using engine::Color;
using engine::Vector3;

// ---- straight segments ---------------------------------------------------------------------

void VellLinearBezierPathBuilder::AddCurve() {
    // Neighbouring lines share an end point, so n lines hold n + 1 points and each further line
    // costs one. It has no length until its new end is moved.
    if (BuiltCurveCount() > 0) AppendCopies(points.back(), 1);
    else AppendCopies(NodePosition(), 2);
    UpdatePath();
}

void VellLinearBezierPathBuilder::RemoveCurve() {
    const int curves = BuiltCurveCount();
    if (curves <= 0) return;
    // The last line takes both its points with it, so the next AddCurve starts afresh at the node
    // position.
    if (curves == 1) points.clear();
    else RemoveLast(1);
    UpdatePath();
}

// ---- quadratic -----------------------------------------------------------------------------

void VellQuadraticBezierPathBuilder::AddCurve() {
    // Quadratic curves share end points too, so the list grows 3, 5, 7: one handle and one end per
    // added curve.
    if (BuiltCurveCount() > 0) AppendCopies(points.back(), 2);
    else AppendCopies(NodePosition(), 3);
    UpdatePath();
}

void VellQuadraticBezierPathBuilder::RemoveCurve() {
    const int curves = BuiltCurveCount();
    if (curves <= 0) return;
    if (curves == 1) points.clear();
    else RemoveLast(2);
    UpdatePath();
}

void VellQuadraticBezierPathBuilder::DrawPath(VellPathGizmos& gizmos) {
    DrawSampled(gizmos, resolution);
    // The grey handle lines come from the built path, not from the point list, so they need a path
    // of this type.
    if (const auto p = GetPath<VellQuadraticBezierPath>())
        for (const auto& c : p->Curves()) {
            gizmos.DrawLine(c.p0, c.p1, Color::Grey());
            gizmos.DrawLine(c.p1, c.p2, Color::Grey());
        }
}

// ---- cubic ---------------------------------------------------------------------------------

void VellCubicBezierPathBuilder::AddCurve() {
    if (BuiltCurveCount() > 0) {
        // The new first handle mirrors the last one, so the join stays smooth.
        const Vector3 last = points.back(), secondLast = points[points.size() - 2];
        // With the last handle at (3,1,0) and the end at (4,0,0), the new handle lands at
        // (5,-1,0). The second handle and the new end then both start on the old end, taking the
        // list from 4 points to 7.
        points.push_back(last + (last - secondLast));
        AppendCopies(last, 2);
    } else {
        AppendCopies(NodePosition(), 4);
    }
    UpdatePath();
}

void VellCubicBezierPathBuilder::RemoveCurve() {
    const int curves = BuiltCurveCount();
    if (curves <= 0) return;
    if (curves == 1) points.clear();
    else RemoveLast(3);
    UpdatePath();
}

// Points repeat as end, leaving handle, arriving handle, so index % 3 tells the role. With
// lockHandles off, only the given point moves.
void VellCubicBezierPathBuilder::MovePoint(int index, const Vector3& point) {
    const int n = int(points.size());
    FAIL_IF(index < 0 || index >= n, "ERROR: (" + GetName() + ") point " + std::to_string(index) + " is out of range", this);
    if (Same(points[index], point)) return;
    // Taken before the point is overwritten, as the linked handles need the same shift.
    const Vector3 delta = point - points[index];
    points[index] = point;
    if (!lockHandles) return;
    switch (index % 3) {
    case 0: // an end point carries both its handles
        // The first point has no arriving handle and the last no leaving one, hence both bounds
        // tests.
        if (index >= 2) points[index - 1] += delta;
        if (index + 1 < n) points[index + 1] += delta;
        break;
    case 1: // the handle leaving an end mirrors the one arriving there
        // Moving point 4 by (1,0,0) shifts point 2 by (-1,0,0) about end point 3. Point 1 has no
        // partner, as no curve comes before it.
        if (index >= 3) points[index - 2] -= delta;
        break;
    default: // the handle arriving at an end mirrors the one leaving it
        if (index + 2 < n) points[index + 2] -= delta;
        break;
    }
}

void VellCubicBezierPathBuilder::DrawPath(VellPathGizmos& gizmos) {
    DrawSampled(gizmos, resolution);
    if (const auto p = GetPath<VellCubicBezierPath>())
        for (const auto& c : p->Curves()) {
            gizmos.DrawLine(c.p0, c.p1, Color::Grey());
            gizmos.DrawLine(c.p2, c.p3, Color::Grey());
        }
}

// ---- Catmull-Rom ---------------------------------------------------------------------------

void VellCatMullRomPathBuilder::AddCurve() {
    // The first curve needs four points, and each later one reuses the three before it, so 5
    // points make 2 curves.
    if (BuiltCurveCount() > 0) AppendCopies(points.back(), 1);
    else AppendCopies(NodePosition(), 4);
    UpdatePath();
}

void VellCatMullRomPathBuilder::RemoveCurve() {
    const int curves = BuiltCurveCount();
    if (curves <= 0) return;
    if (curves == 1) points.clear();
    else RemoveLast(1);
    UpdatePath();
}

void VellCatMullRomPathBuilder::WrapPath() {
    if (!PathWrapCandidate()) {
        LogNoWrap();
        return;
    }
    // Held by value, because AddCurve grows the vector and could leave a reference dangling.
    const Vector3 first = points[1]; // the path's first endpoint
    if (Same(points.back(), first) || Same(points[points.size() - 2], first)) return;
    AddCurve();
    // The old outer point is overwritten along with the appended one: A B C D becomes A B C B B,
    // which adds a segment from C back to B.
    points[points.size() - 1] = first;
    points[points.size() - 2] = first;
    UpdatePath(); // so the built path closes now, not at the next enabling
}

// ---- polygon -------------------------------------------------------------------------------

void VellPolygonPathBuilder::AddCurve() {
    // Replaces the whole outline instead of extending it, so calling this again rebuilds the
    // polygon from the current settings. With too few segments the old points stay.
    std::vector<Vector3> polygon = MakeEllipse(origin, upVector, radius, radius, segments, pointRotation);
    if (polygon.empty()) return;
    points = std::move(polygon);
    UpdatePath();
}

void VellPolygonPathBuilder::RemoveCurve() {
    if (BuiltCurveCount() <= 0) return;
    points.clear();
    UpdatePath();
}

std::vector<Vector3> VellPolygonPathBuilder::MakeEllipse(const Vector3& centreOrigin, const Vector3& up, float xRadius,
                                                         float yRadius, int count, float rotation) const {
    if (count < 3) {
        engine::LogError("VellPolygonPath needs at least 3 segments!", this);
        return {};
    }
    // Local +z onto -up; only the plane is fixed, so any hint off the up axis serves for angle 0.
    const Vector3 forward = -engine::math::Normalized(up);
    // A hint parallel to the view direction would leave the rotation undefined. An up of (0,1,0)
    // gives forward.y = -1, so Right is used.
    const Vector3 hint = std::fabs(forward.y) < 0.9f ? engine::math::Up : engine::math::Right;
    const engine::Quaternion r = engine::math::LookRotation(forward, hint);
    const Vector3 centre = useTransformForOrigin ? NodePosition() : centreOrigin;
    // Degrees to radians, negated: a rotation of 90 starts the outline at about -1.571.
    float angle = rotation * -0.017453292f;
    const float step = 360.0f / float(count) * 0.017453292f;
    std::vector<Vector3> out;
    out.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        out.push_back(centre + r * Vector3(std::cos(angle) * xRadius, std::sin(angle) * yRadius, 0.0f));
        angle += step;
    }
    // Copying the first corner closes the outline exactly, where one more angle step would carry
    // rounding error. Four segments thus return five points.
    out.push_back(out.front());
    return out;
}

} // namespace Vellora
