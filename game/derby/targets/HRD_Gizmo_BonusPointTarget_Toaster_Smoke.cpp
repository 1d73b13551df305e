/*
 * Starts a show for the pitch's first fruit contact and runs it in two parts. Electrocution does
 * the shock and leaves the fruit, the smoke, the face and the steady look in members;
 * CollisionResult waits for it, then runs the fruit's stop routine and takes the smoke back. Both
 * are virtual, so a subclass can change what follows the shock and keep the shock itself. Inside
 * the shock, each wait is followed by a check that the fruit is still live.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Smoke.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Toaster_Smoke::Awake() {
    waitForSecondsToaster = engine::WaitForSeconds(delayAfterBallBlends);
    HRD_Gizmo_BonusPointTarget::Awake();
}

void HRD_Gizmo_BonusPointTarget_Toaster_Smoke::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered || !IsFruitContact(collision)) return;
    // Set before the show starts, so a contact arriving from then on is turned away above.
    _triggered = true;
    StartCoroutine(CollisionResult(TargetContact(collision)));
}

void HRD_Gizmo_BonusPointTarget_Toaster_Smoke::CheckAchievement() {
    // With no selected fruit no fate is stored, but the base check still runs.
    if (const Fruit* fruit = SelectedFruit()) StoreFate(fruit->FruitType(), "Electrocute");
    HRD_Gizmo_BonusPointTarget::CheckAchievement();
}

void HRD_Gizmo_BonusPointTarget_Toaster_Smoke::PlayLook(const std::string& look) {
    engine::PackedSprite* face = _ballSprite.Get();
    if (!face) return;
    if (!face->HasAnimation(look)) {
        engine::LogWarning("WARNING: (" + GetName() + ") packed sprite doesn't contain animation, " + look, this);
        return;
    }
    face->PlayAnim(look);
}

engine::Routine HRD_Gizmo_BonusPointTarget_Toaster_Smoke::CollisionResult(TargetContact collision) {
    const engine::Coroutine shock = StartCoroutine(Electrocution(std::move(collision)));
    co_await shock;
    // This show's own smoke: the member is the latest show's.
    HeldEffect<> smoke = _smokeEffect;
    if (Ball_Hit* fruit = _ball_Hit.Live()) {
        // Run here, the stop routine ends by itself when its fruit goes back meanwhile.
        const engine::Coroutine end = StartCoroutine(fruit->DelayAfterBallStop());
        co_await end;
    }
    smoke.Despawn();
}

engine::Routine HRD_Gizmo_BonusPointTarget_Toaster_Smoke::Electrocution(TargetContact collision) {
    // A new show: what an older one spawned is not this one's to take back.
    _smokeEffect.Hold(nullptr);
    _electrocutionEffect.Hold(nullptr);
    // CollisionResult reads this after the shock, so clearing it makes a failed lookup below count
    // as no live fruit.
    _ball_Hit.Hold(nullptr);
    _ballSprite = nullptr;
    _soundRef.reset();
    m_steadyLook.clear();

    Ball_Hit* hit = BallHitOrError(collision.gameObject.Get());
    if (!hit) co_return;
    _ball_Hit.Hold(hit);
    const std::shared_ptr<Fruit> selected = HRD_Manager_HomeRunDerby::SelectedFruit;
    hit->OnHitBallDelayAfterStop();
    if (!_ball_Hit.Live()) co_return;
    hit->SetIsActive(false);
    hit->Stop();
    // Added to the flags already set, since the steady look is chosen from them below.
    hit->SetBallStatus(hit->BallStatus() | BALLSTATUS::ELECTROCUTED);

    if (!_isSkippingHitEnd) {
        const engine::Vector3 at = hit->GetTransform().GetPosition();
        const engine::Vector3 local = hit->GetTransform().GetLocalPosition();
        if (ZOB_EffectsManager* pool = ZOB_EffectsManager::instance()) {
            _electrocutionEffect.Hold(
                pool->SpawnEffect(kElectrocutionEffect, at + engine::Vector3(0, 0, kEffectOffset), engine::math::Identity()));
            // The local position stands for a world one: under a parent the smoke goes astray.
            _smokeEffect.Hold(
                pool->SpawnEffect(kSmokeEffect, local - engine::Vector3(0, 0, kEffectOffset), engine::math::Identity()));
        }
        Vellora::Vell_SoundManager::PlayAudioClip("SFX Zap");
        // No face, no looks: the waits and the voice still run.
        _ballSprite = FaceOf(hit->GetGameObject());
        if (engine::PackedSprite* face = _ballSprite.Get()) {
            const BALLSTATUS status = hit->BallStatus();
            // The sliced test comes first, so a fruit both sliced and bruised keeps its present
            // look. That look has to be read before the electrocuted one is played, or the flicker
            // would have nothing to switch to.
            if (HasStatus(status, BALLSTATUS::SLICED)) m_steadyLook = face->GetCurrentAnimation();
            else if (HasStatus(status, BALLSTATUS::BRUISED)) m_steadyLook = "SlicedBruised";
            else if (HasStatus(status, BALLSTATUS::BURNED)) m_steadyLook = "SlicedBurned";
            else m_steadyLook = "Scream";
            PlayLook(kElectrocuted);
        }
        Commentate("Mortified3", 1.5f);
        if (selected) PlayFruitSound(*selected, "Scream");
    }
    // Done ahead of the flicker and also on a skip, so neither a skip nor a fruit that goes back
    // later loses the hit.
    CheckAchievement();
    RaiseHit(&hit->GetTransform());
    if (_isSkippingHitEnd) co_return;

    // Odd steps show the steady look and even ones the electrocuted: steady at 0.25 s,
    // electrocuted at 0.5 s, up to step 11 at 2.75 s. A skip is noticed only once the current step
    // has been waited out.
    for (int step = 1; step <= kFlickerSteps && !_isSkippingHitEnd; ++step) {
        co_await engine::WaitForSeconds(kFlickerStep);
        if (!_ball_Hit.Live()) co_return;
        if (_ballSprite) PlayLook(step % 2 == 1 ? m_steadyLook : std::string(kElectrocuted));
    }

    // Fetched again, as the face may have gone during the waits.
    engine::PackedSprite* face = _ballSprite.Get();
    if (face) {
        face->StopAnim();
        face->PlayAnim("BurnedBruisedTalking");
    }
    if (!_isSkippingHitEnd && selected) {
        const std::string& line = selected->Sound("Survived");
        if (!line.empty()) _soundRef = Vellora::Vell_SoundManager::PlayAudioClip(line);
    }
    // With no line played the reference is still empty from the reset above, and the loop ends at
    // once.
    while (_soundRef && _soundRef->isPlaying() && !_isSkippingHitEnd) {
        co_await engine::WaitForEndOfFrame();
        if (!_ball_Hit.Live()) co_return;
    }
    if ((face = _ballSprite.Get())) {
        face->StopAnim();
        face->PlayAnim("BurnedBruised");
    }
}

} // namespace game
