/*
 * Turns an emission rate into whole particles frame by frame, and also emits bursts on request;
 * both end in EmitOne, which reads the object's transform at that moment. Update advances the
 * existing particles before it emits, so a new one first moves on the next update.
 */
#include "engine/render/effects/ParticleEmitter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void ParticleEmitter::Awake() { m_random.Seed(std::uint32_t(GetWorld().GetRandom().Range(0, INT_MAX))); }

void ParticleEmitter::Emit() {
    const float lo = std::min(minEmission, maxEmission), hi = std::max(minEmission, maxEmission);
    // Here the two bounds act as particle counts, not rates; negative ones are raised to zero
    // before the draw and the result is rounded.
    Emit(int(std::lround(m_random.Range(std::max(0.0f, lo), std::max(0.0f, hi)))));
}

void ParticleEmitter::Emit(int count) {
    WARN_FAIL_IF(count < 0, "WARNING: (ParticleEmitter) (" + GetName() + ") cannot emit " + std::to_string(count) +
                                " particles");
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::EmitOne() {
    const Transform& t = GetTransform();
    const Vector3 rnd{m_random.Range(-rndVelocity.x, rndVelocity.x), m_random.Range(-rndVelocity.y, rndVelocity.y),
                      m_random.Range(-rndVelocity.z, rndVelocity.z)};
    Particle p;
    p.position = t.GetPosition();
    p.velocity = worldVelocity + t.GetRotation() * localVelocity + rnd;
    p.size = m_random.Range(std::min(minSize, maxSize), std::max(minSize, maxSize));
    p.color = color;
    p.startLifetime = p.remainingLifetime = m_random.Range(std::min(minEnergy, maxEnergy), std::max(minEnergy, maxEnergy));
    if (p.startLifetime <= 0.0f) return; // born dead
    m_particles.push_back(p);
}

void ParticleEmitter::Update() {
    const float dt = Time::DeltaTime();
    AdvanceParticles(m_particles, dt, Vector3(0));
    // Tested after the advance, so particles already alive finish their lives while `emit` is off.
    if (!emit || dt <= 0.0f) return;
    const float lo = std::min(minEmission, maxEmission), hi = std::max(minEmission, maxEmission);
    // The fraction is carried between frames: 50 per second over 0.03 s adds 1.5, so one particle
    // is emitted and 0.5 stays owed.
    m_emitDebt += std::max(0.0f, m_random.Range(lo, hi)) * dt;
    const int n = int(m_emitDebt);
    m_emitDebt -= float(n);
    for (int i = 0; i < n; ++i) EmitOne();
}

} // namespace engine
