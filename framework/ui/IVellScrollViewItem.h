#pragma once
/// What a scroll list asks of each of its items: their size, a place for their centre, and
/// whether their touch colliders are on (a list switches them off while it scrolls).
#include "engine/core/Math.h"

namespace Vellora {

class IVellScrollViewItem {
public:
    virtual ~IVellScrollViewItem() = default;
    /// The item's size in its own local units.
    virtual engine::Vector3 GetItemSize() = 0;
    /// Places the item so that its centre is at `pos` in its parent's local space.
    virtual void PositionItem(const engine::Vector3& pos) = 0;
    virtual void EnableColliders(bool collidersActive) = 0;
};

} // namespace Vellora
