#pragma once
/// One live particle, as the particle components keep them for the renderer to draw: a
/// world-space point sprite that moves, and dies when its lifetime runs out.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position{0}; // world space
    Vector3 velocity{0}; // units per second
    float size = 1;
    Color color = Color::White();
    float startLifetime = 1;     // seconds it was given
    float remainingLifetime = 1; // seconds left; it dies at 0

    /// 0 when born, 1 when it dies (for fades the renderer may apply).
    float Age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

/// Ages every particle by `dt`, drops the dead (keeping the order of the rest) and moves the
/// survivors under a constant acceleration.
void AdvanceParticles(std::vector<Particle>& particles, float dt, const Vector3& acceleration);

} // namespace engine
