/*
 * Runs a flight per Hit: one coroutine compares the ball's position with the last one each frame,
 * and a second handles the stop, its two events and the despawn. They are linked by isActive,
 * since clearing it ends the flight loop. Awake stores the drags that Hit restores, because
 * collisions change the drag in flight, and the scale that Despawn restores. Despawn leaves the
 * body kinematic, and Hit frees it again.
 */
#include "game/derby/effects/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Collision.h"
#include "game/derby/fruit/HighestPoint.h"

namespace game {

namespace {
constexpr const char* kTargetTag = "HRD_BonusPointTarget";
constexpr float kTargetDrag = 0.5f;
constexpr float kOtherDrag = 1.5f;
const engine::Vector3 kLineBehind{0.1f, 0, 0};
} // namespace

void Ball::Awake() {
    ZOB_SpecialEffect::Awake();
    _transform = &GetTransform();
    _rigidBody = GetComponent<engine::Rigidbody>();
    _renderer = GetComponent<engine::Renderer>();
    // Built once here, so a later change to delayAfterBallStops has no effect on the wait.
    waitForSecondsAfterBallStopped = engine::WaitForSeconds(delayAfterBallStops);
    originalScale = GetTransform().GetLocalScale();
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        originalAngularDrag = body->GetAngularDrag();
        originalDrag = body->GetDrag();
    }
}

void Ball::Start() {
    _collisionCorrector = GetComponent<CollisionCorrector>();
    if (!_collisionCorrector) engine::LogError("ERROR: (" + GetName() + ") can't find the CollisionCorrector component", this);
    ZOB_SpecialEffect::Start();
}

void Ball::Hit() {
    isActive = true;
    isBallStopped = false;
    ballStatus = BALLSTATUS::NORMAL;
    const engine::Vector3 at = GetTransform().GetPosition();
    // The line lies 0.1 behind the ball in x: a hit at x = 5 puts it at 4.9, and dropping below
    // that ends the flight. Starting previousLocation there too makes the first step measure about
    // 0.1, so a ball that hasn't moved yet isn't taken as resting.
    previousLocation = hitLocation = at - kLineBehind;
    maxHeight = at.y;
    maxHeightTime = 0;
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetKinematic(false);
        body->SetAngularDrag(originalAngularDrag);
        body->SetDrag(originalDrag);
        body->SetUseGravity(true);
    }
    StartCoroutine(Flight());
}

void Ball::StartPitch() {
    if (CollisionCorrector* guard = _collisionCorrector.Get()) guard->SetIsOn(true);
}

void Ball::Stop() {
    engine::Rigidbody* body = _rigidBody.Get();
    if (!body) return;
    body->SetUseGravity(false);
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
}

void Ball::Hide() {
    if (engine::Renderer* r = _renderer.Get()) r->SetEnabled(false);
}

void Ball::Show() {
    if (engine::Renderer* r = _renderer.Get()) r->SetEnabled(true);
}

void Ball::OnHitBallFinalDistance() { HitBallFinalDistance.Raise(&GetGameObject()); }

void Ball::OnHitBallStopped() { HitBallStopped.Raise(&GetGameObject()); }

void Ball::Despawn() {
    if (CollisionCorrector* guard = _collisionCorrector.Get()) guard->SetIsOn(false);
    isBallStopped = true;
    ballStatus = BALLSTATUS::NORMAL;
    isActive = false;
    if (engine::PackedSprite* sprite = GetComponent<engine::PackedSprite>()) sprite->StopAnim();
    GetTransform().SetLocalScale(originalScale);
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
        body->SetKinematic(true);
    }
    hasCollided = false;
    ZOB_SpecialEffect::Despawn();
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    const bool target = collision.gameObject && collision.gameObject->CompareTag(kTargetTag);
    // The latest contact decides the drag: 0.5 after a bonus target, 1.5 after anything else,
    // until the next Hit restores the original.
    if (engine::Rigidbody* body = _rigidBody.Get()) body->SetDrag(target ? kTargetDrag : kOtherDrag);
    hasCollided = true;
}

void Ball::LifePerTick() {
    ZOB_SpecialEffect::LifePerTick();
    HighestPoint::Record(GetTransform().GetPosition(), lifeTimeTimer, maxHeight, maxHeightTime, distanceAtMaxHeight);
}

engine::Routine Ball::Flight() {
    while (isActive) {
        const engine::Vector3 at = GetTransform().GetPosition();
        // Crossing back over the line ends the flight at any speed, so it is tested before the
        // check for rest.
        if (at.x < hitLocation.x) {
            StartCoroutine(DelayAfterBallStop());
            co_return;
        }
        deltaLocation = at - previousLocation;
        magDeltaLocation = engine::math::Magnitude(deltaLocation);
        // A step of 0.0005 counts as rest and starts the stop; one of 0.002 only moves
        // previousLocation on.
        if (double(magDeltaLocation) <= kRestDistance && !isBallStopped) StartCoroutine(DelayAfterBallStop());
        else previousLocation = at;
        co_await engine::WaitForNextFrame();
    }
}

// Clearing isActive first lets Flight's loop end. Handlers of HitBallStopped still find the ball
// spawned, as the despawn comes after them.
engine::Routine Ball::DelayAfterBallStop() {
    isActive = false;
    isBallStopped = true;
    OnHitBallFinalDistance();
    co_await waitForSecondsAfterBallStopped;
    OnHitBallStopped();
    Despawn();
}

} // namespace game
