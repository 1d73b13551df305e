/*
 * Freezes a fruit on its way out of a trigger and keeps ice on it until the fruit despawns.
 * OnTriggerExit filters the exits and starts CollisionResult, which marks the fruit, records the
 * achievement, spawns the ice and raises the hit in one run without a wait. The despawn watch then
 * leads to RemoveSubEffects, which gives the ice back.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_ACVent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_ACVent::Awake() {
    _animation = GetComponentInChildren<engine::Animation>(true);
    HRD_Gizmo_BonusPointTarget::Awake();
}

// The joined callback captures this, so it has to be gone before the vent is; otherwise a later
// despawn would call into a destroyed object.
void HRD_Gizmo_BonusPointTarget_ACVent::OnDestroy() { m_fruitWatch.Leave(); }

void HRD_Gizmo_BonusPointTarget_ACVent::OnTriggerExit(engine::Collider& other) {
    if (!other.IsEnabled() || !other.GetGameObject().IsActiveInHierarchy()) return;
    if (_triggered || !other.CompareTag(kBallTag)) return;
    _triggered = true;
    StartCoroutine(CollisionResult(engine::Ref<engine::Collider>(&other)));
}

engine::Routine HRD_Gizmo_BonusPointTarget_ACVent::CollisionResult(engine::Ref<engine::Collider> other) {
    engine::Collider* collider = other.Get();
    if (!collider) co_return;
    engine::Transform& t = FruitTransformOf(*collider);
    Ball_Hit* fruit = BallHitOrError(&t.GetGameObject());
    if (!fruit) co_return;
    // The vent is already marked by now, so a fruit that came in frozen still uses it up for the
    // pitch.
    if (HasStatus(fruit->BallStatus(), BALLSTATUS::FROZEN)) co_return;
    // The flag is added with OR, so earlier marks such as SLICED or BURNED stay readable for other
    // targets.
    fruit->SetBallStatus(fruit->BallStatus() | BALLSTATUS::FROZEN);
    if (const Fruit* selected = SelectedFruitOrWarn()) LogFruitEvent("gp_Freeze", selected->FruitType());
    CheckAchievement();

    if (engine::PackedSprite* face = FaceOf(t.GetGameObject())) {
        if (face->HasAnimation("Scream")) face->PlayAnim("Scream");
        else engine::LogWarning("WARNING: (" + GetName() + ") packed sprite doesn't contain animation, Scream", this);
    }
    engine::Vector3 at = t.GetPosition();
    at.z -= 0.3f;
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    _ice.Hold(pool ? pool->SpawnEffect(kIceEffect, at, engine::math::Identity()) : nullptr);
    Vellora::Vell_SoundManager::PlayAudioClip("SFX Freeze");
    // Without ice (an exhausted pool) there is nothing to carry or take back; the rest still runs.
    if (ZOB_SpecialEffect* ice = _ice.Get()) {
        ice->GetTransform().SetParent(&t);
        m_fruitWatch.Join(*fruit, [this](engine::GameObject* go) { RemoveSubEffects(go); });
    }
    Commentate("Surprise", 1.5f);
    RaiseHit(&collider->GetTransform());
}

void HRD_Gizmo_BonusPointTarget_ACVent::RemoveSubEffects(engine::GameObject*) {
    m_fruitWatch.Leave();
    _ice.Despawn();
}

void HRD_Gizmo_BonusPointTarget_ACVent::CheckAchievement() {
    // The fate goes in before the base check, which can then count it.
    if (const Fruit* fruit = SelectedFruit()) StoreFate(fruit->FruitType(), "Frozen");
    HRD_Gizmo_BonusPointTarget::CheckAchievement();
}

} // namespace game
