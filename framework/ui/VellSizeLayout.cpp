/*
 * Reduces the target's growth to a single factor, applies it to copies of the view's size and
 * scale, and writes one of them back.
 */
#include "framework/ui/VellSizeLayout.h"

#include "engine/core/Transform.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Bounds;
using engine::Vector3;

void VellSizeLayout::Layout() {
    VellView* view = View();
    VellView* target = Target();
    if (!view || !target) return;
    const Vector3 size = target->Frame().size(), base = target->BaseFrame().size();
    // The first axis of TargetAxis gives the factor; with none set the multiplier is not applied.
    float m = 1.0f;
    for (int a = 0; a < 3; ++a)
        if (HasAxis(_targetAxis, a)) {
            // A target 150 wide over a base of 100 with multiplier 2 gives 3; a zero base counts
            // as ratio 1, which avoids the division.
            m = (base[a] != 0.0f ? size[a] / base[a] : 1.0f) * _scaleMultiplier;
            break;
        }
    engine::Transform& vt = view->GetTransform();
    const Bounds frame = view->Frame();
    Vector3 newSize = frame.size(), newScale = vt.GetLocalScale();
    for (int a = 0; a < 3; ++a)
        if (HasAxis(ViewAxis(), a)) {
            newSize[a] *= m;
            newScale[a] = m;
        }
    if (LayoutFrame()) view->SetFrame(Bounds(frame.center, newSize));
    else vt.SetLocalScale(newScale);
}

} // namespace Vellora
