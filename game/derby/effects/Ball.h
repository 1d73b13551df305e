#pragma once
/// The older batted fruit, kept for scenes that hold it (the derby spawns `Ball_Hit`). `Hit()`
/// starts its flight; it takes itself as stopped when it goes back past its hit line or moves
/// no more than 0.001 in a frame, raises `HitBallFinalDistance` at once and `HitBallStopped`
/// `delayAfterBallStops` later, and despawns. It has no delay-after-stop event, no talk and no
/// pop-up wait.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/derby/CollisionCorrector.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/fruit/BALLSTATUS.h"

namespace game {

class Ball : public ZOB_SpecialEffect {
public:
    static constexpr double kRestDistance = 0.001;

    /// Each raised with the ball's object.
    engine::Event<engine::GameObject*> HitBallStopped;
    engine::Event<engine::GameObject*> HitBallFinalDistance;

    float delayAfterBallStops = 2; // set on the template

    bool HasCollided() const { return hasCollided; }
    BALLSTATUS BallStatus() const { return ballStatus; }
    void SetBallStatus(BALLSTATUS status) { ballStatus = status; }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }
    bool IsBallStopped() const { return isBallStopped; }
    engine::Vector3 HitLocation() const { return hitLocation; }
    float MaxHeight() const { return maxHeight; }

    /// Starts the flight from where the ball is.
    void Hit();
    /// Switches its collision guard on.
    void StartPitch();
    /// Gravity off and no motion (its axes stay free).
    virtual void Stop();
    virtual void Hide();
    virtual void Show();
    virtual void OnHitBallStopped();
    virtual void OnHitBallFinalDistance();
    engine::Routine DelayAfterBallStop();

    using ZOB_SpecialEffect::Spawn;
    void Despawn() override;
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void LifePerTick() override;
    engine::Routine Flight();

    bool hasCollided = false;
    BALLSTATUS ballStatus = BALLSTATUS::NORMAL;
    bool isActive = false;
    engine::Ref<CollisionCorrector> _collisionCorrector;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Rigidbody> _rigidBody;
    bool isBallStopped = true;
    engine::Vector3 originalScale{1};
    engine::WaitForSeconds waitForSecondsAfterBallStopped{0};
    engine::Vector3 previousLocation{0}, deltaLocation{0};
    float magDeltaLocation = 0;
    engine::Vector3 hitLocation{0};
    float maxHeight = 0, maxHeightTime = 0, distanceAtMaxHeight = 0;
    float originalAngularDrag = 0, originalDrag = 0;
};

} // namespace game
