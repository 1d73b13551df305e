/*
 * Decides what one touch of a batted fruit does to it: a thud, a big bruise, a small bruise or
 * nothing more. The outcome depends on the impact speed and on the BruiseState the caller keeps
 * between touches. A bruise also sets off a sound, a splat and a commentator line, but only the
 * big one changes the fruit's status.
 */
#include "game/derby/targets/BruisingSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"

namespace game {

namespace {
constexpr float kFloorSplatY = -2.49f;
constexpr float kCounterSplatY = 0.01f;

// Does nothing without a pool or when the effect is not a splat; without a fruit the splat keeps
// its own colour.
void SpawnTintedSplat(const char* name, const engine::Vector3& at, const Fruit* fruit) {
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    auto* splat = pool ? dynamic_cast<Effect_Splat*>(pool->SpawnEffect(name, at, engine::math::Identity())) : nullptr;
    if (splat && fruit) splat->ColorParticle(fruit->FruitType());
}
} // namespace

void PlayThud(int touchesBefore) {
    const float volume = touchesBefore <= 1 ? 1.0f : touchesBefore == 2 ? 0.66f : 0.33f;
    Vellora::Vell_SoundManager::PlayAudioClip("Collide Normal", volume);
}

bool BruiseContact(const HRD_Gizmo_BonusPointTarget& surface, const BruiseRule& rule, BruiseState& state,
                   const engine::Collision& collision) {
    const bool fruitTagged =
        collision.gameObject && collision.gameObject->CompareTag(HRD_Gizmo_BonusPointTarget::kBallTag);
    // The thud comes first, so the bruising touch itself never thuds unless a bruise came before.
    if (state.hits > 0 && fruitTagged) {
        // Volume follows the count before this touch: after a bruise sets it to 1, the next
        // touches play at 1, 0.66, then 0.33.
        PlayThud(state.hits);
        ++state.hits;
    }
    // An untagged toucher is no error, so the handler may go on. The contact test also protects
    // the read of `contacts[0]` below.
    if (!fruitTagged || collision.ContactCount() == 0) return true;
    Ball_Hit* fruit = surface.BallHitOrError(collision.gameObject);
    if (!fruit) return false;
    const float v = engine::math::Magnitude(collision.relativeVelocity);
    const engine::Vector3 point = collision.contacts[0].point;
    // A big bruise can follow a small one, but not the reverse. In that case the touch thuds
    // first, then the count restarts at 1.
    if (v >= surface.minForceForTrigger && !state.bigBruise) {
        state.bigBruise = true;
        fruit->SetBallStatus(fruit->BallStatus() | BALLSTATUS::BRUISED);
        if (engine::PackedSprite* face = HRD_Gizmo_BonusPointTarget::FaceOf(*collision.gameObject)) {
            const std::string look = HRD_Gizmo_BonusPointTarget::NextLook(face->GetCurrentAnimation(), rule.bigLooks);
            if (face->HasAnimation(look)) face->PlayAnim(look);
            Vellora::Vell_SoundManager::PlayAudioClip("Collide Bruise", 1);
        }
        SpawnTintedSplat("p_Effect_Bruise_Splat", {point.x, kFloorSplatY, point.z - 1}, surface.SelectedFruitOrWarn());
        HRD_Gizmo_BonusPointTarget::Commentate("Surprise", rule.surpriseSeconds);
        state.hits = 1;
    } else if (v < surface.minForceForTrigger && !state.bigBruise && !state.smallBruise) {
        state.smallBruise = true;
        Vellora::Vell_SoundManager::PlayAudioClip("Collide SmallBruise", 1);
        // A contact at height 1 puts the splat at 1.25 under the contact-height rule, otherwise at
        // 0.01.
        const float y = rule.smallSplatAtContactHeight ? point.y + 0.25f : kCounterSplatY;
        SpawnTintedSplat("p_Effect_Counter_Splat", {point.x, y, point.z - 0.3f}, surface.SelectedFruitOrWarn());
        HRD_Gizmo_BonusPointTarget::Commentate("Mortified1", 1);
        state.hits = 1;
    }
    return true;
}

} // namespace game
