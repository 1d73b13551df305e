/*
 * Works out, axis by axis, how far the view must move for its chosen point to meet the target's,
 * then applies that offset either to the view's frame or to its local position. Nothing is moved
 * without a view and a target.
 */
#include "framework/ui/VellPositionLayout.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Bounds;
using engine::Vector3;

void VellPositionLayout::Layout() {
    VellView* view = View();
    VellView* target = Target();
    if (!view || !target) return;
    if ((_viewPoint == VellLayoutPoint::Scale) != (_targetPoint == VellLayoutPoint::Scale)) {
        engine::LogWarning("WARNING: (" + GetName() +
                               ") VellPositionLayout TargetPoint is not set to 'Scale'. It is currently designed to work with "
                               "both TargetPoint and ViewPoint being 'Scale'. Aborting position layout . . .",
                           this);
        return;
    }
    engine::Transform& vt = view->GetTransform();
    engine::Transform& tt = target->GetTransform();
    const Bounds frame = view->Frame(), targetFrame = target->Frame();
    const Vector3 ls = vt.GetLocalScale(), lp = vt.GetLocalPosition();
    const Vector3 tls = tt.GetLocalScale(), tlp = tt.GetLocalPosition();
    // A parent's frame is already in the view object's units; another target's goes through its local transform.
    const bool targetIsParent = vt.GetParent() == &tt;
    const Vector3 targetScale = _targetPoint == VellLayoutPoint::Scale ? target->Scale() : Vector3(1);

    Vector3 offset(0);
    for (int a = 0; a < 3; ++a) {
        // Axes outside the layout's mask keep an offset of 0.
        if (!HasAxis(ViewAxis(), a)) continue;
        float v = 0, t = 0;
        switch (_viewPoint) {
            // The view's point is taken through its own scale and position into its parent's
            // units, where it can be compared with the target's.
            case VellLayoutPoint::Min: v = frame.min()[a] * ls[a] + lp[a]; break;
            case VellLayoutPoint::Center: v = frame.center[a] * ls[a] + lp[a]; break;
            case VellLayoutPoint::Max: v = frame.max()[a] * ls[a] + lp[a]; break;
            case VellLayoutPoint::Scale: v = frame.center[a]; break;
            default: break; // a value outside the enumeration contributes nothing
        }
        switch (_targetPoint) {
            case VellLayoutPoint::Min: t = targetFrame.min()[a]; break;
            case VellLayoutPoint::Center: t = targetFrame.center[a]; break;
            case VellLayoutPoint::Max: t = targetFrame.max()[a]; break;
            // Minus the centre, this comes to (centre + position) x (scale - 1): with centre 0,
            // position 10 and scale 1.5 the offset is 5, giving 15.
            case VellLayoutPoint::Scale: t = frame.center[a] * targetScale[a] + lp[a] * (targetScale[a] - 1.0f); break;
            default: break;
        }
        const bool framePoint = _targetPoint == VellLayoutPoint::Min || _targetPoint == VellLayoutPoint::Center ||
                                _targetPoint == VellLayoutPoint::Max;
        if (framePoint && !targetIsParent) t = t * tls[a] + tlp[a];
        // With the view's minimum at -5, a parent's maximum at 20, padding 2 and scale 1, the
        // offset is 27 and the minimum lands at 22.
        offset[a] = t - v + _padding * ls[a];
    }
    if (LayoutFrame()) {
        // Only the centre shifts; the frame keeps its size and the transform stays put.
        Bounds moved = frame;
        moved.center += offset;
        view->SetFrame(moved);
    } else {
        vt.SetLocalPosition(lp + offset);
    }
}

} // namespace Vellora
