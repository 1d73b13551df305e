/*
 * Drops a knife on a fruit and cuts it after a short wait. OnCollisionEnter marks the board and
 * starts CollisionResult, which records the status and achievements at once but raises the hit
 * only at the end. The knife and the half fruit are held by the board, and the despawn watch
 * returns both through RemoveEffect. After each wait the routine makes sure it still has the same
 * spawn before it touches the fruit.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CuttingBoard.h"

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/TargetAchievements.h"
#include "game/profile/GameCenterOptions.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_CuttingBoard::Awake() {
    waitForSecondsCuttingBoard = engine::WaitForSeconds(delayAfterHittingCuttingBoard);
    AppleAchievementId = AchievementId(TargetAchievement::AppleBoard);
    SliceAchievementId = AchievementId(TargetAchievement::Slice);
    HRD_Gizmo_BonusPointTarget::Awake();
}

// The watch holds a callback on this board, so it is left before the board goes.
void HRD_Gizmo_BonusPointTarget_CuttingBoard::OnDestroy() { m_fruitWatch.Leave(); }

void HRD_Gizmo_BonusPointTarget_CuttingBoard::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered || !IsFruitContact(collision)) return;
    _triggered = true;
    StartCoroutine(CollisionResult(TargetContact(collision)));
}

// Called once for the knife and again for the slice, so the slice is still watched when no knife
// could be spawned.
void HRD_Gizmo_BonusPointTarget_CuttingBoard::WatchFruit(Ball_Hit& fruit) {
    m_fruitWatch.Join(fruit, [this](engine::GameObject* go) { RemoveEffect(go); });
}

engine::Routine HRD_Gizmo_BonusPointTarget_CuttingBoard::CollisionResult(TargetContact other) {
    Ball_Hit* hit = BallHitOrError(other.gameObject.Get());
    if (!hit) co_return;
    // The fruit may go back to the pool (and out again for another pitch) while the knife falls.
    const engine::Ref<Ball_Hit> fruit(hit);
    const std::uint64_t spawn = hit->SpawnCount();
    // Being alive is not enough, because the pool reuses the object. A fruit kept at spawn count 3
    // that went back and came out as 4 is alive, but it is another pitch's fruit.
    auto sameFruit = [&] { return fruit && fruit->IsAlive() && fruit->SpawnCount() == spawn; };

    // There is no early return for a fruit already SLICED, so one the fan has cut is cut and
    // scored here as well.
    hit->SetBallStatus(hit->BallStatus() | BALLSTATUS::SLICED);
    // Kept for the whole show: the next pitch may pick another fruit while this one is cut.
    const std::shared_ptr<Fruit> selected = HRD_Manager_HomeRunDerby::SelectedFruit;
    std::string sliceName = kAppleSlice;
    // The range test relies on the order of the FRUIT values. A kind outside it, or no selection,
    // keeps the apple slice and stores no fate.
    if (selected && selected->FruitType() >= FRUIT::Cantaloupe && selected->FruitType() <= FRUIT::Stitchy) {
        StoreFate(selected->FruitType(), "Sliced", true);
        // The name is used just as ToString gives it, without the change of case the fan makes, so
        // the pool's effect names have to match it exactly.
        sliceName = "p_Slice_" + ToString(selected->FruitType());
    } else {
        engine::LogWarning("WARNING: (" + GetName() + ") selected hit fruit not found", this);
    }
    if (selected) LogFruitEvent("gp_Knifed", selected->FruitType());
    CheckAchievement();

    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    // The knife starts up and to the side: for a fruit at (1, 2, 5) that is (51, 52, 4.7).
    engine::Vector3 at = hit->GetTransform().GetPosition() + engine::Vector3(kKnifeRise, kKnifeRise, -0.3f);
    knife.Hold(pool ? pool->SpawnEffect(kKnifeEffect, at, engine::math::Identity()) : nullptr);
    if (ZOB_SpecialEffect* k = knife.Get()) {
        // Joined before the wait, so a fruit that despawns while the knife falls takes it back at
        // once.
        WatchFruit(*hit);
        if (auto* thrown = dynamic_cast<Effect_Knife*>(k); thrown && !other.contacts.empty())
            thrown->ThrowKnife(engine::math::Magnitude(other.relativeVelocity), other.contacts[0].point);
    }
    co_await engine::WaitForSeconds(kThrowSeconds);
    if (!sameFruit()) {
        knife.Despawn();
        co_return;
    }

    Vellora::Vell_SoundManager::PlayAudioClip("SFX KnifeChop");
    // Read again, since the fruit may have moved during the wait.
    const engine::Vector3 p = hit->GetTransform().GetPosition();
    pool = ZOB_EffectsManager::instance();
    splat.Hold(pool ? dynamic_cast<Effect_Splat*>(pool->SpawnEffect(kSlashEffect, p + engine::Vector3(0, 0, -0.5f),
                                                                   engine::math::Identity()))
                    : nullptr);
    if (Effect_Splat* s = splat.Get(); s && selected) s->ColorParticle(selected->FruitType());
    slice.Hold(pool ? pool->SpawnEffect(sliceName, p + engine::Vector3(0, 0, 1), engine::math::Euler(-75, 0, 0)) : nullptr);
    if (slice.Get()) WatchFruit(*hit);
    if (engine::Rigidbody* body = hit->Body()) body->AddForce(engine::Vector3(0, 2, 0), engine::ForceMode::Impulse);

    engine::PackedSprite* face = FaceOf(hit->GetGameObject());
    if (face) {
        const std::string look = NextLook(face->GetCurrentAnimation(), kCutLooks);
        if (face->HasAnimation(look)) {
            face->StopAnim();
            face->PlayAnim(look);
        }
        if (selected) Vellora::Vell_SoundManager::StopChannel(selected->Sound("Scream"));
        // This second wait happens only for a fruit with a face, and it needs its own check, as
        // the fruit may go back during it too.
        co_await engine::WaitForSeconds(kScreamPause);
        if (!sameFruit()) {
            knife.Despawn();
            co_return;
        }
        if (selected) PlayFruitSound(*selected, "Scream");
    }
    Commentate("Mortified1", 1.5f);
    RaiseHit(&hit->GetTransform());
}

void HRD_Gizmo_BonusPointTarget_CuttingBoard::RemoveEffect(engine::GameObject*) {
    m_fruitWatch.Leave();
    knife.Despawn();
    slice.Despawn();
}

void HRD_Gizmo_BonusPointTarget_CuttingBoard::CheckAchievement() {
    // The fate is not stored here, unlike in the other targets, because CollisionResult has done
    // it before this call. The slice achievement below is submitted for any kind, even with no
    // fruit selected.
    if (const Fruit* fruit = SelectedFruit(); fruit && fruit->FruitType() == FRUIT::Apple)
        GameCenterOptions::SubmitAchievement(AppleAchievementId, 1);
    GameCenterOptions::SubmitAchievement(SliceAchievementId, 1);
    HRD_Gizmo_BonusPointTarget::CheckAchievement();
}

} // namespace game
