/*
 * Carries a balloon from set-up to removal. Init draws a colour number, and that one number
 * selects both the animation and the burst colour from a single table. The first accepted trigger
 * entry starts the Pop coroutine, which works on the parts Init cached, so Init has to run before
 * anything can touch the balloon; without it the pop would find no renderer or collider to switch
 * off.
 */
#include "game/derby/targets/ScoreCollectible.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

namespace {
struct BalloonLook {
    const char* animation;
    engine::Color burst;
};
// The row number is the balloon type: 0 is Red, 4 is Yellow. If kBalloonTypes grows without a new
// row here, the added entry is zero-filled and its animation name is null.
constexpr std::array<BalloonLook, ScoreCollectible::kBalloonTypes> kLooks = {{
    {"Red", {0.929f, 0.372f, 0.4f, 1}},
    {"Green", {0.58f, 0.843f, 0.51f, 1}},
    {"Blue", {0.541f, 0.675f, 0.847f, 1}},
    {"Purple", {0.827f, 0.514f, 0.847f, 1}},
    {"Yellow", {0.843f, 0.859f, 0.49f, 1}},
}};
} // namespace

// Out-of-range types are clamped to the nearest row: -1 gives Red, 9 gives Yellow.
const char* ScoreCollectible::AnimationOf(int balloonType) {
    return kLooks[std::size_t(engine::Mathf::Clamp(balloonType, 0, kBalloonTypes - 1))].animation;
}

engine::Color ScoreCollectible::BurstColorOf(int balloonType) {
    return kLooks[std::size_t(engine::Mathf::Clamp(balloonType, 0, kBalloonTypes - 1))].burst;
}

void ScoreCollectible::Init() {
    cachedTransform = &GetTransform();
    cachedRenderer = GetComponent<engine::Renderer>();
    cachedCollider = GetComponent<engine::Collider>();
    cachedSprite = GetComponent<engine::PackedSprite>();
    balloonType = engine::Random::Range(0, kBalloonTypes);
    if (engine::PackedSprite* sprite = cachedSprite.Get()) sprite->PlayAnim(AnimationOf(balloonType));
    particleColor = BurstColorOf(balloonType);
    PointValue = kBalloonPoints;
}

void ScoreCollectible::PlaceCollectible(const engine::Vector3& position) { GetTransform().SetPosition(position); }

void ScoreCollectible::OnTriggerEnter(engine::Collider& other) {
    // During the hitting lesson this returns before the flag is set, so a touched balloon can
    // still be popped later.
    if (m_popped || HRD_Manager_HomeRunDerby::IsPracticeHitting()) return;
    m_popped = true;
    // The collider travels as a Ref because the coroutine outlives this call and its reference
    // argument.
    StartCoroutine(Pop(engine::Ref<engine::Collider>(&other)));
}

engine::Routine ScoreCollectible::Pop(engine::Ref<engine::Collider> other) {
    if (engine::Renderer* r = cachedRenderer.Get()) r->SetEnabled(false);
    if (engine::Collider* c = cachedCollider.Get()) c->SetEnabled(false);
    if (Vellora::VellAnalyticsManager::IsInit()) Vellora::VellAnalyticsManager::LogEvent("gp_BalloonPop");
    Vellora::Vell_SoundManager::PlayAudioClip("SFX BalloonPop");
    // The tint is set before the burst is activated, so the burst starts in the right colour.
    if (engine::Material* m = poppedParticleMaterial.get()) m->SetColor("_EmisColor", particleColor);
    if (engine::GameObject* burst = poppedParticle.Get()) burst->SetActive(true);
    engine::Collider* toucher = other.Get();
    RaiseHit(toucher ? &toucher->GetTransform() : nullptr);
    co_await engine::WaitForSeconds(kRemoveAfterPop);
    GetWorld().Destroy(&GetGameObject());
}

} // namespace game
