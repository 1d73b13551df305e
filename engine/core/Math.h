/*
 * Gives GLM types short aliases and builds scalar, vector and rotation helpers on them. Clamp and
 * Clamp01 carry the range rules of the clamped interpolations, and Repeat underlies PingPong and
 * DeltaAngle, which LerpAngle uses in turn. InverseLerp, Normalized, Project and the vector
 * MoveTowards test for a degenerate divisor first, so equal ends or a zero length yield a plain
 * value rather than NaN. The longer rotation functions are only declared here.
 */
#pragma once
/// Single-precision maths over GLM. Conventions: +x right, +y up, +z forward; Euler angles are
/// degrees applied z, then x, then y, and read back normalised to [0, 360).
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// The smallest positive float: the denormal, which is why the build never flushes to zero.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// The lower bound is tested first and wins if the bounds are crossed; NaN passes through.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works with a above b: from 10 to 0, the value 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
/// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon); a == b is tested first so infinities compare.
inline bool Approximately(float a, float b) {
    if (a == b) return true;
    return std::fabs(b - a) < std::fmax(0.000001f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// floor, not truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding that would leave the range; length must not be zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a cycle of twice the length: PingPong(5, 3) is 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) { t = Repeat(t, length * 2.0f); return length - std::fabs(t - length); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target when within reach, so repeated calls settle. A negative maxDelta
    // moves away from it.
    return std::fabs(target - cur) <= maxDelta ? target : cur + Sign(target - cur) * maxDelta;
}
inline float DeltaAngle(float cur, float target) {
    // Takes the short way round, in (-180, 180]: 350 to 10 is 20, while 10 to 350 wraps to 340,
    // then -20.
    float d = Repeat(target - cur, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t^2 - 2t^3 is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float v) { return int(std::nearbyint(v)); }
inline int FloorToInt(float v) { return int(std::floor(v)); }
inline int CeilToInt(float v) { return int(std::ceil(v)); }
} // namespace Mathf

namespace math {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

inline float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector2& v) { return std::sqrt(glm::dot(v, v)); }
/// A vector too short to have a direction normalises to zero rather than NaN.
inline Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
inline Vector2 Normalized(const Vector2& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector2(0);
}
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline Vector3 Project(const Vector3& v, const Vector3& onto) {
    float d = Dot(onto, onto);
    // Epsilon is the smallest positive float, so only a squared length of exactly zero takes the
    // first branch.
    return d < Mathf::Epsilon ? Vector3(0) : onto * (Dot(v, onto) / d);
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - Project(v, normal); }
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    // The m > 0 test keeps a zero vector from a division by its own length when maxLength is
    // negative.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}
inline Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = Magnitude(d);
    // The zero test matters when maxDelta is negative, where the first test alone would let 0 / 0
    // through.
    return (m <= maxDelta || m == 0.0f) ? target : cur + d / m * maxDelta;
}
/// Unsigned angle in degrees between two directions.
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float Angle(const Vector2& from, const Vector2& to);

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Euler angles in degrees (z, then x, then y), each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
inline float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which must read as 0.
    return d >= 360.0f ? 0.0f : d;
}

Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
// w = 1 lets the translation apply; the resulting w is dropped, with no perspective divide.
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
// w = 0 leaves the translation out, as suits directions and offsets.
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }
} // namespace math

} // namespace engine
