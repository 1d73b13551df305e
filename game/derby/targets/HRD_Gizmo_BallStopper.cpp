/*
 * Waits for the first fruit contact after a pitch starts, then takes away the fruit's motion; a
 * flag makes later contacts do nothing until the next StartPitch or DebugHit.
 */
#include "game/derby/targets/HRD_Gizmo_BallStopper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

void HRD_Gizmo_BallStopper::Awake() { _collider = GetComponentInChildren<engine::Collider>(true); }

void HRD_Gizmo_BallStopper::OnEnable() {
    // A second subscription would overwrite the tokens, and the first could then no longer be
    // removed.
    if (m_joined) return;
    m_startToken = HRD_Manager_HomeRunDerby::StartPitch.Subscribe([this] { StartPitch(); });
    m_debugToken = HRD_Manager_HomeRunDerby::DebugHit.Subscribe([this] { StartPitch(); });
    m_joined = true;
}

void HRD_Gizmo_BallStopper::OnDisable() {
    if (!m_joined) return;
    HRD_Manager_HomeRunDerby::StartPitch.Unsubscribe(m_startToken);
    HRD_Manager_HomeRunDerby::DebugHit.Unsubscribe(m_debugToken);
    m_joined = false;
}

void HRD_Gizmo_BallStopper::StartPitch() { _triggered = false; }

void HRD_Gizmo_BallStopper::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered || !HRD_Gizmo_BonusPointTarget::IsFruitContact(collision)) return;
    // Set before the body is looked up, so a fruit without a body also uses up this pitch's touch.
    _triggered = true;
    engine::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
    // This replaces the body's drag; nothing here puts the old value back.
    body->SetDrag(DragAdded);
}

} // namespace game
