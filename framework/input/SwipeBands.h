#pragma once
/// The swipe rules both swipe recognisers share: the angle from the current position back to the
/// start (right about +-pi, left 0, up -pi/2, down +pi/2), the finger's speed, a tolerance that
/// widens with speed, and the four direction bands (bounds included).
#include <algorithm>
#include <cmath>
#include "engine/core/Math.h"
#include "framework/input/GestureTouchState.h"

namespace Vellora {

struct SwipeTolerance {
    float minTolerance;
    float toleranceRange;
    float maxTolerance;
    float speedRange;
};

namespace swipe {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;

inline float AngleOf(const GestureTouchState& t) {
    return std::atan2(t.startPosition.y - t.position.y, t.startPosition.x - t.position.x);
}
/// Pixels per second, clamped to the range; a frame time of 0 has no measurable speed.
inline float SpeedOf(const GestureTouchState& t, float speedRange) {
    if (!(t.deltaTime > 0)) return 0;
    return std::clamp(glm::length(t.deltaPosition) / t.deltaTime, 0.0f, speedRange);
}
inline float ToleranceFor(float speed, const SwipeTolerance& c) {
    return c.minTolerance + c.toleranceRange * speed / c.speedRange;
}
inline bool InRight(float a, float tol) { return a <= -(kPi - tol) || a >= kPi - tol; }
inline bool InLeft(float a, float tol) { return -tol <= a && a <= tol; }
inline bool InUp(float a, float tol) { return -(kHalfPi + tol) <= a && a <= -(kHalfPi - tol); }
inline bool InDown(float a, float tol) { return kHalfPi - tol <= a && a <= kHalfPi + tol; }

} // namespace swipe
} // namespace Vellora
