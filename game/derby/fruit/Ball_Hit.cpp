/*
 * Carries a batted fruit from spawn to its return to the pool. FixedUpdate watches for a foul, a
 * rest or an overlong flight, and each of these starts the same stop routine, which raises the
 * three events in a fixed order and then despawns the fruit. Contacts change drag, trail, ice and
 * aura on the way but do not end the flight themselves. A skip only sets a flag and freezes the
 * body; the waits poll that flag. Since copies are reused, Spawn and Despawn have to undo whatever
 * a flight changed, and the stop routine compares spawn counts to notice a reuse.
 */
#include "game/derby/fruit/Ball_Hit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/fruit/HighestPoint.h"

namespace game {

namespace {
constexpr const char* kTargetTag = "HRD_BonusPointTarget";
constexpr const char* kGroundTag = "Ground";
// OnTriggerEnter compares these names in full, clone suffix included, so renaming either template
// also means changing them here.
constexpr const char* kScoreBalloon = "pScoreCollectible(Clone)";
constexpr const char* kPowerUpCan = "pConsumableCollectible(Clone)";
constexpr float kTargetDrag = 0.5f;
constexpr float kGroundDrag = 1.5f;
} // namespace

void Ball_Hit::ResetStatics() {
    // A leftover in either static would make the next Spawn take the finish-the-animation path
    // instead of playing the scream.
    _currentSoundRef.reset();
    _currentAnimation.clear();
}

// ---- wake, spawn, despawn --------------------------------------------------------------------

void Ball_Hit::Awake() {
    ZOB_SpecialEffect::Awake();
    _rigidBody = GetComponent<engine::Rigidbody>();
    _renderer = GetComponent<engine::Renderer>();
    _packedSprite = GetComponent<engine::PackedSprite>();
    _trailRenderer = GetComponentInChildren<engine::TrailRenderer>(true);
    _consumableRotatingMovement = GetComponentInChildren<ZOB_RotatingMovement>(true);
    // Taken once from the template's body: Spawn puts both drags back after contacts have changed
    // them, and ResetMass returns to this mass.
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        originalMass = body->GetMass();
        originalAngularDrag = body->GetAngularDrag();
        originalDrag = body->GetDrag();
    }
    originalScale = GetTransform().GetLocalScale();
    if (engine::Transform* aura = GetTransform().Find(kConsumableEffectName)) {
        _consumableEffect = aura->GetGameObject().GetComponent<engine::PackedSprite>();
        _consumableEffectRenderer = aura->GetGameObject().GetComponent<engine::Renderer>();
        if (_consumableEffect) HideConsumableEffect();
    } else {
        engine::LogError("ERROR: (" + GetName() + ") unable to find ConsumableEffect", this);
    }
    // The stop routine ends the fruit; a timed life would take it away mid-flight, unheard.
    if (maxLife > 0) {
        engine::LogWarning("WARNING: (" + GetName() + ") a batted fruit lives until it stops; its maxLife of " +
                               std::to_string(maxLife) + " s is ignored",
                           this);
        // Zero sends Life down its endless branch, which leaves the ending to Despawn.
        maxLife = 0;
    }
}

void Ball_Hit::Spawn() {
    ZOB_SpecialEffect::Spawn();
    isSkippingHitEnd = false;
    // Drops a subscription still held from an earlier spawn. Overwriting its token would leave a
    // handler that could no longer be removed.
    LeaveSkip();
    m_skipToken = HRD_Manager_HomeRunDerby::SkipPressed.Subscribe([this] { SkipPressed(); });
    m_skipJoined = true;
    isActive = true;
    isBallStopped = false;
    flightTime = 0;
    pausingForAnims = false; // a hold that outlived the last flight does not reach this one
    engine::Rigidbody* body = _rigidBody.Get();
    // Keeps the flight in the x-y plane with spin about z only, and also lifts the full freeze
    // that Stop leaves behind.
    if (body) body->SetConstraints(engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY);
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->Clear(); // the copy comes from its parking place: no streak from there
        trail->SetEnabled(true);
    }
    ballStatus = BALLSTATUS::NORMAL;
    isSliced = false;
    const engine::Vector3 at = GetTransform().GetPosition();
    // Sets the foul line and the first rest test together. A spawn at x = 5 puts the line at 4.9,
    // and a fruit that has not moved by its first fixed step still measures 0.1, well over
    // kRestDistance, so it is not taken as stopped before it is launched.
    previousLocation = spawnLocation = at - engine::Vector3(0.1f, 0, 0);
    maxHeight = at.y;
    maxHeightTime = 0;
    if (body) {
        body->SetKinematic(false);
        body->SetAngularDrag(originalAngularDrag);
        body->SetDrag(originalDrag);
        body->SetUseGravity(true);
    }

    const std::shared_ptr<Fruit> fruit = HRD_Manager_HomeRunDerby::SelectedFruit;
    if (!fruit) return;
    // Either half of the handed-over pair is enough to let the pitched fruit's line finish first;
    // the scream is played only when nothing was handed over.
    if (_currentSoundRef || !_currentAnimation.empty()) {
        StartCoroutine(FinishCurrentAnimation());
    } else if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) {
        derby->PlaySpriteAudio(_packedSprite.Get(), "Scream", fruit->Sound("Scream"));
    }
}

void Ball_Hit::Despawn() {
    // Tested here as well as in the base, because the sound and animation cleared below are shared
    // by every batted fruit: a call on a parked copy must not wipe the pair of the one in flight.
    if (!IsAlive()) return;
    isSliced = false;
    isActive = false;
    ballStatus = BALLSTATUS::NORMAL;
    isBallStopped = true;
    _currentSoundRef.reset();
    _currentAnimation.clear();
    Show();
    if (engine::PackedSprite* sprite = _packedSprite.Get()) sprite->StopAnim();
    HideConsumableEffect();
    GetTransform().SetLocalScale(originalScale);
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
    hasCollided = false;
    LeaveSkip();
    // Comes last, as it raises DespawnEffect and deactivates the object; by then the fruit is
    // already reset for whoever takes the copy next.
    ZOB_SpecialEffect::Despawn();
}

void Ball_Hit::OnDestroy() { LeaveSkip(); } // the event is static: it outlives the scene

void Ball_Hit::LeaveSkip() {
    // The flag makes repeated calls harmless, which matters because Spawn, Despawn and OnDestroy
    // all come through here.
    if (m_skipJoined) HRD_Manager_HomeRunDerby::SkipPressed.Unsubscribe(m_skipToken);
    m_skipJoined = false;
}

// ---- what targets call ---------------------------------------------------------------------------

float Ball_Hit::GetMass() const { return _rigidBody ? _rigidBody->GetMass() : 0.0f; }

void Ball_Hit::SetDebugMass(float mass) {
    if (engine::Rigidbody* body = _rigidBody.Get()) body->SetMass(mass);
}

void Ball_Hit::ResetMass() { SetDebugMass(originalMass); }

// Does not end the flight directly. The frozen fruit stops moving, so a following FixedUpdate
// finds it at rest and starts the stop routine, unless a target is holding it. The freeze lasts
// until the next Spawn sets the constraints again.
void Ball_Hit::Stop() {
    engine::Rigidbody* body = _rigidBody.Get();
    if (!body) return;
    body->SetUseGravity(false);
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
    body->SetConstraints(engine::kFreezeAll);
}

void Ball_Hit::Hide() {
    // The disabled renderer is also a signal: AfterHitFruitTalking takes it to mean the fruit was
    // swallowed and stays silent.
    if (engine::Renderer* r = _renderer.Get()) r->SetEnabled(false);
}

void Ball_Hit::Show() {
    if (engine::Renderer* r = _renderer.Get()) r->SetEnabled(true);
}

void Ball_Hit::ShowConsumableEffect(const std::string& consumableAnimation) {
    engine::PackedSprite* aura = _consumableEffect.Get();
    if (!aura || !aura->HasAnimation(consumableAnimation)) {
        engine::LogWarning("WARNING: (" + GetName() + ") requesting animation, " + consumableAnimation +
                               ", that doesn't exist",
                           this);
        // Leaves before the renderer is touched, so an unknown name changes nothing on screen.
        return;
    }
    if (engine::Renderer* r = _consumableEffectRenderer.Get()) r->SetEnabled(true);
    aura->PlayAnim(consumableAnimation);
    if (ZOB_RotatingMovement* spin = _consumableRotatingMovement.Get()) spin->SetSpin(true);
}

void Ball_Hit::HideConsumableEffect() {
    if (engine::PackedSprite* aura = _consumableEffect.Get(); aura && aura->IsAnimating()) aura->StopAnim();
    if (engine::Renderer* r = _consumableEffectRenderer.Get()) r->SetEnabled(false);
    if (ZOB_RotatingMovement* spin = _consumableRotatingMovement.Get()) spin->SetSpin(false);
}

void Ball_Hit::SkipPressed() {
    // Serves both phases: waits already running see the flag and fall through, while a fruit still
    // flying is brought to rest by Stop and then passes through its stop routine without the timed
    // waits.
    isSkippingHitEnd = true;
    Stop();
}

void Ball_Hit::OnHitBallDelayAfterStop() {
    if (HitBallDelayAfterStop.HasHandlers()) HitBallDelayAfterStop.Raise(&GetGameObject());
}

void Ball_Hit::OnHitBallFinalDistance() {
    if (HitBallFinalDistance.HasHandlers()) HitBallFinalDistance.Raise(&GetGameObject());
}

void Ball_Hit::OnHitBallStopped() {
    if (HitBallStopped.HasHandlers()) HitBallStopped.Raise(&GetGameObject());
}

// ---- flight ---------------------------------------------------------------------------------------

void Ball_Hit::LifePerTick() {
    // The base goes first because it advances lifeTimeTimer, which is then recorded as the time of
    // the highest point.
    ZOB_SpecialEffect::LifePerTick();
    HighestPoint::Record(GetTransform().GetPosition(), lifeTimeTimer, maxHeight, maxHeightTime, distanceAtMaxHeight);
}

void Ball_Hit::FixedUpdate() {
    if (!isActive) return;
    const engine::Vector3 at = GetTransform().GetPosition();
    // Tested before rest and flight time, so a fruit behind the line counts as a foul however its
    // flight would have ended.
    if (at.x < spawnLocation.x) {
        HRD_Manager_HomeRunDerby::IsFoulBall = true;
        StartStopRoutine(); // the fruit flies on under physics
        return;
    }
    // Time held by a target is not counted. With a limit of 20 and a fixed step of 0.02 s, the
    // fruit is taken as at rest after about 1000 unheld steps.
    if (maxFlightTime > 0 && !pausingForAnims) {
        flightTime += engine::Time::FixedDeltaTime();
        if (flightTime > maxFlightTime) {
            engine::LogWarning("WARNING: (" + GetName() + ") still in flight after " + std::to_string(maxFlightTime) +
                                   " s; it is taken as at rest",
                               this);
            StartStopRoutine();
            return;
        }
    }
    deltaLocation = at - previousLocation;
    magDeltaLocation = engine::math::Magnitude(deltaLocation);
    // The distance is per fixed step, not per second: at a step of 0.02 s, 0.001 equals a speed of
    // 0.05 units per second. The previous position is updated during a hold too, so the first test
    // after it measures one step only.
    if (double(magDeltaLocation) > kRestDistance || isBallStopped || pausingForAnims) {
        previousLocation = at;
        return;
    }
    StartStopRoutine();
}

void Ball_Hit::StartStopRoutine() { StartCoroutine(DelayAfterBallStop()); }

engine::Routine Ball_Hit::DelayAfterBallStop() {
    // The routine may run under a target's object: it checks after every wait that its fruit is
    // still the one out (not gone, not back in the pool, not spawned anew).
    const engine::Ref<Ball_Hit> self(this);
    const std::uint64_t spawn = SpawnCount();
    // A copy that was despawned and spawned again is alive too, so the count decides: a routine
    // begun at spawn 3 ends when it finds 4.
    auto gone = [&self, spawn] { return !self || !self->IsAlive() || self->SpawnCount() != spawn; };

    float timer = 0;
    // Stops the per-step tests, so FixedUpdate cannot start a second stop routine for this flight.
    isActive = false;
    isBallStopped = true;
    OnHitBallDelayAfterStop();
    // Handlers run inside the raise and may despawn the fruit, so the check follows each event as
    // well as each wait.
    if (gone()) co_return;
    if (!isSkippingHitEnd) {
        const engine::Coroutine talk = StartCoroutine(AfterHitFruitTalking());
        co_await talk;
        if (gone()) co_return;
    }
    // One timer spans both waits and starts only after the talk. With delayAfterBallStops at 3.25,
    // the final distance comes at 1 s and the stopped event 2.25 s later; a delay of 1 or less
    // adds no second wait. A skip leaves both loops, but the events are still raised in the same
    // order.
    while (timer < 1 && !isSkippingHitEnd) {
        co_await engine::WaitForEndOfFrame();
        if (gone()) co_return;
        timer += engine::Time::DeltaTime();
    }
    OnHitBallFinalDistance();
    if (gone()) co_return;
    while (timer < delayAfterBallStops && !isSkippingHitEnd) {
        co_await engine::WaitForEndOfFrame();
        if (gone()) co_return;
        timer += engine::Time::DeltaTime();
    }
    OnHitBallStopped();
    if (gone()) co_return;
    // Depends on the pop-up alone; the skip flag is not read here.
    while (HRD_Manager_HomeRunDerby::PopupShowing) {
        co_await engine::WaitForEndOfFrame();
        if (gone()) co_return;
    }
    Despawn();
}

engine::Routine Ball_Hit::AfterHitFruitTalking() {
    const engine::Renderer* renderer = _renderer.Get();
    if (!renderer || !renderer->IsEnabled()) co_return; // swallowed
    const bool inFront = GetTransform().GetPosition().x > spawnLocation.x;
    if (!inFront || HasStatus(ballStatus, BALLSTATUS::SLICED) || HasStatus(ballStatus, BALLSTATUS::ELECTROCUTED))
        co_return;
    const bool burned = HasStatus(ballStatus, BALLSTATUS::BURNED);
    // Burned alone stays silent; it only picks the variant for a bruised fruit. A status of 7
    // (NORMAL 1, BRUISED 2, BURNED 4) plays "BurnedBruisedTalking" and ends on "BurnedBruised".
    if (!HasStatus(ballStatus, BALLSTATUS::BRUISED)) co_return;
    const char* talking = burned ? "BurnedBruisedTalking" : "TalkingBruised";
    const char* pose = burned ? "BurnedBruised" : "Bruised";

    const std::shared_ptr<Fruit> fruit = HRD_Manager_HomeRunDerby::SelectedFruit;
    const std::string line = fruit ? fruit->Sound("Survived") : std::string();
    const std::optional<Vellora::Vell_SoundReference> ref =
        line.empty() ? std::nullopt : Vellora::Vell_SoundManager::PlayAudioClip(line);
    engine::PackedSprite* sprite = _packedSprite.Get();
    if (ref) {
        if (sprite && sprite->IsAnimating()) sprite->StopAnim();
        if (sprite) sprite->PlayAnim(talking);
        float timer = 0;
        while (timer < ref->length() && !isSkippingHitEnd) {
            co_await engine::WaitForEndOfFrame();
            timer += engine::Time::DeltaTime();
        }
        // A skip leaves the loop before the clip is over, so the voice has to be cut off
        // explicitly.
        if (isSkippingHitEnd) Vellora::Vell_SoundManager::Stop(line);
    }
    // Reached without a clip as well, so a bruised fruit takes its pose even when it has no line
    // to say.
    if (sprite) {
        sprite->StopAnim();
        sprite->PlayAnim(pose);
    }
}

engine::Routine Ball_Hit::FinishCurrentAnimation() {
    engine::PackedSprite* sprite = _packedSprite.Get();
    if (sprite && !_currentAnimation.empty()) sprite->PlayAnim(_currentAnimation);
    while (_currentSoundRef && _currentSoundRef->isPlaying()) co_await engine::WaitForEndOfFrame();
    if (sprite) {
        // Read after the wait, because a target may have bruised the fruit while the old line was
        // still playing.
        if (HasStatus(ballStatus, BALLSTATUS::BRUISED)) {
            sprite->PlayAnim("Bruised");
        } else {
            sprite->StopAnim();
            sprite->ClearAnim();
        }
    }
    _currentAnimation.clear();
    _currentSoundRef.reset();
}

// ---- contacts -------------------------------------------------------------------------------------

bool Ball_Hit::BreakIce(bool withSound) {
    engine::Vector3 at = GetTransform().GetPosition();
    at.z -= 0.3f;
    if (ZOB_EffectsManager* pool = ZOB_EffectsManager::instance())
        pool->SpawnEffect(kIceBreakEffect, at, engine::math::Euler(-90, 0, 0));
    if (withSound) Vellora::Vell_SoundManager::PlayAudioClip("SFX IceCrack");
    // Clears one bit and keeps the rest: 33 (NORMAL and FROZEN) becomes 1. This comes before the
    // effect lookup, so the fruit is no longer frozen even when false is returned.
    ballStatus &= ~BALLSTATUS::FROZEN;
    engine::Transform* freeze = GetTransform().Find(kFreezeEffectName);
    ZOB_SpecialEffect* effect = freeze ? freeze->GetGameObject().GetComponentInChildren<ZOB_SpecialEffect>(true) : nullptr;
    if (!effect) return false;
    effect->Despawn();
    return true;
}

void Ball_Hit::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (other && other->CompareTag(kTargetTag)) {
        // From here until the despawn, OnTriggerEnter ignores further triggers.
        hasCollided = true;
        if (engine::Rigidbody* body = _rigidBody.Get()) body->SetDrag(kTargetDrag);
    } else if (other && other->CompareTag(kGroundTag)) {
        // The latest contact decides the drag: a target sets 0.5, the ground then raises it to
        // 1.5, and it stays so until another such contact or the next Spawn.
        if (engine::Rigidbody* body = _rigidBody.Get()) body->SetDrag(kGroundDrag);
        if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetEnabled(false);
    }
    // BreakIce runs only for a frozen fruit with a contact point. If it finds no freeze effect,
    // the handler ends here and the aura stays on.
    if (HasStatus(ballStatus, BALLSTATUS::FROZEN) && collision.ContactCount() > 0 && !BreakIce(true)) return;
    HideConsumableEffect();
}

void Ball_Hit::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& trigger = other.GetGameObject();
    // Score balloons are passed through without breaking the ice or ending the aura.
    if (!trigger.CompareTag(kTargetTag) || trigger.GetName() == kScoreBalloon || hasCollided) return;
    if (HasStatus(ballStatus, BALLSTATUS::FROZEN) && !BreakIce(false)) return;
    // Touching a power-up can leaves the current aura showing.
    if (trigger.GetName() != kPowerUpCan) HideConsumableEffect();
}

} // namespace game
