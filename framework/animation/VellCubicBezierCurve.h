#pragma once
/// A cubic Bezier curve from p0 to p3 with the handles p1 and p2 (a value).
#include "engine/core/Math.h"
#include "framework/animation/CurveLength.h"

namespace Vellora {

struct VellCubicBezierCurve {
    engine::Vector3 p0{0}, p1{0}, p2{0}, p3{0};
    int LengthResolution = 15; // measuring steps; change it, then UpdateLength

    VellCubicBezierCurve() = default;
    VellCubicBezierCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                         const engine::Vector3& d)
        : p0(a), p1(b), p2(c), p3(d) { UpdateLength(); }

    /// Not clamped: t outside 0..1 follows the polynomial.
    engine::Vector3 Interpolate(float t) const {
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    }
    float Length() const { return _length; }
    void UpdateLength() { _length = MeasureCurveLength(*this, LengthResolution); }
    engine::Vector3 Start() const { return p0; }
    engine::Vector3 End() const { return p3; }

private:
    float _length = 0;
};

} // namespace Vellora
