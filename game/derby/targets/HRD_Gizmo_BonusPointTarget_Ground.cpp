/*
 * Passes a contact on to the base rule only when the shared bruise test returns true, and clears
 * the bruise counts for each pitch.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Ground.h"

namespace game {

void HRD_Gizmo_BonusPointTarget_Ground::OnCollisionEnter(const engine::Collision& collision) {
    if (!BruiseContact(*this, kRule, m_state, collision)) return;
    HRD_Gizmo_BonusPointTarget::OnCollisionEnter(collision);
}

void HRD_Gizmo_BonusPointTarget_Ground::StartPitch() {
    m_state = BruiseState();
    _triggered = false;
    _isSkippingHitEnd = false;
}

} // namespace game
