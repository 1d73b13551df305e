#pragma once
/// The batted fruit: a pooled effect copied from "p_Ball_Hit_" + the fruit's name, tagged
/// "HRD_Ball_Hit". The derby manager spawns it where the bat met the pitched fruit, joins its
/// three events and launches it; from then on the fruit governs the end of its own flight. At
/// every fixed step it tests whether it has gone behind its spawn line (a foul) or come to rest,
/// and then runs its stop routine, which raises `HitBallDelayAfterStop`, lets a bruised fruit in
/// front say its "Survived" line, raises `HitBallFinalDistance` 1 s and `HitBallStopped`
/// `delayAfterBallStops` after that line, and returns the fruit to the pool once no pop-up shows.
/// A skip shortens every remaining wait to nothing.
///
/// The field's targets mark what happened to the fruit in `BallStatus`, and those that catch it
/// drive it through the public members: `Stop`, `Hide`, `Show`, `IsActive`, `pausingForAnims`,
/// `DelayAfterBallStop` and the `On...` raisers. A flight that never ends by itself is ended as
/// if at rest after `maxFlightTime` seconds of flight (not counted while a target holds it).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/TrailRenderer.h"
#include "framework/core/Vell_SoundReference.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/fruit/BALLSTATUS.h"

namespace game {

class Ball_Hit : public ZOB_SpecialEffect {
public:
    static constexpr const char* kConsumableEffectName = "ConsumableEffect";
    static constexpr const char* kFreezeEffectName = "p_Effect_Freeze(Clone)";
    static constexpr const char* kIceBreakEffect = "p_Effect_IceBreak";
    /// Moved no further than this in one fixed step: at rest.
    static constexpr double kRestDistance = 0.001;

    /// Each raised with the fruit's object.
    engine::Event<engine::GameObject*> HitBallDelayAfterStop;
    engine::Event<engine::GameObject*> HitBallStopped;
    engine::Event<engine::GameObject*> HitBallFinalDistance;

    // Set on the template.
    float delayAfterBallStops = 3.25f; // from the end of the talk to HitBallStopped
    float maxFlightTime = 20;          // seconds of flight before it counts as at rest; <= 0: none

    /// Written by targets: while set the fruit never counts as stopped (nor its flight as long).
    bool pausingForAnims = false;

    bool HasCollided() const { return hasCollided; }
    BALLSTATUS BallStatus() const { return ballStatus; }
    void SetBallStatus(BALLSTATUS status) { ballStatus = status; }
    bool IsSliced() const { return isSliced; }
    void SetIsSliced(bool sliced) { isSliced = sliced; }
    /// From spawn until the stop routine starts; the per-step tests run only while it holds.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }
    bool IsBallStopped() const { return isBallStopped; }
    bool IsSkippingHitEnd() const { return isSkippingHitEnd; }
    engine::TrailRenderer* TrailRenderer() const { return _trailRenderer.Get(); }
    engine::Rigidbody* Body() const { return _rigidBody.Get(); }
    engine::PackedSprite* Sprite() const { return _packedSprite.Get(); }
    engine::PackedSprite* ConsumableEffect() const { return _consumableEffect.Get(); }
    /// The foul line: the spawn position less 0.1 along x.
    engine::Vector3 SpawnLocation() const { return spawnLocation; }
    float MaxHeight() const { return maxHeight; }
    float MaxHeightTime() const { return maxHeightTime; }
    float DistanceAtMaxHeight() const { return distanceAtMaxHeight; }

    /// The voice line and animation handed over from the pitched fruit at contact: one pair for
    /// every batted fruit, cleared when the fruit has finished them and at its despawn.
    static const std::optional<Vellora::Vell_SoundReference>& CurrentSoundRef() { return _currentSoundRef; }
    static void SetCurrentSoundRef(std::optional<Vellora::Vell_SoundReference> ref) { _currentSoundRef = std::move(ref); }
    static const std::string& CurrentAnimation() { return _currentAnimation; }
    static void SetCurrentAnimation(std::string name) { _currentAnimation = std::move(name); }
    static void ResetStatics();

    /// The rigid body's mass (0 without one).
    float GetMass() const;
    void SetDebugMass(float mass);
    /// Back to the mass it had when it woke.
    void ResetMass();

    /// Gravity off, no motion, every axis frozen.
    virtual void Stop();
    /// Its renderer off or on (a target that swallows it hides it).
    virtual void Hide();
    virtual void Show();
    /// The aura playing that animation, spinning; a name the aura lacks is warned about.
    virtual void ShowConsumableEffect(const std::string& consumableAnimation);
    virtual void HideConsumableEffect();
    /// Joined to the derby manager's SkipPressed while the fruit is out.
    virtual void SkipPressed();
    /// The stop routine, not started: the fruit starts it itself, a target that stops the fruit
    /// may start it under its own object. It ends quietly when the fruit goes back meanwhile.
    engine::Routine DelayAfterBallStop();
    virtual void OnHitBallDelayAfterStop();
    virtual void OnHitBallFinalDistance();
    virtual void OnHitBallStopped();

    using ZOB_SpecialEffect::Spawn;
    void Spawn() override;
    /// Resets the fruit for its next flight and returns it to the pool; nothing when not alive.
    void Despawn() override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

protected:
    void LifePerTick() override;
    virtual engine::Routine FinishCurrentAnimation();
    /// The after-hit line of a bruised fruit that stopped in front of its line.
    engine::Routine AfterHitFruitTalking();
    void StartStopRoutine();
    /// Takes FROZEN away: the ice breaks where the fruit is and its freeze effect goes back.
    /// False when the fruit carries no freeze effect to give back.
    bool BreakIce(bool withSound);
    void LeaveSkip();

    bool hasCollided = false;
    BALLSTATUS ballStatus = BALLSTATUS::NORMAL;
    bool isSliced = false;
    bool isActive = false;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::PackedSprite> _packedSprite;
    engine::Ref<engine::PackedSprite> _consumableEffect;
    engine::Ref<engine::Renderer> _consumableEffectRenderer;
    engine::Ref<ZOB_RotatingMovement> _consumableRotatingMovement;
    bool isBallStopped = true;
    engine::Vector3 originalScale{1};
    engine::Vector3 previousLocation{0}, deltaLocation{0};
    float magDeltaLocation = 0;
    engine::Vector3 spawnLocation{0};
    float maxHeight = 0, maxHeightTime = 0, distanceAtMaxHeight = 0;
    float originalAngularDrag = 0, originalDrag = 0, originalMass = 1;
    bool isSkippingHitEnd = false;
    float flightTime = 0; // counted while active and not held

private:
    static inline std::optional<Vellora::Vell_SoundReference> _currentSoundRef;
    static inline std::string _currentAnimation;
    engine::EventToken m_skipToken = 0;
    bool m_skipJoined = false;
};

} // namespace game
