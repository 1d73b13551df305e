#pragma once
/// A power-up item of the canvas stats screen: switches the item between its buy pane and its
/// info pane by moving them to `ShowPos` or `HidePos`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class StatsScreenItemManager : public engine::Behaviour {
    FD_MESSAGES(StatsScreenItemManager)
public:
    engine::Ref<engine::GameObject> BuyPanel;
    engine::Ref<engine::GameObject> InfoPanel;
    std::string PaneName; // the item's name for analytics
    engine::Vector3 HidePos{-3000, 0, 0};
    engine::Vector3 ShowPos{0, 0, 0};

    void CloseButtonPressed();
    void InfoButtonPressed();

    void Start() override;
};

} // namespace game
