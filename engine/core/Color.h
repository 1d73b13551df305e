/*
 * A four-float value type with componentwise arithmetic, a conversion to a vector, blending and
 * named constants. Its operators never clamp, so sums and products can leave [0, 1].
 */
#pragma once
/// Linear RGBA colour, components usually in [0, 1].
#include "engine/core/Math.h"

namespace engine {

struct Color {
    // A default colour is opaque black, equal to Black() and not to Clear().
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha too, so halving an opaque colour also leaves it at alpha 0.5.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // Compares floats exactly, so a computed colour can differ from a constant by rounding alone.
    friend constexpr bool operator==(Color x, Color y) = default;
    Vector4 ToVector() const { return {r, g, b, a}; }

    static Color Lerp(Color x, Color y, float t) {
        // Keeps the result between the two colours: a t of 1.5 gives y.
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
    // A t outside [0, 1] extrapolates: from 0 to 1 at 1.5, a component becomes 1.5.
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace engine
