/*
 * Small value types for flat areas, boxes in space and rays, with containment and overlap tests. A
 * rectangle is stored as a corner and a size, a box as a centre and half its size, so the box's
 * corners are worked out on each call. Edges count differently: a rectangle leaves out its upper
 * edges, a box includes all its faces.
 */
#pragma once
/// Rectangles, axis-aligned bounds and rays.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

/// x, y is the minimum corner; screen rectangles have y growing upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open: a width of 10 from x = 0 holds 0 but not 10, so a point on an edge shared by two
    // neighbours belongs to one of them.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        // From 2 to 6 on an axis, the half size is 2 and the centre 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // A default box is a point at the origin, so growing it by (5, 5, 5) spans 0 to 5; start from
    // a first point to leave the origin out.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1}; // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
