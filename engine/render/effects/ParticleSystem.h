#pragma once
/// A particle system simulated on the CPU in game (scaled) time: it emits at a steady rate while
/// it plays, for `duration` seconds or round and round when looping, and keeps its live
/// particles in world space for the renderer to draw. Playing and stopping may take the systems
/// on child objects along. Each system draws from its own random source, seeded from the
/// world's when it wakes, so one system's particles do not change another's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/effects/Particle.h"

namespace engine {

enum class ParticleStopBehavior : std::uint8_t {
    StopEmitting,         // live particles finish their lives
    StopEmittingAndClear, // live particles go at once
};

class ParticleSystem : public Component {
public:
    /// The gravity a modifier of 1 gives (the physics default).
    static constexpr Vector3 kGravity{0, -9.81f, 0};

    bool playOnAwake = true; // plays whenever its object becomes active
    bool loop = true;
    float duration = 5;      // seconds of emission per cycle
    float startLifetime = 5; // seconds
    float startSpeed = 5;    // units per second
    float startSize = 1;
    Color startColor = Color::White();
    float emissionRate = 10; // particles per second while emitting
    int maxParticles = 1000; // emission beyond this many live particles is dropped
    float gravityModifier = 0;
    /// Particles leave within a cone about the object's forward axis: degrees off the axis.
    float shapeAngle = 25;

    /// Starts emitting from the beginning of a cycle; a system already playing carries on.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Removes the live particles; playing systems go on emitting.
    void Clear(bool withChildren = true);

    /// From Play until Stop, or until a non-looping system's cycle is over and its last particle gone.
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    /// Seconds into the current cycle.
    float GetTime() const { return m_time; }
    const std::vector<Particle>& GetParticles() const { return m_particles; }
    int GetParticleCount() const { return int(m_particles.size()); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void EmitOne();

    std::vector<Particle> m_particles;
    RandomSource m_random;
    float m_time = 0;
    float m_emitDebt = 0; // fraction of a particle owed by the rate
    bool m_playing = false;
    bool m_emitting = false;
};

} // namespace engine
