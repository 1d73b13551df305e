#pragma once
/// Base of every pooled effect (the pitched and batted fruit included). Spawning activates the
/// object, starts its particle emitters, its spin and its life routine; the life routine ends a
/// timed effect after `maxLife` seconds (blinking its renderer during the last `blinkTotalTime`
/// seconds when `blink` is set), while an effect with `maxLife` <= 0 lives until despawned.
/// Despawning stops everything, raises `DespawnEffect` (the pool, joined first, parks the copy and
/// queues it again) and deactivates the object.
///
/// A pooled copy is prepared by the pool as it is made (parts found, object parked inactive), so
/// its own first frame comes only after its first spawn and never switches a live effect off.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"

namespace engine {
class GameObject;
}

namespace game {

class ZOB_EffectsManager;

class ZOB_SpecialEffect : public engine::Behaviour {
public:
    /// Raised with the effect's object when it ends; handlers run in the order they joined.
    engine::Event<engine::GameObject*> DespawnEffect;

    // Set on the template.
    bool isOneShot = false; // a burst of `numSubEffects` from each emitter instead of playing it
    float maxLife = 2;      // seconds; 0 or less: until despawned
    bool blink = false;
    float blinkTotalTime = 0;
    float blinkOffTime = 0;
    float numBlinks = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> myParticleEmitters;
    int numSubEffects = 0;
    // Handed by Spawn() to Spawn(world, local, random), which does not read them.
    engine::Vector3 originalParticleWorldVelocity{0};
    engine::Vector3 originalParticleLocalVelocity{0};
    engine::Vector3 originalParticleRandomVelocity{0};

    float MaxLife() const { return maxLife; }
    void SetMaxLife(float seconds) { maxLife = seconds; }
    int SfxIDNum() const { return sfxIDNum; }
    void SetSfxIDNum(int id) { sfxIDNum = id; }
    /// Spawned and not yet despawned. (For an effect this is what alive means; whether the
    /// component itself still exists is what a Ref to it says.)
    bool IsAlive() const { return isAlive; }
    /// Raised by every Spawn(): a holder that kept the count of its spawn can tell its own
    /// appearance from a later reuse of the same copy.
    std::uint64_t SpawnCount() const { return m_spawnCount; }
    float LifeTimeTimer() const { return lifeTimeTimer; }
    float LifeTimeRemaining() const { return lifeTimeRemaining; }
    engine::Renderer* GetRenderer() const { return _Renderer.Get(); }
    ZOB_RotatingMovement* GetRotatingMovement() const { return rotatingMovement.Get(); }
    const std::vector<engine::Ref<engine::ParticleSystem>>& GetParticleSystems() const { return myParticleSystems; }

    virtual void Spawn();
    virtual void Spawn(const engine::Vector3& worldVelocity, const engine::Vector3& localVelocity,
                       const engine::Vector3& randomVelocity);
    /// Nothing when not alive.
    virtual void Despawn();

    void Awake() override;
    void Start() override;

protected:
    virtual engine::Routine Life();
    virtual void LifePerTick();
    /// Called by every tick; a subclass moves its object here.
    virtual void Move() {}
    virtual void OnDespawnEffect();

    float lifeTimeRemaining = 0;
    bool isAlive = false;
    int sfxIDNum = 0;
    float lifeTimeTimer = 0;
    engine::Ref<ZOB_RotatingMovement> rotatingMovement;
    engine::Ref<engine::Renderer> _Renderer;
    float timePerBlink = 0;
    int blinksCount = 0;
    float blinkTime = 0;
    bool blinkComplete = true;
    std::vector<engine::Ref<engine::ParticleSystem>> myParticleSystems;

private:
    friend class ZOB_EffectsManager;
    /// What the first frame would do, done by the pool as it makes the copy: find the spin and
    /// the particle systems, then park the object inactive.
    void PrepareCopy();
    void FindParts();
    bool BlinkActive() const { return blink && numBlinks > 0; }

    bool m_partsFound = false;
    std::uint64_t m_spawnCount = 0;
    std::uint64_t m_poolToken = 0; // the pool's subscription to DespawnEffect (0: none)
};

} // namespace game
