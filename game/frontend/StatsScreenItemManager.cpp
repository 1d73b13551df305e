/*
 * Swaps an item's buy pane and info pane by moving them between a shown and a hidden position. The
 * two button handlers mirror each other: each plays the click, hides one pane and then shows the
 * other.
 */
#include "game/frontend/StatsScreenItemManager.h"

#include "engine/core/Transform.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"

namespace game {

namespace {
// An unassigned pane is skipped, so the other one still moves.
void Move(engine::GameObject* pane, const engine::Vector3& position) {
    if (pane) pane->GetTransform().SetLocalPosition(position);
}
} // namespace

const engine::MessageTable& StatsScreenItemManager::Messages() {
    using M = StatsScreenItemManager;
    static const auto table = engine::MessageTable::For<M>()
                                  .On("CloseButtonPressed", &M::CloseButtonPressed)
                                  .On("InfoButtonPressed", &M::InfoButtonPressed)
                                  .Build();
    return table;
}

// Only the info pane is put away; the buy pane stays where the scene placed it.
void StatsScreenItemManager::Start() { Move(InfoPanel.Get(), HidePos); }

void StatsScreenItemManager::CloseButtonPressed() {
    Vellora::Vell_SoundManager::PlayAudioClip("SFX MenuClick");
    Move(InfoPanel.Get(), HidePos);
    Move(BuyPanel.Get(), ShowPos);
}

void StatsScreenItemManager::InfoButtonPressed() {
    Vellora::Vell_SoundManager::PlayAudioClip("SFX MenuClick");
    // `PaneName` tells the panes apart in the shared event.
    Vellora::VellAnalyticsManager::LogEventWithParameters("m_Stats_Info", {{"InfoType", PaneName}});
    Move(BuyPanel.Get(), HidePos);
    Move(InfoPanel.Get(), ShowPos);
}

} // namespace game
