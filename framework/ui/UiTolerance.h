#pragma once
/// The toolkit's float rules, shared by every class of it: two floats are approximately equal by
/// the engine's rule; vectors, and boxes through their centres and extents, are equal when their
/// squared distance is below 1e-10; whole numbers are rounded to the nearest, halves to the even
/// neighbour; and a float becomes an int only when it fits.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace Vellora {

inline constexpr float kVectorTolerance = 1e-10f;

inline bool Approximately(float a, float b) { return engine::Mathf::Approximately(a, b); }

inline bool VectorsEqual(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d) < kVectorTolerance;
}

inline bool VectorsEqual(const engine::Vector2& a, const engine::Vector2& b) {
    const engine::Vector2 d = a - b;
    return glm::dot(d, d) < kVectorTolerance;
}

inline bool BoxesEqual(const engine::Bounds& a, const engine::Bounds& b) {
    return VectorsEqual(a.center, b.center) && VectorsEqual(a.extents, b.extents);
}

/// Nearest whole value, halves to the even one (the default rounding mode, which nothing changes).
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

/// A whole value as an int; none when it is not finite or out of the int's range.
inline std::optional<std::int32_t> ToInt(double whole) {
    if (!std::isfinite(whole) || whole < double(std::numeric_limits<std::int32_t>::min()) ||
        whole > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(whole);
}

/// A rectangle's corners as a box of depth 0 at `z`.
inline engine::Bounds BoxOfRect(const engine::Rect& r, float z) {
    const engine::Vector2 c = r.center();
    return engine::Bounds({c.x, c.y, z}, {r.width, r.height, 0.0f});
}

/// A box's x and y as a rectangle (minimum corner, size).
inline engine::Rect RectOfBox(const engine::Bounds& b) {
    const engine::Vector3 mn = b.min(), size = b.size();
    return engine::Rect(mn.x, mn.y, size.x, size.y);
}

} // namespace Vellora
