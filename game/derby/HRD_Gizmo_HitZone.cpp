/*
 * Turns trigger contacts of colliders tagged `kPitchTag` into the zone's two events. On entry the
 * fruit's `Ball_Pitched` gets its strike before the event is raised, so handlers already find that
 * result set.
 */
#include "game/derby/HRD_Gizmo_HitZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneSystem.h"
#include "game/derby/fruit/Ball_Pitched.h"

namespace game {

namespace {
constexpr const char* kPitchTag = "HRD_Ball_Pitch";
}

void HRD_Gizmo_HitZone::OnBallEntersTheZone() {
    if (BallEntersTheZone.HasHandlers()) BallEntersTheZone.Raise();
}

void HRD_Gizmo_HitZone::OnBallExitsTheZone() {
    if (BallExitsTheZone.HasHandlers()) BallExitsTheZone.Raise();
}

bool HRD_Gizmo_HitZone::IsPrototypeBall(const engine::GameObject& go) {
    engine::SceneSystem* scenes = go.GetWorld().GetSystem<engine::SceneSystem>();
    // Without a scene system no component's type can be named, so the ball counts as no prototype
    // and the caller logs its error.
    if (!scenes) return false;
    for (const auto& c : go.GetAllComponents())
        if (const engine::TypeInfo* type = scenes->GetRegistry().FindFor(*c); type && type->name == "NewBall")
            return true;
    return false;
}

void HRD_Gizmo_HitZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kPitchTag)) return;
    // The search starts one level up, so a `Ball_Pitched` on the parent or beside the collider's
    // object is found too; an object without a parent is searched itself.
    engine::Transform* parent = other.GetTransform().GetParent();
    engine::GameObject& holder = parent ? parent->GetGameObject() : other.GetGameObject();
    if (Ball_Pitched* ball = holder.GetComponentInChildren<Ball_Pitched>()) {
        ball->PitchResult = PITCHRESULT::STRIKE;
    } else if (!IsPrototypeBall(other.GetGameObject())) {
        engine::LogError("ERROR: (" + GetName() + ") pitched ball missing Ball_Pitched component", this);
    }
    // Raised even when no `Ball_Pitched` was found: the error is logged but the entry still
    // counts.
    OnBallEntersTheZone();
}

void HRD_Gizmo_HitZone::OnTriggerExit(engine::Collider& other) {
    // A fruit despawned inside the zone reports its pair's end too; it vanished, it did not leave.
    if (!other.CompareTag(kPitchTag) || !other.GetGameObject().IsActiveInHierarchy()) return;
    OnBallExitsTheZone();
}

} // namespace game
