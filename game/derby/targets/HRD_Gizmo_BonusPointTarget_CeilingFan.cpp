/*
 * Slices a fruit in flight and leaves the half fruit where the cut happened. OnTriggerEnter marks
 * the fan and starts CollisionResult, which runs without a wait: status and achievements first,
 * then the slice, and only with a slice in hand the slash, the animation, the sounds and the
 * raise. The slice is not parented to the fruit, but the despawn watch ties their ends together
 * through RemoveEffect.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CeilingFan.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/TargetAchievements.h"
#include "game/profile/GameCenterOptions.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_CeilingFan::Awake() {
    _waitForSecondsCuttingBoard = engine::WaitForSeconds(delayAfterHittingCuttingBoard);
    RapberryAchievementId = AchievementId(TargetAchievement::RapberryFan);
    _animation = GetComponent<engine::Animation>();
    HRD_Gizmo_BonusPointTarget::Awake();
}

// Takes back the callback that captures this, so a fruit that outlives the fan does not call into
// it.
void HRD_Gizmo_BonusPointTarget_CeilingFan::OnDestroy() { m_fruitWatch.Leave(); }

// Lowers the whole name and then raises the first letter, so "APPLE" and "apple" both give
// "p_Slice_Apple". The effect names in the pool have to follow that form.
std::string HRD_Gizmo_BonusPointTarget_CeilingFan::SliceNameFor(FRUIT kind) {
    std::string name = ToString(kind);
    // The cast matters: std::tolower is undefined for a negative char.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return kSlicePrefix + name;
}

void HRD_Gizmo_BonusPointTarget_CeilingFan::OnTriggerEnter(engine::Collider& other) {
    if (_triggered || !other.CompareTag(kBallTag)) return;
    _triggered = true;
    StartCoroutine(CollisionResult(engine::Ref<engine::Collider>(&other)));
}

engine::Routine HRD_Gizmo_BonusPointTarget_CeilingFan::CollisionResult(engine::Ref<engine::Collider> other) {
    engine::Collider* collider = other.Get();
    if (!collider) co_return;
    engine::Transform& t = FruitTransformOf(*collider);
    Ball_Hit* fruit = BallHitOrError(&t.GetGameObject());
    if (!fruit) co_return;
    // The fan was marked on entry, so it stays used for this pitch even when it leaves the fruit
    // alone.
    if (HasStatus(fruit->BallStatus(), BALLSTATUS::SLICED)) co_return;
    fruit->SetBallStatus(fruit->BallStatus() | BALLSTATUS::SLICED);
    const Fruit* selected = SelectedFruitOrWarn();
    std::string sliceName = selected ? SliceNameFor(selected->FruitType()) : kAppleSlice;
    if (selected) LogFruitEvent("gp_FanHit", selected->FruitType());
    // Placed ahead of the pool checks, so the fate and the achievement are recorded even when no
    // slice can be had and the routine ends without a raise.
    CheckAchievement();

    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    if (!pool) co_return;
    // This catches a kind the pool has no effect for. A known effect that still cannot be spawned
    // is caught by the check on _slice below.
    if (!pool->ContainsEffect(sliceName)) {
        engine::LogWarning("WARNING: (" + GetName() + ") EffectsManager doesn't contain effect, " + sliceName +
                               ". Spawing apple slice",
                           this);
        sliceName = kAppleSlice;
    }
    engine::Vector3 at = t.GetPosition();
    at.z -= 1;
    const engine::Quaternion turn = engine::math::Euler(-90, 0, 0);
    _slice.Hold(pool->SpawnEffect(sliceName, at, turn));
    if (!_slice.Get()) co_return;
    // The slash is tinted when it came; without it the show goes on.
    auto* slash = dynamic_cast<Effect_Splat*>(pool->SpawnEffect(kSlashEffect, at, turn));
    if (slash && selected) slash->ColorParticle(selected->FruitType());
    // Joined only once a slice is held, as RemoveEffect has nothing else to give back.
    m_fruitWatch.Join(*fruit, [this](engine::GameObject* go) { RemoveEffect(go); });
    if (engine::Animation* rock = _animation.Get()) rock->Play(kRockAnimation);

    if (engine::PackedSprite* face = FaceOf(t.GetGameObject())) {
        const BALLSTATUS status = fruit->BallStatus();
        const bool bruised = HasStatus(status, BALLSTATUS::BRUISED), burned = HasStatus(status, BALLSTATUS::BURNED);
        // The look comes from the status flags, not from the face now showing. The pair is tested
        // first, or a fruit both bruised and burned would stop at "SlicedBruised"; with neither
        // flag it gets "Scream".
        const char* look = bruised && burned ? "SlicedBurnedBruised"
                           : bruised         ? "SlicedBruised"
                           : burned          ? "SlicedBurned"
                                             : "Scream";
        if (face->HasAnimation(look)) face->PlayAnim(look);
        if (selected) PlayFruitSound(*selected, "Scream");
    }
    Vellora::Vell_SoundManager::PlayAudioClip("SFX FanChop");
    Commentate("Mortified1", 1.5f);
    RaiseHit(&collider->GetTransform());
}

void HRD_Gizmo_BonusPointTarget_CeilingFan::RemoveEffect(engine::GameObject*) {
    // The watch is left before the slice goes, so this fruit's next despawn does not come back
    // here.
    m_fruitWatch.Leave();
    _slice.Despawn();
}

void HRD_Gizmo_BonusPointTarget_CeilingFan::CheckAchievement() {
    if (const Fruit* fruit = SelectedFruit()) {
        // Stored ahead of the base check, so that the base can count this fate.
        StoreFate(fruit->FruitType(), "Sliced");
        if (fruit->FruitType() == FRUIT::Rapberry) GameCenterOptions::SubmitAchievement(RapberryAchievementId, 1);
    }
    HRD_Gizmo_BonusPointTarget::CheckAchievement();
}

} // namespace game
