/*
 * Sets up the scroll list an owner component keeps on a child object. The child is looked up by
 * name before one is made, so repeated calls reuse it; framing and axis setup then work on the
 * view that lookup returned.
 */
#include "framework/ui/ScrollListBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellView.h"

namespace Vellora {

VellScrollListView* ScrollListBuilding::FindOrCreate(engine::Component& owner) {
    engine::Transform& parent = owner.GetTransform();
    engine::Transform* child = nullptr;
    // The `!child` test ends the search at the first match, so among children of the same name the
    // lowest index wins.
    for (int i = 0; i < parent.GetChildCount() && !child; ++i)
        if (parent.GetChild(i)->GetGameObject().GetName() == "ScrollList") child = parent.GetChild(i);
    if (!child) {
        engine::GameObject* go = owner.GetWorld().CreateGameObject("ScrollList");
        go->SetLayer(owner.GetGameObject().GetLayer());
        go->GetTransform().SetPosition(parent.GetPosition());
        go->GetTransform().SetParent(&parent, true);
        child = &go->GetTransform();
    }
    return VellExtensions::FindOrAddComponent<VellScrollListView>(child->GetGameObject());
}

void ScrollListBuilding::SetScrollView(VellScrollListView& list, const engine::Bounds& frame) {
    // SetFrame may run other code, so the list is held through a Ref and both it and its view are
    // tested again afterwards.
    engine::Ref<VellScrollListView> held(&list);
    if (VellView* view = list.View()) view->SetFrame(frame);
    if (held && held->View()) held->SetScreenRect(held->View()->ScreenRect());
}

void ScrollListBuilding::SetScrollListSize(VellScrollListView& list, bool verticalList, int spaceBetweenItems) {
    list.SetAutoGenerateScrollSize(true);
    list.SetScrollsVertically(verticalList);
    list.SetScrollsHorizontally(!verticalList);
    // Only the scrolled axis's padding is written; the other keeps its former value.
    if (verticalList) list.SetYPadding(float(spaceBetweenItems));
    else list.SetXPadding(float(spaceBetweenItems));
    // Comes last so that the items are laid out with the settings above.
    list.PopulateScrollArea();
}

} // namespace Vellora
