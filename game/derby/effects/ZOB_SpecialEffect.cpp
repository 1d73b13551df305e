/*
 * Runs one effect's life from spawn to despawn. Spawning switches the object on and starts a
 * coroutine that ticks once per frame, and each tick advances the timers, lets a subclass move the
 * object and drives the blinking. The coroutine and Despawn share the alive flag: clearing it ends
 * the loop, and it also makes a second Despawn do nothing. The parts must be found before the
 * first spawn, because spin and particle clean-up silently skip whatever was not found.
 */
#include "game/derby/effects/ZOB_SpecialEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"

namespace game {

void ZOB_SpecialEffect::Awake() {
    _Renderer = GetComponentInChildren<engine::Renderer>(true);
    if (!_Renderer) engine::LogError("ERROR: (" + GetName() + ") couldn't find its Renderer component", this);
}

void ZOB_SpecialEffect::Start() {
    FindParts();
    // A copy made outside the pool waits inactive like the pooled ones; a live effect stays on.
    if (!isAlive) GetGameObject().SetActive(false);
}

void ZOB_SpecialEffect::FindParts() {
    // Both PrepareCopy and Start come through here, so the flag keeps the lookup to one run per
    // copy.
    if (m_partsFound) return;
    m_partsFound = true;
    rotatingMovement = GetComponent<ZOB_RotatingMovement>();
    std::vector<engine::ParticleSystem*> systems;
    GetGameObject().GetComponentsInChildren(systems, true);
    myParticleSystems.assign(systems.begin(), systems.end());
}

void ZOB_SpecialEffect::PrepareCopy() {
    FindParts();
    GetGameObject().SetActive(false);
}

void ZOB_SpecialEffect::Spawn() {
    Spawn(originalParticleWorldVelocity, originalParticleLocalVelocity, originalParticleRandomVelocity);
}

void ZOB_SpecialEffect::Spawn(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&) {
    GetGameObject().SetActive(true);
    // Must be set before Life starts, since both of its loops test the flag, and before Start
    // runs, which would otherwise switch the object off.
    isAlive = true;
    ++m_spawnCount;
    for (const auto& emitter : myParticleEmitters) {
        if (!emitter) continue;
        if (isOneShot) emitter->Emit(numSubEffects);
        else emitter->Play();
    }
    lifeTimeTimer = 0;
    // For an endless effect this begins at zero or below and keeps falling, so it only means
    // something for a timed one.
    lifeTimeRemaining = maxLife;
    StartCoroutine(Life());
    if (rotatingMovement) rotatingMovement->SetSpin(true);
}

void ZOB_SpecialEffect::Despawn() {
    if (!isAlive) return;
    // Cleared before anything is raised, so a DespawnEffect handler that calls Despawn again
    // returns at once.
    isAlive = false;
    for (const auto& emitter : myParticleEmitters)
        if (emitter) emitter->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    for (const auto& system : myParticleSystems) {
        if (!system) continue;
        system->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
        system->Clear(false);
    }
    if (rotatingMovement) rotatingMovement->spin = false;
    OnDespawnEffect();
    // The life may end in the dark phase of a blink; without this the next spawn of the copy would
    // start invisible.
    if (blink && _Renderer) _Renderer->SetEnabled(true);
    GetGameObject().SetActive(false);
}

void ZOB_SpecialEffect::OnDespawnEffect() {
    if (DespawnEffect.HasHandlers()) DespawnEffect.Raise(&GetGameObject());
}

engine::Routine ZOB_SpecialEffect::Life() {
    // Timed or endless is decided now, from the life span the effect has at its spawn; a timed
    // life still reads `maxLife` at every frame.
    if (maxLife > 0) {
        blinksCount = 0;
        if (numBlinks > 0) {
            // With blinkTotalTime 1 and numBlinks 4 a blink starts every 0.25 s; a blinkOffTime of
            // 0.3 would then be reported, though the effect still runs.
            timePerBlink = blinkTotalTime / numBlinks;
            if (timePerBlink < blinkOffTime)
                engine::LogError("ERROR: (" + GetName() +
                                     ") blinkOffTime is too high for the number of blink in the blinkTotalTime",
                                 this);
        }
        while (lifeTimeTimer < maxLife && isAlive) {
            LifePerTick();
            co_await engine::WaitForNextFrame();
        }
        // Does nothing if the loop ended because the effect was already despawned.
        Despawn();
    } else {
        while (isAlive) {
            LifePerTick();
            co_await engine::WaitForNextFrame();
        }
    }
}

void ZOB_SpecialEffect::LifePerTick() {
    const float dt = engine::Time::DeltaTime();
    lifeTimeTimer += dt;
    lifeTimeRemaining -= dt;
    Move();
    // Without blinks there is nothing to share the blinking phase among.
    if (!BlinkActive()) return;
    // With maxLife 2, blinkTotalTime 1 and 4 blinks, the renderer goes off just after 1.0, 1.25,
    // 1.5 and 1.75 s. A blinkOffTime of 0.1 brings it back about 0.1 s after each.
    if (lifeTimeTimer > maxLife - blinkTotalTime + float(blinksCount) * timePerBlink) {
        if (_Renderer) _Renderer->SetEnabled(false);
        blinkComplete = false;
        ++blinksCount;
        blinkTime = lifeTimeTimer + blinkOffTime;
    } else if (lifeTimeTimer > blinkTime && !blinkComplete) {
        if (_Renderer) _Renderer->SetEnabled(true);
        blinkComplete = true;
    }
}

} // namespace game
