/*
 * Keeps the world's list of enabled screen texts current, with m_listSlot as the removal handle.
 */
#include "engine/gui/ScreenText.h"

#include "engine/core/World.h"

namespace engine {

void ScreenText::OnEnlist() { GetWorld().Enlisted<ScreenText>().Add(*this, m_listSlot); }
void ScreenText::OnDelist() { GetWorld().Enlisted<ScreenText>().Remove(m_listSlot); }

} // namespace engine
