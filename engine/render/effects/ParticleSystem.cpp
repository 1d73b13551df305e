/*
 * Runs an emission clock beside a list of live particles. Play, Stop and Clear apply to the
 * systems Targets returns, while Update advances the particles, moves the clock, emits what the
 * rate owes and then checks for the end. Two flags separate the phases: m_emitting drops when a
 * single cycle is over, m_playing only once the last particle has gone as well.
 */
#include "engine/render/effects/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> out;
    GetGameObject().GetComponentsInChildren(out, true);
    return out;
}

void ParticleSystem::Awake() { m_random.Seed(std::uint32_t(GetWorld().GetRandom().Range(0, INT_MAX))); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false); // each child system plays on its own activation
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) {
        // A system that has finished its cycle but still has live particles passes this test and
        // starts a new cycle, keeping them.
        if (s->m_playing && s->m_emitting) continue;
        s->m_playing = true;
        s->m_emitting = true;
        s->m_time = 0;
        s->m_emitDebt = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* s : Targets(withChildren)) {
        // Particles left alive still move after this, because Update returns early only when the
        // list is empty too.
        s->m_playing = false;
        s->m_emitting = false;
        s->m_time = 0;
        s->m_emitDebt = 0;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->m_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) s->m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    WARN_FAIL_IF(count < 0, "WARNING: (ParticleSystem) (" + GetName() + ") cannot emit " + std::to_string(count) +
                                " particles");
    // The cap is tested before each particle, so a burst is cut short: with 990 alive and a
    // maximum of 1000, Emit(50) adds 10.
    for (int i = 0; i < count && int(m_particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Uniform over the spherical cap of the cone.
    const float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Drawing the cosine evenly, rather than the angle, gives equal areas equal chances and avoids
    // crowding at the axis. An angle of 0 leaves only the axis itself; 180 covers the whole
    // sphere.
    const float cosTheta = m_random.Range(cosMax, 1.0f);
    // The max keeps a rounding error just below zero from turning the root into NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = m_random.Range(0.0f, 2.0f * Mathf::PI);
    const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};

    const Transform& t = GetTransform();
    Particle p;
    p.position = t.GetPosition();
    p.velocity = t.GetRotation() * local * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.startLifetime = p.remainingLifetime = startLifetime;
    m_particles.push_back(p);
}

void ParticleSystem::Update() {
    if (!m_playing && m_particles.empty()) return;
    const float dt = Time::DeltaTime();
    AdvanceParticles(m_particles, dt, kGravity * gravityModifier);

    if (m_emitting && dt > 0.0f) {
        float emitTime = dt;
        m_time += dt;
        if (!loop && m_time >= duration) {
            // With duration 5, a clock going from 4.98 to 5.03 in a 0.05 s frame emits for 0.02 s
            // only.
            emitTime = std::max(0.0f, dt - (m_time - duration)); // only the part inside the cycle
            m_time = duration;
            m_emitting = false;
        } else if (loop && duration > 0.0f) {
            // Keeps the overshoot, so 5.03 becomes 0.03 and cycles do not drift; the duration test
            // above avoids fmod by zero, which is NaN.
            m_time = std::fmod(m_time, duration);
        }
        m_emitDebt += std::max(0.0f, emissionRate) * emitTime;
        const int n = int(m_emitDebt);
        // The whole count is paid off even when the cap stops the loop, so dropped particles are
        // not emitted later.
        m_emitDebt -= float(n);
        for (int i = 0; i < n && int(m_particles.size()) < maxParticles; ++i) EmitOne();
    }
    // Tested after emission, so particles born in the final frame keep the system playing.
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

} // namespace engine
