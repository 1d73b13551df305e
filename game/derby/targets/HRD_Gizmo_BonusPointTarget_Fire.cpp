/*
 * Sets a fruit alight on first touch and keeps a flame on it until it despawns. OnCollisionEnter
 * marks the target, starts CollisionResult and handles the bump itself. The routine has no waits:
 * burst and sound come first, then the flame for a fruit not yet burned, then achievements,
 * scream, face and raise. The held flame goes back through the despawn watch and RemoveFireEffect.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Fire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/TargetAchievements.h"
#include "game/profile/GameCenterOptions.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Fire::Awake() {
    _animation = GetComponentInChildren<engine::Animation>(true);
    BananaAchievementId = AchievementId(TargetAchievement::BananaPan);
    BurnAchievementId = AchievementId(TargetAchievement::Burn);
    HRD_Gizmo_BonusPointTarget::Awake();
}

// The callback captures this, so it has to be taken off the fruit before the fire is destroyed.
void HRD_Gizmo_BonusPointTarget_Fire::OnDestroy() { m_fruitWatch.Leave(); }

void HRD_Gizmo_BonusPointTarget_Fire::OnCollisionEnter(const engine::Collision& collision) {
    // One show and one raise per pitch, whatever the force: the default rule's own raise would
    // score the fire twice, and a weak touch would leave it open to score again.
    if (_triggered || !IsFruitContact(collision)) return;
    _triggered = true;
    StartCoroutine(CollisionResult(TargetContact(collision)));
    // The force decides only about the bump, and a touch of exactly minForceForTrigger still
    // counts.
    if (engine::math::Magnitude(collision.relativeVelocity) >= minForceForTrigger) BumpIfOnTop(collision);
}

engine::Routine HRD_Gizmo_BonusPointTarget_Fire::CollisionResult(TargetContact other) {
    Ball_Hit* fruit = BallHitOrError(other.gameObject.Get());
    if (!fruit) co_return;
    engine::Transform& t = fruit->GetTransform();
    const engine::Vector3 p = t.GetPosition();
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    // The burst is neither held nor parented, so it stays at the point of contact and
    // RemoveFireEffect does not touch it.
    if (pool) pool->SpawnEffect(kBurstEffect, p + engine::Vector3(0, 0, -0.3f), engine::math::Identity());
    Vellora::Vell_SoundManager::PlayAudioClip("SFX Fire");
    // Only the flame depends on this test: a fruit that arrives burned still scores, screams and
    // raises the hit.
    if (!HasStatus(fruit->BallStatus(), BALLSTATUS::BURNED)) {
        // Set before the spawn, so the fruit counts as burned even when the pool gives no flame.
        fruit->SetBallStatus(fruit->BallStatus() | BALLSTATUS::BURNED);
        fire.Hold(pool ? pool->SpawnEffect(kFlameEffect, p + engine::Vector3(0, 0.3f, 0.5f), engine::math::Identity())
                       : nullptr);
        if (ZOB_SpecialEffect* flame = fire.Get()) {
            flame->GetTransform().SetParent(&t);
            m_fruitWatch.Join(*fruit, [this](engine::GameObject* g) { RemoveFireEffect(g); });
        }
    }
    const Fruit* selected = SelectedFruitOrWarn();
    if (selected) LogFruitEvent("gp_OnFire", selected->FruitType());
    CheckAchievement();
    if (selected) PlayFruitSound(*selected, "Scream");
    if (engine::PackedSprite* face = FaceOf(fruit->GetGameObject())) {
        // The new face depends on the one showing, so earlier damage stays visible: "Scream" turns
        // into "SlicedBurned", while "Talking" turns into plain "Burned".
        const std::string look = NextLook(face->GetCurrentAnimation(), kBurnLooks);
        if (face->HasAnimation(look)) face->PlayAnim(look);
        else engine::LogWarning("WARNING: (" + GetName() + ") packed sprite doesn't contain animation, " + look, this);
    }
    Commentate("Mortified2", 1.5f);
    RaiseHit(&t);
}

void HRD_Gizmo_BonusPointTarget_Fire::RemoveFireEffect(engine::GameObject*) {
    // Only a fire that lit the flame has joined the watch, so one that met a burning fruit does
    // not end up here for it.
    m_fruitWatch.Leave();
    fire.Despawn();
}

void HRD_Gizmo_BonusPointTarget_Fire::CheckAchievement() {
    const Fruit* fruit = SelectedFruit();
    if (fruit) StoreFate(fruit->FruitType(), "Burned");
    const engine::Transform* parent = GetTransform().GetParent();
    // The banana achievement needs a parent whose name contains "Pan" in that case: "FryingPan"
    // passes, "frypan" does not. A fire without a parent cannot give it, but the burn achievement
    // below is submitted regardless.
    if (fruit && fruit->FruitType() == FRUIT::Banana && parent &&
        parent->GetGameObject().GetName().find("Pan") != std::string::npos)
        GameCenterOptions::SubmitAchievement(BananaAchievementId, 1);
    GameCenterOptions::SubmitAchievement(BurnAchievementId, 1);
    HRD_Gizmo_BonusPointTarget::CheckAchievement();
}

} // namespace game
