#pragma once
/// The measured length of a curve: the r - 1 chords joining its points at t = 0, 1/r, ...,
/// (r - 1)/r. The stretch from (r - 1)/r to 1 is deliberately left out, so curves measure a
/// little short; paths share t out by these measures, and pitches are tuned to them.
#include "engine/core/Math.h"

namespace Vellora {

template <class Curve>
float MeasureCurveLength(const Curve& curve, int resolution) {
    float length = 0;
    engine::Vector3 previous = curve.Interpolate(0.0f);
    for (int i = 1; i < resolution; ++i) {
        const engine::Vector3 sample = curve.Interpolate(float(i) / float(resolution));
        length += engine::math::Distance(previous, sample);
        previous = sample;
    }
    return length;
}

} // namespace Vellora
