/*
 * Plays a timed show as three routines side by side: the main one handles the fruit, the voice and
 * the face, while Fall moves the squash and Open turns the walls. They are kept in step only by
 * the delays in the header, so changing one delay shifts that part against the others. After a
 * wait the main routine asks for the live fruit again before using it. It ends with ResetBox,
 * which stops the other two and disarms the box.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Squash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/HeldFruit.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Squash::Awake() {
    _animation = GetComponentInChildren<engine::Animation>(true);
    HRD_Gizmo_BonusPointTarget::Awake();
}

void HRD_Gizmo_BonusPointTarget_Squash::OnCollisionEnter(const engine::Collision& collision) {
    // Unarmed, the touch is ignored and the box stays ready for a later one.
    if (!triggerHit || _triggered || !IsFruitContact(collision)) return;
    StartCoroutine(CollisionResult(TargetContact(collision)));
    _triggered = true;
}

void HRD_Gizmo_BonusPointTarget_Squash::ShowFrame(int frame) {
    // No frames: the face stays as it is, the timing does not change.
    engine::SpriteRenderer* face = squashRenderer.Get();
    if (!face || squashFrames.empty()) return;
    face->SetSprite(squashFrames[std::size_t(frame)]);
}

engine::Routine HRD_Gizmo_BonusPointTarget_Squash::CollisionResult(TargetContact collision) {
    engine::Log("Found Ball", this);
    Ball_Hit* hit = BallHitOrError(collision.gameObject.Get());
    if (!hit) co_return; // fired for the pitch, no show, no points
    HeldFruit fruit;
    fruit.Hold(hit);
    hit->pausingForAnims = true;
    const std::shared_ptr<Fruit> selected = HRD_Manager_HomeRunDerby::SelectedFruit;
    if (selected) PlayFruitSound(*selected, "Scream");
    if (engine::PackedSprite* face = FaceOf(hit->GetGameObject()); face && face->HasAnimation("Scream"))
        face->PlayAnim("Scream");

    // Counted from here, the walls turn from 0.5 s to 1.5 s and the squash falls from 2 s to 2.5
    // s. The fruit is hidden at 0.5 + 1.95 = 2.45 s, just before the landing.
    m_fall = StartCoroutine(Fall());
    m_open = StartCoroutine(Open());
    co_await engine::WaitForSeconds(kCatchSeconds);
    if (Ball_Hit* f = fruit.Live()) {
        if (engine::Rigidbody* body = f->Body()) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
        if (engine::Transform* spot = ballSpot.Get())
            f->GetTransform().SetPositionAndRotation(spot->GetPosition(), spot->GetRotation());
    }
    co_await engine::WaitForSeconds(kHoldSeconds);
    if (Ball_Hit* f = fruit.Live()) f->Hide();
    co_await engine::WaitForSeconds(kHiddenSeconds);

    PlayRandomVoice(mySource.Get(), allClips);
    Commentate("Mortified1", 1);
    if (Ball_Hit* f = fruit.Live()) RaiseHit(&f->GetTransform());

    auto release = [&fruit] {
        if (Ball_Hit* f = fruit.Live()) f->pausingForAnims = false;
    };
    float nextWait = kTalkSeconds;
    int frame = 0;
    const int frames = int(squashFrames.size());
    auto talking = [this] { return mySource && mySource->isPlaying(); };
    while (talking()) {
        // The step comes first, so the talk opens on frame 1 and wraps to frame 0 after the last.
        // The test keeps an empty list from causing a division by zero.
        if (frames > 0) frame = (frame + 1) % frames;
        ShowFrame(frame);
        co_await engine::WaitForSeconds(kFaceFrameSeconds);
        nextWait -= kFaceFrameSeconds;
        // Eight steps leave exactly 4 s, which is not below the limit; the ninth leaves 3.75 s and
        // lets the fruit go.
        if (nextWait < kReleaseBelow) release();
    }
    // A short line ends before the release inside the loop is reached, so it is done here.
    release();
    ShowFrame(0);
    // A 1 s line uses four steps and leaves 5 s to wait; one longer than 6 s leaves nothing, and
    // the reset follows at once.
    if (nextWait > 0) co_await engine::WaitForSeconds(nextWait);
    ResetBox();
}

engine::Routine HRD_Gizmo_BonusPointTarget_Squash::Fall() {
    co_await engine::WaitForSeconds(kFallDelay);
    engine::Transform* squash = squashObject.Get();
    if (!squash) co_return;
    squash->GetGameObject().SetActive(true);
    bool splashed = false;
    float f = 0;
    while (f < 1) {
        squash->SetLocalPosition(engine::math::LerpUnclamped(squashStart, squashEnd, f));
        f += kFallSpeed * engine::Time::DeltaTime();
        if (!splashed && f > kSplashAt) {
            splashed = true;
            if (engine::ParticleSystem* splash = squashEffect.Get()) splash->Play();
        }
        co_await engine::WaitForNextFrame();
        // The squash may be gone after the wait, so the pointer taken above is used again only if
        // this check passes.
        if (!squashObject) co_return;
    }
    // The loop's last move is short of the end, because f reaches 1 only after the position is
    // set.
    squash->SetLocalPosition(squashEnd);
    if (engine::AudioSource* source = mySource.Get(); source && splatClip) source->PlayOneShot(splatClip);
}

engine::Routine HRD_Gizmo_BonusPointTarget_Squash::Open() {
    co_await engine::WaitForSeconds(kOpenDelay);
    bool dusted = false;
    float f = 0;
    while (f < 1) {
        const float a = wallCurve.Evaluate(f) * 90;
        // The first wall turns one way and the rest the other: a curve value of 0.5 gives 45 and
        // -45 degrees.
        for (std::size_t i = 0; i < allXWalls.size(); ++i)
            if (engine::Transform* w = allXWalls[i].Get()) w->SetLocalEulerAngles({i == 0 ? a : -a, 0, 0});
        for (std::size_t i = 0; i < allZWalls.size(); ++i)
            if (engine::Transform* w = allZWalls[i].Get()) w->SetLocalEulerAngles({0, 0, i == 0 ? a : -a});
        if (!dusted && f > kDustAt) {
            dusted = true;
            for (const auto* walls : {&allXWallParticles, &allZWallParticles})
                for (const engine::Ref<engine::ParticleSystem>& p : *walls)
                    if (engine::ParticleSystem* dust = p.Get()) dust->Play();
        }
        f += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}

void HRD_Gizmo_BonusPointTarget_Squash::ResetBox() {
    // Both routines write what is reset below, so they are stopped first and cannot undo it.
    StopCoroutine(m_fall);
    StopCoroutine(m_open);
    for (const auto* walls : {&allXWalls, &allZWalls})
        for (const engine::Ref<engine::Transform>& w : *walls)
            if (engine::Transform* t = w.Get()) t->SetLocalRotation(engine::math::Identity());
    if (engine::Transform* squash = squashObject.Get()) squash->GetGameObject().SetActive(false);
    if (engine::ParticleSystem* splash = squashEffect.Get()) splash->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    triggerHit = false;
}

} // namespace game
