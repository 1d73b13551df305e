#pragma once
/// What the button list and the radio list share: the list view on their child "ScrollList",
/// its frame and its scrolling axis.
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace Vellora {

class VellScrollListView;

struct ScrollListBuilding {
    /// The view on the owner's direct child "ScrollList", found or added; the child is made at the
    /// owner's world position, on its layer, when missing.
    static VellScrollListView* FindOrCreate(engine::Component& owner);
    /// The list's frame becomes `frame`, and its screen rectangle the view's projected one.
    static void SetScrollView(VellScrollListView& list, const engine::Bounds& frame);
    /// Scrolls along one axis only, with that axis's padding, sized from its items; repopulates.
    static void SetScrollListSize(VellScrollListView& list, bool verticalList, int spaceBetweenItems);
};

} // namespace Vellora
