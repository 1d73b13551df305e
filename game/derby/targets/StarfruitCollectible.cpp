/*
 * Handles a starfruit from set-up to removal. The first accepted trigger entry starts the PickUp
 * coroutine, which hides the parts cached by Init, credits the derby manager and later destroys
 * the object. No hit is raised here, unlike for the balloon.
 */
#include "game/derby/targets/StarfruitCollectible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

void StarfruitCollectible::Init() {
    cachedTransform = &GetTransform();
    cachedRenderer = GetComponent<engine::Renderer>();
    cachedCollider = GetComponent<engine::Collider>();
    PointValue = 0;
}

void StarfruitCollectible::PlaceCollectible(const engine::Vector3& position) { GetTransform().SetPosition(position); }

void StarfruitCollectible::OnTriggerEnter(engine::Collider&) {
    // An entry during the lesson leaves the flag unset, so the starfruit remains collectable.
    if (m_collected || HRD_Manager_HomeRunDerby::IsPracticeHitting()) return;
    m_collected = true;
    StartCoroutine(PickUp());
}

engine::Routine StarfruitCollectible::PickUp() {
    if (engine::Renderer* r = cachedRenderer.Get()) r->SetEnabled(false);
    if (engine::Collider* c = cachedCollider.Get()) c->SetEnabled(false);
    if (engine::AudioSource* source = mySource.Get()) source->Play();
    if (engine::GameObject* burst = poppedParticle.Get()) burst->SetActive(true);
    // Credited before the wait, so the life does not depend on this object lasting the 3 s.
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->AddStarfruitPickup();
    co_await engine::WaitForSeconds(kRemoveAfterPop);
    GetWorld().Destroy(&GetGameObject());
}

} // namespace game
