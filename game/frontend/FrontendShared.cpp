#include "game/frontend/FrontendShared.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/kit/KitVisibility.h"
#include "game/profile/PlacementManager.h"

namespace game {

void PlaceAll(engine::GameObject& root) {
    std::vector<PlacementManager*> placements;
    root.GetComponentsInChildren(placements);
    for (PlacementManager* p : placements) p->Place();
}

void ShowSplat(engine::GameObject* splat, bool show) {
    if (splat) engine::SetRenderersEnabled(*splat, show);
}

} // namespace game

