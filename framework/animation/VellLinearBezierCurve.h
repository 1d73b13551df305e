#pragma once
/// A straight segment from p0 to p1 (a value); also known as VellPolygonCurve.
#include "engine/core/Math.h"

namespace Vellora {

struct VellLinearBezierCurve {
    engine::Vector3 p0{0}, p1{0};

    VellLinearBezierCurve() = default;
    VellLinearBezierCurve(const engine::Vector3& a, const engine::Vector3& b) : p0(a), p1(b) { UpdateLength(); }

    /// Not clamped: t outside 0..1 runs on along the line.
    engine::Vector3 Interpolate(float t) const { return p0 + t * (p1 - p0); }
    float Length() const { return _length; }
    void UpdateLength() { _length = engine::math::Distance(p0, p1); }
    engine::Vector3 Start() const { return p0; }
    engine::Vector3 End() const { return p1; }

private:
    float _length = 0;
};

/// The polygon builder's segments: the same value type under its own name.
using VellPolygonCurve = VellLinearBezierCurve;

} // namespace Vellora
