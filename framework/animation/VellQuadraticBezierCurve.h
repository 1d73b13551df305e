#pragma once
/// A quadratic Bezier curve from p0 to p2 with the handle p1 (a value).
#include "engine/core/Math.h"
#include "framework/animation/CurveLength.h"

namespace Vellora {

struct VellQuadraticBezierCurve {
    engine::Vector3 p0{0}, p1{0}, p2{0};
    int LengthResolution = 15; // measuring steps; change it, then UpdateLength

    VellQuadraticBezierCurve() = default;
    VellQuadraticBezierCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c)
        : p0(a), p1(b), p2(c) { UpdateLength(); }

    /// Not clamped: t outside 0..1 follows the polynomial.
    engine::Vector3 Interpolate(float t) const {
        const float u = 1.0f - t;
        return u * (u * p0 + t * p1) + t * (u * p1 + t * p2);
    }
    float Length() const { return _length; }
    void UpdateLength() { _length = MeasureCurveLength(*this, LengthResolution); }
    engine::Vector3 Start() const { return p0; }
    engine::Vector3 End() const { return p2; }

private:
    float _length = 0;
};

} // namespace Vellora
