#pragma once
/// The older particle emitter some effect templates still carry: while `emit` is set it emits a
/// rate drawn between `minEmission` and `maxEmission` per second, each particle living between
/// `minEnergy` and `maxEnergy` seconds and moving at a constant velocity. Simulated on the CPU in
/// game time; its live particles are kept in world space for the renderer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/effects/Particle.h"

namespace engine {

class ParticleEmitter : public Component {
public:
    bool emit = true;
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3, maxEnergy = 3;       // lifetime, seconds
    float minEmission = 50, maxEmission = 50; // particles per second
    Vector3 worldVelocity{0};                 // in world axes
    Vector3 localVelocity{0};                 // in the object's axes
    Vector3 rndVelocity{0};                   // each axis drawn in [-v, v]
    Color color = Color::White();

    /// A burst of a count drawn between `minEmission` and `maxEmission`.
    void Emit();
    void Emit(int count);
    void ClearParticles() { m_particles.clear(); }
    int GetParticleCount() const { return int(m_particles.size()); }
    const std::vector<Particle>& GetParticles() const { return m_particles; }

    void Awake() override;
    void Update() override;

private:
    void EmitOne();

    std::vector<Particle> m_particles;
    RandomSource m_random;
    float m_emitDebt = 0;
};

} // namespace engine
