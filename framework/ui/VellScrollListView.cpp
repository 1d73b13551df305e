/*
 * Lays items out in the scroller's local space and works out where the scroller may go.
 * PopulateScrollArea collects the items, positions them, then sets the scroller origin, the range
 * and the starting offset, each step using the one before. The base class still handles pans and
 * momentum and reaches the overrides here through virtuals. Start also scales the view's frame
 * size to world units, so the layout formulas divide by the world scale to get back to local
 * units.
 */
#include "framework/ui/VellScrollListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/input/VellGestureManager.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr const char* kLayerName = "ScrollList";

/// Bit n of a culling mask for a layer number, the number taken modulo 32 (so -1 is bit 31).
std::uint32_t LayerBit(int layer) { return 1u << (unsigned(layer) & 31u); }
} // namespace

// ---- values -------------------------------------------------------------------------------------

engine::Camera* VellScrollListView::FrameCamera() {
    if (!_frameCamera) _frameCamera = FindOrAddFrameCamera();
    return _frameCamera.Get();
}

void VellScrollListView::SetFrameCamera(engine::Camera* camera) {
    if (_frameCamera.Get() != camera) _frameCamera = camera;
}

Vector3 VellScrollListView::DivisorScale() {
    VellView* view = View();
    Vector3 l = view ? view->CachedTransform().GetLossyScale() : Vector3(1);
    for (int a = 0; a < 3; ++a)
        if (l[a] == 0.0f) l[a] = 1.0f;
    return l;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void VellScrollListView::Start() {
    engine::Ref<VellScrollListView> self(this);
    SetScreenRect();
    if (self) ClampScrollSize();
    if (self) UpdateRange();
    if (self) ScrollToTop();
    if (!self) return;
    if (VellView* view = View()) {
        const Bounds frame = view->Frame();
        // Only the size is scaled, the centre stays: a width of 100 at scale 2 becomes 200, and
        // later formulas divide it back. A second run would scale it again.
        view->SetFrame(Bounds(frame.center, frame.size() * view->CachedTransform().GetLossyScale()));
    }
    // Computed again from the scaled frame, before SetFrameCameraSize hands the rectangle to the
    // camera.
    if (self) SetScreenRect();
    if (self) SetFrameCameraSize();
    if (self) PopulateScrollArea();
}

void VellScrollListView::SetScreenRect() {
    VellView* view = View();
    if (!view) return;
    const Bounds& frame = view->Frame();
    const Vector3 at = view->CachedTransform().GetPosition() + frame.center;
    const Vector3 lo = at - frame.extents, hi = at + frame.extents;
    // A view at (400, 300) with centre 0 and extents (100, 150) gives the corner (300, 150) and
    // the size (200, 300).
    SetScreenRect(engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y));
}

void VellScrollListView::ScrollToTop() {
    // After UpdateRange both branches give the scroller origin, because each picks the limits that
    // were set to it.
    SetOffset(_scrollsHorizontally ? Vector2(_maxOffset.x, _minOffset.y) : Vector2(_minOffset.x, _minOffset.y));
    _velocity = Vector2(0);
}

void VellScrollListView::DisconnectComponents() {
    DisconnectView();
    DisconnectScrollList();
    _contents.clear();
}

// ---- range --------------------------------------------------------------------------------------

void VellScrollListView::ConnectScrollList() {
    VellView* view = View();
    if (!view) return;
    const Bounds& frame = view->Frame();
    const Vector3 l = DivisorScale();
    // Places the content's top on the frame's top. At scale 1 with centre 0, extents 50 and
    // content height 300, y is 0 + 50 - 300 = -250, so local height 300 lands on 50.
    SetScrollerOrigin({frame.center.x - frame.extents.x / l.x, frame.center.y + frame.extents.y / l.y - _scrollSize.y / l.y,
                       GetTransform().GetLocalPosition().z});
}

void VellScrollListView::UpdateRange() {
    VellView* view = View();
    if (!view) return;
    const Vector3 c = view->Frame().center, e = view->Frame().extents, f = view->Frame().size();
    const Vector3 l = DivisorScale(), o = _scrollerOrigin;
    const bool h = _scrollsHorizontally, v = _scrollsVertically;
    // One end of each axis is the origin, so ConnectScrollList must have run. In its example y
    // goes from -250, top aligned, to -50, where the content's bottom meets the frame's bottom.
    _minOffset = Vector2(h ? c.x + e.x / l.x - _scrollSize.x / l.x : o.x, o.y);
    _maxOffset = Vector2(o.x, v ? c.y - e.y / l.y : o.y);
    _minBounce = Vector2(h ? _minOffset.x - f.x * _bounce.x / l.x : o.x, v ? _minOffset.y - f.y * _bounce.y / l.y : o.y);
    _maxBounce = Vector2(h ? _maxOffset.x + f.x * _bounce.x / l.x : o.x, v ? _maxOffset.y + f.y * _bounce.y / l.y : o.y);
    SetOffset(Offset());
}

// ---- population ---------------------------------------------------------------------------------

void VellScrollListView::PopulateContents() {
    _contents.clear();
    engine::Transform* scroller = Scroller();
    VellView* view = View();
    const Vector3 l = view ? view->CachedTransform().GetLossyScale() : Vector3(1);
    // An axis that does not scroll stays 0, and SetScrollSize then raises it to the frame's size.
    Vector2 size{0};
    // An object without an item is dropped with an error; the ones after it are still laid out.
    for (size_t i = 0; i < ObjectContents.size();) {
        engine::GameObject* go = ObjectContents[i].Get();
        if (!go) {
            ++i;
            continue;
        }
        IVellScrollViewItem* item = go->GetComponent<IVellScrollViewItem>();
        if (!item) {
            engine::LogError(go->GetName() + " does not have a script that implements IScrollViewItem", go);
            // The next object slides into slot i, so the index is not advanced.
            ObjectContents.erase(ObjectContents.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The component reference tells when the item is gone, which the bare interface pointer
        // could not.
        _contents.push_back({dynamic_cast<engine::Component*>(item), item});
        if (scroller) go->GetTransform().SetParent(scroller, true);
        if (_scrollsHorizontally) size.x += _xPadding + item->GetItemSize().x * l.x;
        if (_scrollsVertically) size.y += _yPadding + item->GetItemSize().y * l.y;
        ++i;
    }
    // Each item brought one padding and the last is closed by one more: three items of 100 with
    // padding 10 at scale 1 make 340.
    if (_autoGenerateScrollSize)
        SetScrollSize({size.x + (_scrollsHorizontally ? _xPadding : 0.0f), size.y + (_scrollsVertically ? _yPadding : 0.0f)});
}

void VellScrollListView::PopulateScrollArea() {
    engine::Ref<VellScrollListView> self(this);
    PopulateContents();
    if (!self || _contents.empty()) return;
    const Vector3 l = DivisorScale();
    _lastPosition.x = _xPadding;
    // Items run down from the content's top. With height 340, padding 10 and items of 100 at scale
    // 1, the cursor starts at 330, so the centres are 280, 170 and 60.
    _lastPosition.y = _scrollSize.y / l.y - _yPadding;
    for (const Item& entry : _contents) {
        IVellScrollViewItem* item = entry.Get();
        if (!item) continue;
        const Vector3 s = item->GetItemSize();
        item->PositionItem({_lastPosition.x + s.x / 2, _lastPosition.y - s.y / 2, _lastPosition.z});
        if (!self) return;
        if (_scrollsHorizontally) _lastPosition.x += s.x + _xPadding;
        if (_scrollsVertically) _lastPosition.y -= s.y + _yPadding;
    }
    // The range is built on the origin, and the top on the range.
    ConnectScrollList();
    if (self) UpdateRange();
    if (self) ScrollToTop();
}

// ---- clipping -----------------------------------------------------------------------------------

engine::Camera* VellScrollListView::FindOrAddFrameCamera() {
    // A camera found here is returned as it is, with its mask, depth and gesture registration
    // untouched.
    if (engine::Camera* own = GetComponentInChildren<engine::Camera>()) return own;

    const int named = engine::LayerMask::NameToLayer(kLayerName);
    if (named < 0)
        engine::LogWarning("WARNING: (" + GetName() + ") no layer named \"ScrollList\": the frame camera draws layer 31 for it",
                           this);
    // Drawn after every camera present and over what they drew: the items land on the interface.
    float depth = 0;
    bool any = false;
    for (const engine::Camera* present : engine::Camera::GetAllCameras()) {
        // The first camera sets the depth without a comparison with 0, so depths of -5 and -3 give
        // -2 and not 0.
        depth = any ? std::max(depth, present->depth + 1) : present->depth + 1;
        any = true;
    }

    engine::GameObject* go = GetWorld().CreateGameObject("ScrollListFrameCamera");
    go->SetLayer(GetGameObject().GetLayer());
    engine::Camera* camera = go->AddComponent<engine::Camera>();
    if (!camera) return nullptr;
    camera->orthographic = true;
    go->GetTransform().SetParent(&GetTransform(), true);
    camera->farClipPlane = 500;
    camera->cullingMask = LayerBit(named) | LayerBit(GuiLayerMask);
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->depth = depth;

    VellGestureManager* gestures = GetWorld().FindObjectOfType<VellGestureManager>();
    if (!gestures) {
        engine::LogWarning("No VellGestureManager found in scene. Scroll List will not function correctly.", this);
        return camera;
    }
    // Camera and mask are added as a pair, to keep the two lists in step.
    gestures->raycastCameras.push_back(camera);
    gestures->layerMasks.push_back(camera->cullingMask);
    return camera;
}

void VellScrollListView::SetFrameCameraSize() {
    engine::Camera* camera = FrameCamera();
    VellView* view = View();
    if (!camera || !view) return;
    const Bounds& frame = view->Frame();
    // The 250 is half of the far plane given to a new camera, which leaves the frame's plane
    // midway.
    camera->GetTransform().SetLocalPosition({frame.center.x, frame.center.y, frame.center.z - 250.0f});
    camera->orthographicSize = frame.extents.y;
    camera->SetPixelRect(_screenRect);
}

// ---- scrolling ----------------------------------------------------------------------------------

void VellScrollListView::OnScrollBegan() {
    engine::Ref<VellScrollListView> self(this);
    // Colliders go off before the event is raised, so its handlers already find them off.
    for (size_t i = 0; i < _contents.size() && self; ++i)
        if (IVellScrollViewItem* item = _contents[i].Get()) item->EnableColliders(false);
    if (self) VellScrollArea::OnScrollBegan();
}

void VellScrollListView::OnScrollEnded() {
    engine::Ref<VellScrollListView> self(this);
    // They come back at release, while momentum may still be moving the content.
    for (size_t i = 0; i < _contents.size() && self; ++i)
        if (IVellScrollViewItem* item = _contents[i].Get()) item->EnableColliders(true);
    if (self) VellScrollArea::OnScrollEnded();
}

} // namespace Vellora
