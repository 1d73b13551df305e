/*
 * Keeps one `ZorbinJump` subscription while enabled: the flag makes repeated enables or disables
 * harmless, and the stored token identifies the handler to remove.
 */
#include "game/derby/effects/HRD_Shadow.h"

#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

void HRD_Shadow::OnEnable() {
    if (m_joined) return;
    m_jumpToken = HRD_Manager_HomeRunDerby::ZorbinJump.Subscribe([this] { Jump(); });
    m_joined = true;
}

void HRD_Shadow::OnDisable() {
    if (!m_joined) return;
    HRD_Manager_HomeRunDerby::ZorbinJump.Unsubscribe(m_jumpToken);
    m_joined = false;
}

} // namespace game
