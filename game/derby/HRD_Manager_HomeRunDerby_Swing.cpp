// The swing and the launch: the launch forces of each pitch, the bat following the swipe, the
// contact that swaps the pitched fruit for the batted one and launches it, the bat's parking
// place, and the hit zone's report of a pitch that went by.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/Bat.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/derby/fruit/HittableFruit.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kCos45 = 0.70710677f;
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;
/// A field whose distance plus height is 0 or less gives no flight time: no force.
float FiniteOrZero(float force) { return std::isfinite(force) ? force : 0.0f; }
/// Each component that is not a number or infinite becomes 0; true when one did.
bool ZeroNonFinite(Vector3& v) {
    bool bad = false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i])) {
            v[i] = 0;
            bad = true;
        }
    return bad;
}
} // namespace

void HRD_Manager_HomeRunDerby::CalculateBatForce(float ballHeightInitial, float ballMassActual) {
    // The home-run force uses the reference mass and standard gravity; the back-wall force the
    // fruit's own mass and the physics engine's gravity.
    const float tHR = std::sqrt(2.0f * (_distanceForHomeRun + ballHeightInitial) / _gravity);
    const float tBW = std::sqrt(2.0f * (_distanceToBackWall + ballHeightInitial) / std::abs(engine::Physics::GetGravity().y));
    _maxBallFlightForce = FiniteOrZero((_distanceToBackWall / tBW) * ballMassActual / kCos45);
    _ballFlightForce = FiniteOrZero(_ballMassStandard * (_distanceForHomeRun / tHR) / kCos45);
}

std::optional<Vector3> HRD_Manager_HomeRunDerby::ScreenToPitchPlane(engine::Vector2 screen) const {
    const engine::Camera* camera = cameraManager ? cameraManager->GetCamera() : nullptr;
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, std::abs(_pitchCameraLocation.z)));
}

// ---- the swing --------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::SwingBatStart(Vellora::Vell_GestureRecognizer* gesture) {
    if (!_canHitBall || !gesture) return;
    Vellora::Vell_SoundManager::PlayAudioClip("Swing Swing");
    const auto& touches = gesture->gestureTouches();
    if (touches.empty() || !touches.front()) return;
    _tempGestureTouch = *touches.front();
    const Vellora::Vell_GestureTouch& touch = *_tempGestureTouch;

    _gestureTouchPosition = Vector3(touch.position.x, touch.position.y, std::abs(_pitchCameraLocation.z));
    if (const std::optional<Vector3> at = ScreenToPitchPlane(touch.position); at && bat) {
        _touchPosition = *at;
        bat->GetTransform().SetPosition(_touchPosition);
    }

    _batSpeed = glm::length(touch.deltaPosition) / touch.deltaTime;
    if (!_isRetinalDevice) _batSpeed *= 1.75f; // iPhone and iPad
    // A touch that did not move in a step of no time has no speed: it reads as the slowest swing.
    if (std::isnan(_batSpeed)) _batSpeed = kMinBatSpeed;
    if (_batSpeed > maxSwipeSpeed) _batSpeed = maxSwipeSpeed;
    else if (_batSpeed < kMinBatSpeed) _batSpeed = kMinBatSpeed;
}

void HRD_Manager_HomeRunDerby::SwingBatEnd() {
    _tempGestureTouch.reset();
    engine::GameObject* b = bat.Get();
    if (!b) return;
    b->GetTransform().SetPosition(_offScreenLoc);
    if (auto* body = b->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
}

void HRD_Manager_HomeRunDerby::BallExitsTheZone() { PitchNotHit(); }

// ---- the contact ------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::BallHit(const engine::Collision& contact) {
    if (!_canHitBall) return;
    _canHitBall = false;
    hitToReplay = true;
    powerPreviouslyUsed = _powerUsed;
    contactPreviouslyUsed = _contactUsed;
    UnsubscribeMiss(); // the pitch can no longer count as a miss
    ++_numHits;

    const Vector3 touched = contact.transform ? contact.transform->GetPosition() : Vector3(0);
    const Vector3 B(touched.x, touched.y, 0);
    _ballPosition = previousBallPosition = B;
    const Vector3 batAt = bat ? bat->GetTransform().GetPosition() : Vector3(0);
    const Vector3 P(batAt.x, batAt.y, 0);
    previousBatPosition = P;
    const Vector3 D = _contactUsed || _isPracticeHitting ? Vector3(0.707f, 0.707f, 0) * glm::length(B - P) : B - P;
    const bool hasPoints = !contact.contacts.empty();
    if (!hasPoints)
        engine::LogWarning("WARNING: (" + GetName() + ") the bat's contact has no contact point; the fruit leaves without spin", this);
    const Vector3 C = hasPoints ? contact.contacts.front().point - P : B - P;
    previousBatCollisionVector = C;
    SwingBatEnd();

    std::optional<Vellora::Vell_SoundReference> line;
    std::string animation;
    if (Ball_Pitched* pitched = _ball_Pitched.Get()) {
        line = pitched->CurrentSoundRef();
        animation = pitched->CurrentAnimation();
        pitched->Despawn(); // its line plays on
    }
    if (hitBallSpawnLocation && _ballPosition.y < hitBallSpawnLocation->GetPosition().y)
        _ballPosition.y = hitBallSpawnLocation->GetPosition().y;
    if (line && line->isPlaying() && !animation.empty()) {
        Ball_Hit::SetCurrentSoundRef(line);
        Ball_Hit::SetCurrentAnimation(animation);
    }

    const auto* hittable = dynamic_cast<const HittableFruit*>(SelectedFruit.get());
    const std::string effectName = hittable ? hittable->HitBallTemplateName()
                                            : "p_Ball_Hit_" + (SelectedFruit ? ToString(SelectedFruit->FruitType()) : "");
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    ZOB_SpecialEffect* effect = pool ? pool->SpawnEffect(effectName, _ballPosition, engine::Quaternion(1, 0, 0, 0)) : nullptr;
    auto* ball = dynamic_cast<Ball_Hit*>(effect);
    if (!ball) {
        if (effect) effect->Despawn();
        AbandonHit(") couldn't spawn the batted fruit, " + effectName);
        return;
    }
    _ball_Hit = ball;
    previousBallMass = ball->GetMass();

    if (pool) {
        const engine::Quaternion none(1, 0, 0, 0);
        if (_powerUsed) {
            pool->SpawnEffect("p_Effect_Impact_Zoom", _ballPosition, none);
            ball->ShowConsumableEffect("BatPowerEffect");
        } else if (_contactUsed) {
            pool->SpawnEffect("p_Effect_Impact_Zip", _ballPosition, none);
            ball->ShowConsumableEffect("ContactEffect");
        } else {
            pool->SpawnEffect("p_Effect_Impact_Normal", _ballPosition, none);
        }
    }

    _rigidBody = ball->Body();
    if (!_rigidBody) {
        ball->Despawn();
        _ball_Hit.Reset();
        AbandonHit(") batted fruit, " + ball->GetName() + ", has no Rigidbody to launch");
        return;
    }

    JoinHitEvents(*ball);

    Launch(D, C, hasPoints);

    _isBallInFlight = true;
    if (!_hasHitFirstBall) _hasHitFirstBall = true;
    else if (!_hasHitSecondBall) _hasHitSecondBall = true;
}

void HRD_Manager_HomeRunDerby::Launch(const Vector3& D, const Vector3& C, bool spinFromContact) {
    const Vector3 N = engine::math::Normalized(D);
    const float A = std::atan2(N.y, N.x) * kRad2Deg;
    _hitAngleDegrees2 = A;
    previousBatSpeed = _batSpeed;
    _batForce = 0;
    if (!_contactUsed && (A < 15 || A > 75) && Difficulty <= 10) ++_badContactCount;

    float F = 0;
    if (_powerUsed) {
        F = _maxBallFlightForce;
    } else {
        if (_batSpeed < kWeakSwingSpeed && Difficulty <= 10) ++_badPowerCount;
        F = SwingForce(_batSpeed);
    }
    ApplyLaunch(N, F, D, C, spinFromContact);

    // In double precision: a quarter below the top speed is still high power.
    const bool highPower = double(_batSpeed) >= 0.75 * double(maxSwipeSpeed);
    const bool goodAngle = A > 30 && A < 60;
    Vellora::Vell_SoundManager::PlayAudioClip(highPower ? (goodAngle ? "SFX BatHit_HighPowerGoodAngle" : "SFX BatHit_HighPowerBadAngle")
                                                        : (goodAngle ? "SFX BatHit_LowPowerGoodAngle" : "SFX BatHit_LowPowerBadAngle"));
}

float HRD_Manager_HomeRunDerby::SwingForce(float batSpeed) const {
    const Bat* b = _bat.Get();
    const float power = b ? b->BatPower() / b->MaxBatPower + 1 : 1;
    return _ballFlightForce * (batSpeed / minSwipeSpeedForHR) * power;
}

void HRD_Manager_HomeRunDerby::ApplyLaunch(const Vector3& N, float F, const Vector3& D, const Vector3& C,
                                           bool spinFromContact) {
    _batForce = F;
    Vector3 I = N * F + Vector3(HorizontalForce, 0, 0);
    RefreshBatSpeedText();
    RefreshHitAngle();

    // The spin grows with how far off the line from the bat to the fruit the bat met it; past
    // 90 degrees it turns the other way.
    float S = 0;
    const float lengthC = glm::length(C);
    if (spinFromContact && lengthC > 0) {
        // From the sine and the cosine: a contact on the line reads exactly 0 degrees, where an
        // arc cosine near 1 leaves a few hundredths that the launch turns into a visible spin.
        const float theta = std::atan2(glm::length(glm::cross(C, D)), glm::dot(C, D)) * kRad2Deg;
        const Vector3 scaled = C * (glm::length(D) / lengthC);
        S = glm::length(scaled) * std::tan(theta * kDeg2Rad);
    }
    const bool badImpulse = ZeroNonFinite(I);
    Vector3 torque = Vector3(0, 0, 1) * glm::length(I) * S * 100.0f;
    const bool badTorque = ZeroNonFinite(torque);
    if (badImpulse || badTorque)
        LogManagerError(") the launch of " + _rigidBody->GetName() + " is not finite (impulse " + std::to_string(F) +
                        ", spin " + std::to_string(S) + "); what is not finite is left out");
    _rigidBody->AddForce(I, engine::ForceMode::Impulse);
    _rigidBody->AddRelativeTorque(torque, engine::ForceMode::Impulse);
}

void HRD_Manager_HomeRunDerby::AbandonHit(const std::string& error) {
    LogManagerError(error);
    Ball_Hit::ResetStatics(); // no batted fruit takes the line over
    _rigidBody.Reset();
    pitching = false;
    _isReadyNewPitch = true;
    ResetCamera();
}

void HRD_Manager_HomeRunDerby::JoinHitEvents(Ball_Hit& ball) {
    LeaveHitEvents();
    m_hitSource = &ball;
    m_stoppedToken = ball.HitBallStopped.Subscribe([this](engine::GameObject* g) { HitBallStopped(g); });
    m_finalToken = ball.HitBallFinalDistance.Subscribe([this](engine::GameObject* g) { HitBallFinalDistance(g); });
    m_delayToken = ball.HitBallDelayAfterStop.Subscribe([this](engine::GameObject* g) { HitBallDelayAfterStop(g); });
}

void HRD_Manager_HomeRunDerby::LeaveHitEvents() {
    if (Ball_Hit* ball = m_hitSource.Get()) {
        ball->HitBallStopped.Unsubscribe(m_stoppedToken);
        ball->HitBallFinalDistance.Unsubscribe(m_finalToken);
        ball->HitBallDelayAfterStop.Unsubscribe(m_delayToken);
    }
    m_hitSource.Reset();
    m_stoppedToken = m_finalToken = m_delayToken = 0;
}

} // namespace game
