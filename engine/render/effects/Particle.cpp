/*
 * Steps a list of particles in place, removing the expired before it computes any movement.
 */
#include "engine/render/effects/Particle.h"

namespace engine {

void AdvanceParticles(std::vector<Particle>& particles, float dt, const Vector3& acceleration) {
    if (dt <= 0.0f) return; // paused time changes nothing
    for (Particle& p : particles) p.remainingLifetime -= dt;
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    for (Particle& p : particles) {
        // Velocity changes first: from rest, acceleration -10 and dt 0.1 give velocity -1 and a
        // move of -0.1.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    }
}

} // namespace engine
