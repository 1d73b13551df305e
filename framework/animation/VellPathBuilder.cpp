/*
 * Keeps the control points and the path built from them in step. The points are the source: each
 * operation edits them first, then refreshes the existing path in place, builds a new one, or does
 * both. Closing the path relies on the curve count of the built path, so a build has to come
 * first. While a scene is edited, drawing also compares the node with its last seen position and
 * angles and carries the points along.
 */
#include "framework/animation/VellPathBuilder.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Vellora {

using engine::Color;
using engine::Vector3;

namespace {
constexpr float kDegToRad = 0.017453292f;
Color Gradient(float f) { return Color::Lerp(Color::Green(), Color::Red(), f); }
} // namespace

void VellPathBuilder::Awake() {
    // Built before wrapping, because PathWrapCandidate counts the curves of the built path and
    // finds none without it.
    UpdatePath();
    if (wrapPath) WrapPath();
}

void VellPathBuilder::OnEnable() { UpdatePath(); }

Vector3 VellPathBuilder::NodePosition() const { return GetTransform().GetLocalPosition(); }

void VellPathBuilder::LogNoWrap() const {
    engine::LogWarning("NOTICE: Unable to make the path wrap because it does not have enough curves/points.", this);
}

void VellPathBuilder::WrapPath() {
    if (!PathWrapCandidate()) {
        LogNoWrap();
        return;
    }
    // A copy, not a reference: AddCurve may grow the vector and move its elements.
    const Vector3 first = points.front();
    if (Same(points.back(), first)) return; // closed already
    AddCurve();
    const int n = NewEndpointsPerNewCurve();
    // Overwrites the points the new curve brought. A cubic builder has 3 per curve, so both
    // handles and the end land on the first point.
    for (int i = 0; i < n && i < int(points.size()); ++i) points[points.size() - 1 - std::size_t(i)] = first;
    UpdatePath(); // so the built path closes now, not at the next enabling
}

void VellPathBuilder::TransformPoints(std::vector<Vector3>* list, const Vector3& position, const Vector3& rotation,
                                      const Vector3& scale) {
    if (!list) return;
    const engine::Matrix4x4 m = engine::math::TRS(position, engine::math::Euler(rotation), scale);
    for (Vector3& p : *list) p = engine::math::MultiplyPoint(m, p);
}

void VellPathBuilder::OffsetPathPosition(const Vector3& offset, bool createNewPath) {
    for (Vector3& p : points) p += offset;
    // Updating in place lets everyone who shares this path see the shift; a new path, if asked
    // for, then replaces it for this builder only.
    if (path) path->UpdatePoints(points);
    if (createNewPath) UpdatePath();
}

// Turning (1, 0) about the origin by 90 degrees gives (0, 1). The result has no z, so
// OffsetPathRotation puts each point's own z back.
engine::Vector2 VellPathBuilder::RotatePoint(const Vector3& basePoint, const Vector3& sourcePoint, float rotationAngle) {
    const Vector3 d = sourcePoint - basePoint;
    const float a = rotationAngle * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    return {basePoint.x + d.x * c - d.y * s, basePoint.y + d.x * s + d.y * c};
}

void VellPathBuilder::OffsetPathRotation(const Vector3& origin, float degrees, bool createNewPath) {
    for (Vector3& p : points) {
        const engine::Vector2 r = RotatePoint(origin, p, degrees);
        p = Vector3(r.x, r.y, p.z);
    }
    if (path) path->UpdatePoints(points);
    if (createNewPath) UpdatePath();
}

void VellPathBuilder::OnDrawGizmos(VellPathGizmos& gizmos) {
    const engine::Transform& t = GetTransform();
    // Moves are applied before turns: the default rotation centre is the node's current position,
    // which the points must already have followed.
    if (updatePathWithTransformPosition && !Same(t.GetLocalPosition(), lastPosition)) {
        OffsetPathPosition(t.GetLocalPosition() - lastPosition, OffsetMakesNewPath());
        lastPosition = t.GetLocalPosition();
    }
    const Vector3 angles = t.GetLocalEulerAngles();
    if (updatePathWithTransformRotationZ && !Same(lastRotation, angles)) {
        // Only the change in z turns the points. A wrap from 359 to 1 degrees gives -358, which is
        // the same turn as +2.
        OffsetPathRotation(RotationCentre(), angles.z - lastRotation.z, true);
        lastRotation = angles;
    }
    // The count is -1 when there is no path of this builder's kind. Following the node has already
    // happened by then, even with drawing off.
    if (!enableGizmos || BuiltCurveCount() < 0) return;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        gizmos.DrawSphere(points[i], 0.25f, Gradient(n > 1 ? float(i) / float(n - 1) : 0.0f));
    DrawPath(gizmos);
}

void VellPathBuilder::DrawPointLines(VellPathGizmos& gizmos) const {
    // Written as i + 1 < size so that an empty list does not wrap the unsigned size; the divisor
    // below is then at least 1.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        gizmos.DrawLine(points[i], points[i + 1], Gradient(float(i) / float(points.size() - 1)));
}

void VellPathBuilder::DrawSampled(VellPathGizmos& gizmos, int resolution) const {
    if (!path || resolution < 1) return;
    Vector3 previous = path->Evaluate(0.0f);
    // With resolution 4 the lines join the samples at t = 0, 0.25, 0.5 and 0.75.
    for (int i = 1; i < resolution; ++i) {
        const float t = float(i) / float(resolution);
        const Vector3 next = path->Evaluate(t);
        gizmos.DrawLine(previous, next, Gradient(float(i - 1) / float(resolution)));
        previous = next;
    }
}

} // namespace Vellora
