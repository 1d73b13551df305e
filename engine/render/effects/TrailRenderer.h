#pragma once
/// The state of a trail left behind a moving object: the points it has laid, each kept for
/// `time` seconds of game time, with the width and colour running from the newest point to the
/// oldest. The renderer draws the points; this component only records them, after the frame's
/// movement (late update). Disabled, it lays no points.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct TrailPoint {
    Vector3 position; // world space
    double time;      // game time it was laid
};

class TrailRenderer : public Behaviour {
public:
    float time = 5; // seconds a point lasts
    float startWidth = 1; // at the newest point
    float endWidth = 0;   // at the oldest
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    /// A new point is laid once the object is this far from the last one.
    float minVertexDistance = 0.1f;

    /// Forgets every point (a teleported object must not draw a streak).
    void Clear() { m_points.clear(); }
    /// Oldest first.
    const std::vector<TrailPoint>& GetPoints() const { return m_points; }
    int GetPositionCount() const { return int(m_points.size()); }
    /// `t` runs from 0 at the newest point to 1 at the oldest.
    float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

    void LateUpdate() override;

private:
    std::vector<TrailPoint> m_points;
};

} // namespace engine
