/*
 * Moves the figure each frame from two curves plus a jump offset, and turns the pitch's first
 * fruit contact into a one-off reaction. The two halves meet in `curOffset`: the reaction sets it
 * to `yOffset`, and the frame update adds it to the height and shrinks it toward zero. Awake has
 * to store the start position first, since the curve values are added to it.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Puffnell.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Puffnell::Awake() {
    if (engine::Transform* figure = puffnell.Get()) {
        startX = figure->GetLocalPosition().x;
        startY = figure->GetLocalPosition().y;
    }
    _animation = GetComponentInChildren<engine::Animation>(true);
    HRD_Gizmo_BonusPointTarget::Awake();
}

void HRD_Gizmo_BonusPointTarget_Puffnell::Update() {
    engine::Transform* figure = puffnell.Get();
    if (!figure) return;
    // The game time becomes a loop position in 0..1: at 12 s, 12 mod 5 is 2, so t is 0.4.
    const float t = std::fmod(engine::Time::GameTime(), kLoopSeconds) / kLoopSeconds;
    const engine::Vector3 at = figure->GetLocalPosition();
    figure->SetLocalPosition(
        {floatXCurve.Evaluate(t) + startX, floatYCurve.Evaluate(t) + startY + curOffset, at.z});
    // A 0.02 s frame keeps 1 - 2 * 0.02 = 0.96 of the jump, so it fades instead of dropping at
    // once.
    curOffset *= 1 - kOffsetDecay * engine::Time::DeltaTime();
}

void HRD_Gizmo_BonusPointTarget_Puffnell::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered || !IsFruitContact(collision)) return;
    if (engine::math::Magnitude(collision.relativeVelocity) >= minForceForTrigger) BumpIfOnTop(collision);
    // Any force sets it off; only a hard touch is bumped.
    StartCoroutine(CollisionResult(TargetContact(collision)));
    _triggered = true;
}

void HRD_Gizmo_BonusPointTarget_Puffnell::PlayOwnVoice() { PlayRandomVoice(mySource.Get(), allClips); }

engine::Routine HRD_Gizmo_BonusPointTarget_Puffnell::CollisionResult(TargetContact other) {
    curOffset = yOffset;
    Ball_Hit* fruit = BallHitOrError(other.gameObject.Get());
    if (!fruit) co_return; // stays fired for the pitch, without show or points
    PlayOwnVoice();
    if (const Fruit* selected = SelectedFruitOrWarn()) PlayFruitSound(*selected, "Scream");
    if (engine::PackedSprite* face = FaceOf(fruit->GetGameObject())) {
        const std::string look = NextLook(face->GetCurrentAnimation(), kBruiseLooks);
        // The face changes only to a different look that it has, but the bruise sound plays either
        // way.
        if (look != face->GetCurrentAnimation() && face->HasAnimation(look)) face->PlayAnim(look);
        Vellora::Vell_SoundManager::PlayAudioClip("Collide Bruise", 1);
    }
    if (engine::Rigidbody* body = fruit->Body()) body->AddForce({0, kThrowUp, 0}, engine::ForceMode::Impulse);
    Commentate("Mortified1", 1);
    RaiseHit(&fruit->GetTransform());
}

} // namespace game
