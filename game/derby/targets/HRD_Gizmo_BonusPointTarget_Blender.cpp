/*
 * Runs a timed show on a fruit that lands in the blender, then sends the fruit back to the pool.
 * OnCollisionEnter marks the target and starts CollisionResult, which scores at once, plays the
 * blend, and raises the later events between waits. Since the fruit can go back during a wait or
 * an event, the routine asks HeldFruit for it again after these and switches its own parts off on
 * each early way out. A skip, read from _isSkippingHitEnd, drops the sounds, effects and waits
 * that have not begun, but not the events.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Blender.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/HeldFruit.h"
#include "game/derby/targets/TargetAchievements.h"
#include "game/profile/GameCenterOptions.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Blender::Awake() {
    _animation = GetComponentInChildren<engine::Animation>(true);
    if (engine::GameObject* splash = splatParticleSystem.Get()) splash->SetActive(false);
    DeactivateEffects();
    CanteloupeAchievementId = AchievementId(TargetAchievement::CantaloupeBlend);
    // Built once: a later change of the delay does not reach the show.
    waitForSecondsBlender = engine::WaitForSeconds(delayAfterBallBlends);
    HRD_Gizmo_BonusPointTarget::Awake();
}

void HRD_Gizmo_BonusPointTarget_Blender::DeactivateEffects() {
    for (const engine::Ref<engine::GameObject>& e : eviscerateParticleSystems)
        if (engine::GameObject* go = e.Get()) go->SetActive(false);
}

void HRD_Gizmo_BonusPointTarget_Blender::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered || !IsFruitContact(collision)) return;
    _triggered = true;
    // The routine outlives this callback, so it gets its own TargetContact and not a reference to
    // the collision.
    StartCoroutine(CollisionResult(TargetContact(collision)));
}

void HRD_Gizmo_BonusPointTarget_Blender::CheckAchievement() {
    // This reads the current selection and not the copy kept by CollisionResult, so it has to be
    // called before that routine's first wait, while both are the same fruit.
    if (const Fruit* fruit = SelectedFruit()) {
        if (fruit->FruitType() == FRUIT::Cantaloupe) GameCenterOptions::SubmitAchievement(CanteloupeAchievementId, 1);
        StoreFate(fruit->FruitType(), "Blended");
    }
    HRD_Gizmo_BonusPointTarget::CheckAchievement();
}

void HRD_Gizmo_BonusPointTarget_Blender::ShowEviscerationEffects(FRUIT fruitType) {
    engine::Color color = engine::Color::Black();
    for (const BlendLook& row : kBlendLooks) {
        // The index is checked against the scene's list before use. With four effects set,
        // Pineapple's 5 fails against 4, so the row is passed over along with its colour.
        if (row.kind != fruitType || std::size_t(row.index) >= eviscerateParticleSystems.size()) continue;
        if (engine::GameObject* effect = eviscerateParticleSystems[std::size_t(row.index)].Get()) effect->SetActive(true);
        color = row.color;
    }
    // Both materials are coloured before the splash is switched on, so it does not show the
    // previous fruit's colour.
    if (engine::Material* m = splatMaterial.get()) m->SetColor("_EmisColor", color);
    if (engine::Material* m = poolMaterial.get()) m->SetColor("_EmisColor", color);
    if (engine::GameObject* splash = splatParticleSystem.Get()) splash->SetActive(true);
}

engine::Routine HRD_Gizmo_BonusPointTarget_Blender::CollisionResult(TargetContact other) {
    Ball_Hit* hit = BallHitOrError(other.gameObject.Get());
    if (!hit) co_return; // stays marked for the pitch
    HeldFruit fruit;
    fruit.Hold(hit);
    // Kept for the whole show: the next pitch may select another fruit meanwhile.
    const std::shared_ptr<Fruit> selected = HRD_Manager_HomeRunDerby::SelectedFruit;
    // Asked anew at each step, because the flag can change while the routine waits.
    auto skipping = [this] { return _isSkippingHitEnd; };
    // Whatever becomes of the fruit, the blender's own parts go quiet again.
    auto endShow = [this] {
        if (engine::Animation* a = _animation.Get()) a->Stop();
        Vellora::Vell_SoundManager::Stop(kBlendSound);
        DeactivateEffects();
    };
    // Kept apart from endShow because the splash stays lit through the delay that follows the
    // show.
    auto splashOff = [this] {
        if (engine::GameObject* splash = splatParticleSystem.Get()) splash->SetActive(false);
    };

    hit->OnHitBallDelayAfterStop();
    // The stop event may have sent the fruit back. Nothing of the show has started yet, so there
    // is nothing to switch off.
    if (!fruit.Live()) co_return;
    hit->SetBallStatus(hit->BallStatus() | BALLSTATUS::EVICERATED);
    if (engine::Animation* a = _animation.Get(); a && !skipping()) a->Play(kBlendAnimation);
    std::optional<Vellora::Vell_SoundReference> blendRef;
    if (!skipping()) {
        blendRef = Vellora::Vell_SoundManager::PlayAudioClip(kBlendSound);
        Commentate("Mortified3", 1.5f);
    }
    if (selected) LogFruitEvent("gp_BlenderDeath", selected->FruitType());
    CheckAchievement();
    hit->Stop();
    hit->Hide();
    hit->SetIsActive(false);
    RaiseHit(&hit->GetTransform());

    if (!skipping()) {
        // Any earlier scream on this channel is cut off first, and the short pause separates it
        // from the new one.
        if (selected) Vellora::Vell_SoundManager::StopChannel(selected->Sound("Death_Evis"));
        co_await engine::WaitForSeconds(kScreamPause);
        if (!fruit.Live()) {
            endShow();
            splashOff();
            co_return;
        }
        if (selected) {
            PlayFruitSound(*selected, "Death_Evis");
            ShowEviscerationEffects(selected->FruitType());
        }
        const float length = blendRef ? blendRef->length() : kShowSeconds;
        float timer = 0;
        // Frame times are added up, so the show ends on the first frame at or past the length.
        // With 4.2 seconds and frames of 0.5, eight frames give 4.0 and the ninth ends it at 4.5.
        // The scream pause before it is not counted.
        while (timer < length && !skipping()) {
            co_await engine::WaitForEndOfFrame();
            if (!fruit.Live()) {
                endShow();
                splashOff();
                co_return;
            }
            timer += engine::Time::DeltaTime();
        }
    }

    endShow();
    // The event itself may send the fruit back, hence the second look right after it.
    if (Ball_Hit* live = fruit.Live()) live->OnHitBallFinalDistance();
    if (!fruit.Live()) {
        splashOff();
        co_return;
    }
    if (!skipping()) {
        // A skip pressed now does not shorten the delay.
        co_await waitForSecondsBlender;
        if (!fruit.Live()) {
            splashOff();
            co_return;
        }
    }
    splashOff();
    // The done report comes before the wait for the pop-up, so a pop-up it opens is waited for
    // too. A fruit that goes back meanwhile ends the wait.
    if (Ball_Hit* live = fruit.Live()) live->OnHitBallStopped();
    while (fruit.Live() && HRD_Manager_HomeRunDerby::PopupShowing) co_await engine::WaitForEndOfFrame();
    if (Ball_Hit* live = fruit.Live()) {
        // Undoes the Hide from the start of the show, so that the fruit does not enter the pool
        // hidden.
        live->Show();
        live->Despawn();
    }
}

} // namespace game
