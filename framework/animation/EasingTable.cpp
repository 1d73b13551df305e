/*
 * Turns a fraction v of elapsed progress into a value between a start s and an end e, along one of
 * 32 curves. GetTweeningFunction picks a curve by its enumeration number and hands back a plain
 * function pointer, which the caller then calls with s, e and v. The curves keep no state, so they
 * can be called in any order and with any v. Only linear and spring clamp v; the others run on
 * past the ends when v leaves 0 to 1. punch stands outside the table and gives an offset around
 * zero.
 */
#include "framework/animation/EasingTable.h"

#include <cmath>

#include "engine/core/Math.h"
#include "framework/animation/TweenGeneration.h"

namespace Vellora {

namespace {
constexpr float kPi = engine::Mathf::PI;
constexpr float kBack = 1.70158f;
// In the in-out form the curve is scaled by half, so a larger constant (about 2.595) is needed to
// keep the overshoot at about 10% of the span, the same as kBack gives the one-sided forms.
constexpr float kBackInOut = 1.70158f * 1.525f;
constexpr float kElasticPeriod = 0.3f;
// With this shift ElasticWave(0) is -1, which makes easeOutElastic start at s, easeInElastic end
// at e, and the two halves of the in-out form meet at s + c / 2.
constexpr float kElasticPhase = 0.075f; // a quarter period
constexpr float kBounce = 7.5625f;

float Pow2(float x) { return std::pow(2.0f, x); }
float ElasticWave(float u) { return std::sin((u - kElasticPhase) * (2.0f * kPi) / kElasticPeriod); }
} // namespace

template <class G>
typename EasingTable<G>::Function EasingTable<G>::GetTweeningFunction(EaseType type) {
    // Indexed by the enumeration's numbers; the order is the table's order.
    static constexpr Function kTable[] = {
        &easeInQuad,   &easeOutQuad,   &easeInOutQuad,   &easeInCubic,    &easeOutCubic,    &easeInOutCubic,
        &easeInQuart,  &easeOutQuart,  &easeInOutQuart,  &easeInQuint,    &easeOutQuint,    &easeInOutQuint,
        &easeInSine,   &easeOutSine,   &easeInOutSine,   &easeInExpo,     &easeOutExpo,     &easeInOutExpo,
        &easeInCirc,   &easeOutCirc,   &easeInOutCirc,   &linear,         &spring,          &easeInBounce,
        &easeOutBounce, &easeInOutBounce, &easeInBack,   &easeOutBack,    &easeInOutBack,   &easeInElastic,
        &easeOutElastic, &easeInOutElastic,
    };
    // Catches an entry added or dropped on one side only; it can't catch two entries swapped,
    // which would silently give the wrong curve.
    static_assert(sizeof(kTable) / sizeof(kTable[0]) == std::size_t(EaseType::easeCount));
    const auto i = static_cast<std::int32_t>(type);
    // Negative numbers, easeCount itself and anything above it fall back to easeInQuad, so the
    // result is never null.
    if (i < 0 || i >= static_cast<std::int32_t>(EaseType::easeCount)) return &easeInQuad;
    return kTable[i];
}

template <class G> float EasingTable<G>::easeInQuad(float s, float e, float v) { return (e - s) * v * v + s; }
template <class G> float EasingTable<G>::easeOutQuad(float s, float e, float v) { return -(e - s) * v * (v - 2.0f) + s; }
// The first half speeds up to the midpoint and the second slows down from it. With s = 0, e = 10,
// v = 0.75: w = 1.5, u = 0.5, giving -5 * (0.5 * -1.5 - 1) = 8.75.
template <class G> float EasingTable<G>::easeInOutQuad(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return c / 2.0f * w * w + s;
    const float u = w - 1.0f;
    return -c / 2.0f * (u * (u - 2.0f) - 1.0f) + s;
}
template <class G> float EasingTable<G>::easeInCubic(float s, float e, float v) { return (e - s) * v * v * v + s; }
template <class G> float EasingTable<G>::easeOutCubic(float s, float e, float v) {
    const float u = v - 1.0f;
    return (e - s) * (u * u * u + 1.0f) + s;
}
template <class G> float EasingTable<G>::easeInOutCubic(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return c / 2.0f * w * w * w + s;
    const float u = w - 2.0f;
    return c / 2.0f * (u * u * u + 2.0f) + s;
}
template <class G> float EasingTable<G>::easeInQuart(float s, float e, float v) { return (e - s) * v * v * v * v + s; }
// An even power loses the sign of u, hence the negated form here where cubic and quint add 1: v =
// 0.5 gives 1 - 0.0625 = 0.9375 of the span.
template <class G> float EasingTable<G>::easeOutQuart(float s, float e, float v) {
    const float u = v - 1.0f;
    return -(e - s) * (u * u * u * u - 1.0f) + s;
}
template <class G> float EasingTable<G>::easeInOutQuart(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return c / 2.0f * w * w * w * w + s;
    const float u = w - 2.0f;
    return -c / 2.0f * (u * u * u * u - 2.0f) + s;
}
template <class G> float EasingTable<G>::easeInQuint(float s, float e, float v) { return (e - s) * v * v * v * v * v + s; }
template <class G> float EasingTable<G>::easeOutQuint(float s, float e, float v) {
    const float u = v - 1.0f;
    return (e - s) * (u * u * u * u * u + 1.0f) + s;
}
template <class G> float EasingTable<G>::easeInOutQuint(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return c / 2.0f * w * w * w * w * w + s;
    const float u = w - 2.0f;
    return c / 2.0f * (u * u * u * u * u + 2.0f) + s;
}
template <class G> float EasingTable<G>::easeInSine(float s, float e, float v) {
    const float c = e - s;
    return -c * std::cos(v * (kPi / 2.0f)) + c + s;
}
template <class G> float EasingTable<G>::easeOutSine(float s, float e, float v) { return (e - s) * std::sin(v * (kPi / 2.0f)) + s; }
template <class G> float EasingTable<G>::easeInOutSine(float s, float e, float v) {
    return -(e - s) / 2.0f * (std::cos(kPi * v) - 1.0f) + s;
}
// The exponential eases keep their tiny offsets at the ends (no special cases): 2^-10 of the span.
template <class G> float EasingTable<G>::easeInExpo(float s, float e, float v) { return (e - s) * Pow2(10.0f * (v - 1.0f)) + s; }
// Starts exactly at s but stops at 1023/1024 of the span when v = 1; a caller that needs e itself
// has to set it.
template <class G> float EasingTable<G>::easeOutExpo(float s, float e, float v) { return (e - s) * (1.0f - Pow2(-10.0f * v)) + s; }
// Each half covers half the span, so the offset at either end is 2^-11 of it; both branches give
// the midpoint at w = 1.
template <class G> float EasingTable<G>::easeInOutExpo(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return c / 2.0f * Pow2(10.0f * (w - 1.0f)) + s;
    return c / 2.0f * (2.0f - Pow2(-10.0f * (w - 1.0f))) + s;
}
// Needs v from -1 to 1, since beyond that the root is of a negative number and the result is NaN.
// v = 0.6 gives 1 - 0.8 = 0.2 of the span.
template <class G> float EasingTable<G>::easeInCirc(float s, float e, float v) {
    return -(e - s) * (std::sqrt(1.0f - v * v) - 1.0f) + s;
}
template <class G> float EasingTable<G>::easeOutCirc(float s, float e, float v) {
    const float u = v - 1.0f;
    return (e - s) * std::sqrt(1.0f - u * u) + s;
}
template <class G> float EasingTable<G>::easeInOutCirc(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - w * w) - 1.0f) + s;
    const float u = w - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - u * u) + 1.0f) + s;
}
template <class G> float EasingTable<G>::linear(float s, float e, float v) { return s + (e - s) * engine::Mathf::Clamp01(v); }
template <class G> float EasingTable<G>::spring(float s, float e, float v) {
    // The clamp also protects the power below: a p above 1 would raise a negative base to 2.2,
    // which is NaN. Between the ends q may pass 1, as at p = 0.5, where it is about 1.05.
    const float p = engine::Mathf::Clamp01(v);
    const float q = (std::sin(p * kPi * (0.2f + 2.5f * p * p * p)) * std::pow(1.0f - p, 2.2f) + p) * (1.0f + 1.2f * (1.0f - p));
    return (e - s) * q + s;
}
template <class G> float EasingTable<G>::easeInBounce(float s, float e, float v) {
    const float c = e - s;
    // The out curve run backwards and turned upside down, over 0 to c so that s is added once.
    return c - easeOutBounce(0.0f, c, 1.0f - v) + s;
}
// Four parabolas with the same steepness. As 7.5625 is 2.75 squared, the first reaches e exactly
// at v = 1 / 2.75, and the later ones dip from e by 1/4, 1/16 and 1/64 of the span and return to
// it. v = 0.5 falls in the second: u is about -0.045, giving 0.0156 + 0.75 = 0.7656.
template <class G> float EasingTable<G>::easeOutBounce(float s, float e, float v) {
    const float c = e - s;
    if (v < 1.0f / 2.75f) return c * (kBounce * v * v) + s;
    if (v < 2.0f / 2.75f) {
        const float u = v - 1.5f / 2.75f;
        return c * (kBounce * u * u + 0.75f) + s;
    }
    if (v < 2.5f / 2.75f) {
        const float u = v - 2.25f / 2.75f;
        return c * (kBounce * u * u + 0.9375f) + s;
    }
    const float u = v - 2.625f / 2.75f;
    return c * (kBounce * u * u + 0.984375f) + s;
}
template <class G> float EasingTable<G>::easeInOutBounce(float s, float e, float v) {
    const float c = e - s;
    // The halves are taken from 0, not s, because the result is halved and a start passed in would
    // be halved too.
    if (v < 0.5f) return easeInBounce(0.0f, c, v * 2.0f) * 0.5f + s;
    return easeOutBounce(0.0f, c, v * 2.0f - 1.0f) * 0.5f + c * 0.5f + s;
}
// Dips below s by about 10% of the span near v = 0.42, so the target must tolerate values outside
// s to e; easeOutBack passes e by as much near v = 0.58.
template <class G> float EasingTable<G>::easeInBack(float s, float e, float v) {
    return (e - s) * v * v * ((kBack + 1.0f) * v - kBack) + s;
}
template <class G> float EasingTable<G>::easeOutBack(float s, float e, float v) {
    const float u = v - 1.0f;
    return (e - s) * (u * u * ((kBack + 1.0f) * u + kBack) + 1.0f) + s;
}
template <class G> float EasingTable<G>::easeInOutBack(float s, float e, float v) {
    const float c = e - s, w = v * 2.0f;
    if (w < 1.0f) return c / 2.0f * (w * w * ((kBackInOut + 1.0f) * w - kBackInOut)) + s;
    const float u = w - 2.0f;
    return c / 2.0f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) + s;
}
// Elastic eases: amplitude c and period 0.3 in all three forms (the in-out form too).
template <class G> float EasingTable<G>::easeInElastic(float s, float e, float v) {
    const float c = e - s;
    // The formula alone would leave about 0.0005 of the span at v = 0, so both ends are returned
    // exactly.
    if (v == 0.0f) return s;
    if (v == 1.0f) return s + c;
    const float u = v - 1.0f;
    return -(c * Pow2(10.0f * u) * ElasticWave(u)) + s;
}
template <class G> float EasingTable<G>::easeOutElastic(float s, float e, float v) {
    const float c = e - s;
    if (v == 0.0f) return s;
    if (v == 1.0f) return s + c;
    return c * Pow2(-10.0f * v) * ElasticWave(v) + c + s;
}
template <class G> float EasingTable<G>::easeInOutElastic(float s, float e, float v) {
    const float c = e - s;
    if (v == 0.0f) return s;
    const float w = v * 2.0f;
    if (w == 2.0f) return s + c;
    const float u = w - 1.0f;
    if (w < 1.0f) return -0.5f * (c * Pow2(10.0f * u) * ElasticWave(u)) + s;
    return c * Pow2(-10.0f * u) * ElasticWave(u) * 0.5f + c + s;
}
template <class G> float EasingTable<G>::punch(float amplitude, float v) {
    // The decaying sine hasn't died out at v = 1 (about 0.0008 of the amplitude is left), so zero
    // is forced there. The first peak is near v = 0.075, at roughly 0.59 of the amplitude.
    if (v == 0.0f || v == 1.0f) return 0.0f;
    return amplitude * Pow2(-10.0f * v) * std::sin(v * (2.0f * kPi) / kElasticPeriod);
}

// The member bodies are defined in this source file, so other sources can link only against the
// generations instantiated here; a further one needs its own line.
template class EasingTable<CurrentGeneration>;
template class EasingTable<OlderGeneration>;

} // namespace Vellora
