#pragma once
/// A uniform Catmull-Rom curve from p1 to p2; p0 and p3 only shape its end tangents (a value).
#include "engine/core/Math.h"
#include "framework/animation/CurveLength.h"

namespace Vellora {

struct VellCatMullRomCurve {
    engine::Vector3 p0{0}, p1{0}, p2{0}, p3{0};
    int LengthResolution = 15; // measuring steps; change it, then UpdateLength

    VellCatMullRomCurve() = default;
    VellCatMullRomCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                        const engine::Vector3& d)
        : p0(a), p1(b), p2(c), p3(d) { UpdateLength(); }

    /// Not clamped: t outside 0..1 follows the polynomial.
    engine::Vector3 Interpolate(float t) const {
        const float t2 = t * t, t3 = t2 * t;
        return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
    }
    float Length() const { return _length; }
    void UpdateLength() { _length = MeasureCurveLength(*this, LengthResolution); }
    engine::Vector3 Start() const { return p1; }
    engine::Vector3 End() const { return p2; }

private:
    float _length = 0;
};

} // namespace Vellora
