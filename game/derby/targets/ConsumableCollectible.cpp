/*
 * Carries one can from set-up to removal. Init has to run before anything can enter the can, since
 * it fills the kind and the cached parts that the later steps read. A trigger entry sets a latch
 * and starts the PickUp routine, which hides the can, flies an effect, and then, after a wait,
 * calls Grant and CheckAchievement in that order. The counts live in the player's profile, so the
 * achievement adds up over all cans, not just this one.
 */
#include "game/derby/targets/ConsumableCollectible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/animation/VellLinearBezierPath.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/Managers.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/targets/HeldEffect.h"
#include "game/derby/targets/TargetAchievements.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/Player.h"

namespace game {

void ConsumableCollectible::Init(const std::string& type) {
    // The namespace must be written out: inside the class the plain name finds the AchievementId()
    // getter, not the free function.
    achievementId = game::AchievementId(TargetAchievement::CanCollector);
    CanSprite = GetComponent<engine::PackedSprite>();
    // The kind doubles as the animation's name, and later as part of the effect and sound names,
    // so one spelling has to serve them all.
    if (engine::PackedSprite* can = CanSprite.Get()) can->PlayAnim(type);
    if (engine::PackedSprite* glow = Starburst.Get()) {
        if (type == "Zip") glow->PlayAnim("Blue");
        else if (type == "Zoom") glow->PlayAnim("Green");
    }
    consumableType = type;
    cachedTransform = &GetTransform();
    cachedRenderer = GetComponent<engine::Renderer>();
    cachedCollider = GetComponent<engine::Collider>();
    if (engine::PackedSprite* glow = Starburst.Get()) rotator = glow->GetGameObject().GetComponent<ZOB_RotatingMovement>();
    if (ZOB_RotatingMovement* spin = rotator.Get()) spin->SetSpin(true);
}

void ConsumableCollectible::PlaceCollectible(const engine::Vector3& position) { GetTransform().SetPosition(position); }

void ConsumableCollectible::OnTriggerEnter(engine::Collider&) {
    // The lesson check comes before the latch is set, so a touch during the lesson leaves the can
    // collectable.
    if (m_collected || HRD_Manager_HomeRunDerby::IsPracticeHitting()) return;
    m_collected = true;
    StartCoroutine(PickUp());
}

void ConsumableCollectible::CheckAchievement() {
    // Both counts are read afresh and divided as floats: 7 Zip and 2 Zoom submit 0.9, where whole
    // numbers would give 0.
    GameCenterOptions::SubmitAchievement(
        achievementId, float(Player::ZipCollected() + Player::ZoomCollected()) / float(kCansForAchievement));
}

void ConsumableCollectible::Grant() {
    const bool zip = consumableType == "Zip";
    // An unknown kind leaves before any count changes; PickUp still plays its sound and submits
    // the achievement.
    if (!zip && consumableType != "Zoom") return;
    Player::AddConsumable(consumableType, 1);
    int lifetime = 0;
    if (zip) {
        Player::SetZipCollected(Player::ZipCollected() + 1);
        // Read back after the increment, so the analytics event reports a total that includes this
        // can.
        lifetime = Player::ZipCollected();
        HRD_Manager_HomeRunDerby::ZipCollected = true;
    } else {
        Player::SetZoomCollected(Player::ZoomCollected() + 1);
        lifetime = Player::ZoomCollected();
        HRD_Manager_HomeRunDerby::ZoomCollected = true;
    }
    if (Vellora::VellAnalyticsManager::IsInit())
        Vellora::VellAnalyticsManager::LogEventWithParameters(zip ? "gp_ZipCollected" : "gp_ZoomCollected",
                                                              {{zip ? "LifetimeZip" : "LifetimeZoom", std::to_string(lifetime)}});
}

engine::Routine ConsumableCollectible::PickUp() {
    // The parts are switched off rather than the object destroyed, because this routine still
    // needs its members for the rest of the pick-up.
    if (engine::Renderer* r = cachedRenderer.Get()) r->SetEnabled(false);
    if (engine::Collider* c = cachedCollider.Get()) c->SetEnabled(false);
    if (engine::PackedSprite* glow = Starburst.Get()) glow->SetEnabled(false);

    HeldEffect<> flight;
    // The flight starts over the can in the interface camera's view; without the camera manager
    // there is no such place, and the can grants without it.
    CameraManager* camera = Managers::CameraMgr();
    ZOB_EffectsManager* pool = camera ? ZOB_EffectsManager::instance() : nullptr;
    if (pool)
        flight.Hold(pool->SpawnEffect(kFlightEffectPrefix + consumableType, camera->WorldToGUI(GetTransform().GetPosition()),
                                      engine::math::Identity()));
    if (ZOB_SpecialEffect* e = flight.Get()) {
        if (auto* animator = e->GetComponent<Vellora::VellPathAnimator>()) {
            animator->SetTarget(&e->GetTransform());
            // The path starts wherever the effect was spawned and runs straight to the counter.
            animator->SetAnimationPath(std::make_shared<Vellora::VellLinearBezierPath>(
                std::vector<engine::Vector3>{e->GetTransform().GetPosition(), FlightEnd()}));
            animator->SetOrientToPath(false);
            auto& control = animator->AnimationControl();
            control.duration = kFlightSeconds;
            control.SetEaseType(Vellora::VellPathAnimator::Ease::linear);
            control.Play();
        }
    }
    co_await engine::WaitForSeconds(kGrantAfter);
    // Given back here, not when the routine ends, as another 3 s wait follows. At an even pace a 1
    // s flight is about three quarters done by now.
    flight.Despawn();
    Grant();
    Vellora::Vell_SoundManager::PlayAudioClip(consumableType + " Gain");
    // Has to follow Grant, or the submitted total would be one can short.
    CheckAchievement();
    if (engine::GameObject* burst = CollectedParticle.Get()) burst->SetActive(true);
    co_await engine::WaitForSeconds(kRemoveAfterGrant);
    GetWorld().Destroy(&GetGameObject());
}

} // namespace game
