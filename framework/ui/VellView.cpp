#include "framework/ui/VellView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellLayout.h"

namespace Vellora {

using engine::Bounds;
using engine::Vector3;

engine::Transform& VellView::CachedTransform() const { return GetTransform(); }

void VellView::SetFrame(const Bounds& frame) {
    if (BoxesEqual(frame, _frame)) return;
    _frame = frame;
    CallSlot(FrameChanged, frame);
}

Vector3 VellView::Scale() {
    const Vector3 world = GetTransform().GetLossyScale();
    const Vector3 size = _frame.size(), base = _baseFrame.size();
    for (int a = 0; a < 3; ++a) _scale[a] = base[a] != 0.0f ? size[a] / base[a] * world[a] : 1.0f;
    return _scale;
}

void VellView::Layout() {
    engine::Ref<VellView> self(this);
    // The count is read once: a layout that adds to the list does not run in this pass.
    const size_t count = _layoutComponents.size();
    for (size_t i = 0; i < count && i < _layoutComponents.size(); ++i) {
        if (VellLayout* layout = _layoutComponents[i].Get()) layout->Layout();
        if (!self) return;
    }
    LayoutSubviews();
    if (!self) return;
    CallSlot(viewDidLayout, *this);
}

void VellView::LayoutSubviews() {
    engine::Ref<VellView> self(this);
    const int count = GetTransform().GetChildCount();
    for (int i = 0; i < count && self && i < GetTransform().GetChildCount(); ++i)
        if (VellView* child = GetTransform().GetChild(i)->GetGameObject().GetComponent<VellView>()) child->Layout();
}

engine::Rect VellView::ScreenRect() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    // The frame's corners go through the object's world scale before the camera sees them, so a
    // scaled view gives the rectangle it covers (at scale 1 the frame's offsets are world units).
    const Vector3 p = GetTransform().GetPosition(), s = GetTransform().GetLossyScale();
    const Vector3 lo = cam->WorldToScreenPoint(p + s * (_frame.center - _frame.extents));
    const Vector3 hi = cam->WorldToScreenPoint(p + s * (_frame.center + _frame.extents));
    return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

} // namespace Vellora
