/*
 * Trims the trail from its old end, then extends it at the object's current position.
 */
#include "engine/render/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = GetWorld().GetTime().time;
    // Points are stored in the order laid, so the first one still young enough ends the expired
    // run.
    auto expired = std::find_if(m_points.begin(), m_points.end(),
                                [&](const TrailPoint& p) { return now - p.time < double(time); });
    m_points.erase(m_points.begin(), expired);

    const Vector3 here = GetTransform().GetPosition();
    // The empty test must come first, since back() needs an element.
    if (m_points.empty() || math::Distance(m_points.back().position, here) >= minVertexDistance)
        m_points.push_back({here, now});
}

} // namespace engine
