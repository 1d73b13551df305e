/*
 * Resolves the layout's own view and its target lazily. A failed look-up stores nothing and is
 * tried again at the next call; an object without a parent has no target unless one is set.
 */
#include "framework/ui/VellLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ui/VellView.h"

namespace Vellora {

VellView* VellLayout::View() {
    if (!_view) _view = GetComponent<VellView>();
    return _view.Get();
}

void VellLayout::SetView(VellView* view) { _view = view; }

void VellLayout::SetTarget(VellView* target) { _target = target; }

VellView* VellLayout::Target() {
    if (!_target)
        if (engine::Transform* parent = GetTransform().GetParent()) _target = parent->GetGameObject().GetComponent<VellView>();
    return _target.Get();
}

} // namespace Vellora
