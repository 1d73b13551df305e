/*
 * Handles wall contacts in two phases. Until the target has fired, a hard enough touch marks an
 * unbruised fruit as bruised, with a new face, a splat and a spoken comment, and the base rule
 * then gets the contact. Once it has fired, ball touches only play a thud and raise the count. The
 * bruise mark is kept on the fruit, the count on the wall.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Vertical_Bruise.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/BruisingSurface.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Vertical_Bruise::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered) {
        if (collision.gameObject && collision.gameObject->CompareTag(kBallTag)) {
            PlayThud(hits + 1); // the wall counts from 0 where the floor counts from 1
            ++hits;
        }
        return;
    }
    if (IsFruitContact(collision) && engine::math::Magnitude(collision.relativeVelocity) >= minForceForTrigger) {
        Ball_Hit* fruit = BallHitOrError(collision.gameObject);
        if (!fruit) return; // the contact is ignored: no mark, no score
        // A fruit that already carries the mark gets no second splat or face, but its contact
        // still reaches the base rule.
        if (!HasStatus(fruit->BallStatus(), BALLSTATUS::BRUISED)) {
            fruit->SetBallStatus(fruit->BallStatus() | BALLSTATUS::BRUISED);
            if (engine::PackedSprite* face = FaceOf(*collision.gameObject)) {
                const std::string look = NextLook(face->GetCurrentAnimation(), kBruiseLooks);
                if (look != face->GetCurrentAnimation() && face->HasAnimation(look)) face->PlayAnim(look);
                Vellora::Vell_SoundManager::PlayAudioClip("Collide Bruise", 1);
            }
            // Moved 0.25 back along x from the first contact point: a touch at x = 10 puts the
            // splat at 9.75.
            const engine::Vector3 at = collision.contacts[0].point - engine::Vector3(0.25f, 0, 0);
            ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
            auto* splat =
                pool ? dynamic_cast<Effect_Splat*>(pool->SpawnEffect(kSplatEffect, at, engine::math::Euler(0, 0, 180)))
                     : nullptr;
            engine::Log("(" + GetName() + ") splat at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                            std::to_string(at.z) + ")",
                        this);
            // The lookup runs before the test, so it happens even when no splat was spawned.
            if (const Fruit* selected = SelectedFruitOrWarn(); splat && selected) splat->ColorParticle(selected->FruitType());
            Commentate("Surprise", 1);
        }
    }
    // Weak touches and those of other objects come here too, and the base rule decides on them.
    HRD_Gizmo_BonusPointTarget::OnCollisionEnter(collision);
}

void HRD_Gizmo_BonusPointTarget_Vertical_Bruise::StartPitch() {
    hits = 0;
    HRD_Gizmo_BonusPointTarget::StartPitch();
}

} // namespace game
