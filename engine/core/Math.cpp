/*
 * Builds, compares and decomposes rotations, and measures angles. Degrees come in and go out, with
 * radians used only around the GLM and trigonometric calls. Vectors too short to have a direction
 * give a zero angle or the identity rotation, which for the rotations relies on Normalized
 * returning exact zero. Euler and EulerAngles must keep the same order of turns, or the angles
 * read back would not rebuild the rotation.
 */
#include "engine/core/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::math {

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos gives NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Negative when the turn runs against the axis: Right to Up about Forward is 90, Up to Right
    // is -90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

float Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Vector3(0)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(const Vector3& d) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward);
}

Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // column-major: m[col][row]
    // For qy * qx * qz this entry is -sin x; the pairs read in the first branch share a factor cos
    // x, which atan2 cancels.
    float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.999999f) {
        x = std::asin(Mathf::Clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put the whole turn on y
        x = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {NormalizeDegrees(x * Mathf::Rad2Deg), NormalizeDegrees(y * Mathf::Rad2Deg),
            NormalizeDegrees(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return Identity();
    Vector3 x = Normalized(Cross(up, z));
    // `up` is zero or parallel to `forward`, so another helper axis is taken, one not nearly
    // parallel to z.
    if (x == Vector3(0)) x = Normalized(Cross(std::fabs(z.y) < 0.9f ? Up : Right, z));
    Vector3 y = Cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vector3(0) || b == Vector3(0)) return Identity();
    return glm::rotation(a, b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return glm::slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    // Points are scaled first, then rotated, then moved.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t) * glm::mat4_cast(r);
    return glm::scale(m, s);
}

} // namespace engine::math
