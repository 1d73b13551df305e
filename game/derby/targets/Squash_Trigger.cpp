/*
 * Relays a batted fruit's entry to the squash box by setting the box's triggerHit flag.
 */
#include "game/derby/targets/Squash_Trigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/derby/fruit/Ball_Hit.h"

namespace game {

void Squash_Trigger::OnTriggerEnter(engine::Collider& other) {
    engine::Log("Found Ball Trigger", this);
    engine::Rigidbody* body = other.GetAttachedRigidbody();
    // Ball_Hit is looked up on the rigidbody's object, not the collider's, so a collider without a
    // body is ignored.
    if (!body || !body->GetGameObject().GetComponent<Ball_Hit>()) return;
    HRD_Gizmo_BonusPointTarget_Squash* box = masterScript.Get();
    if (!box) {
        engine::LogWarning("WARNING: (" + GetName() + ") has no squash target to arm", this);
        return;
    }
    box->triggerHit = true;
}

} // namespace game
