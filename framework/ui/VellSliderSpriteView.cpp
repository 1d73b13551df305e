/*
 * Keeps a slider's thumb and fill in step with a value from 0 to 1. Enabling it wires the view,
 * control and child sprites, then runs UpdateDisplay, which sizes the view and touch area and sets
 * the hit range that dragging and thumb placement share. New track or thumb meshes run it again. A
 * drag goes through OnSliderPan to SetSliderValue, which moves the thumb, crops the fill and
 * raises valueChanged last. Getters find or create what they lack, while teardown reads the stored
 * handles and so creates nothing. Callbacks may destroy the slider, so longer sequences hold a
 * handle and test it between steps.
 */
#include "framework/ui/VellSliderSpriteView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Bounds;
using engine::Vector3;

namespace {
// Null when the sprite, its mesh filter or the mesh is absent, so callers test one pointer.
std::shared_ptr<engine::Mesh> MeshOf(VellSpriteView* sprite) {
    engine::MeshFilter* holder = sprite ? sprite->GetComponent<engine::MeshFilter>() : nullptr;
    return holder ? holder->GetSharedMesh() : nullptr;
}
} // namespace

// ---- accessors ----------------------------------------------------------------------------------

VellView* VellSliderSpriteView::View() {
    if (!_view) SetView(VellExtensions::FindOrAddComponent<VellView>(GetGameObject()));
    return _view.Get();
}

// The view is stored before ConnectView, which reads it back through View(); with the handle still
// empty, that would search and call SetView again without end.
void VellSliderSpriteView::SetView(VellView* view) {
    if (_view.Get() == view) return;
    if (_view) DisconnectView();
    _view = view;
    if (view) ConnectView();
}

VellControl* VellSliderSpriteView::Control() {
    if (!_control) SetControl(VellExtensions::FindOrAddComponent<VellControl>(GetGameObject()));
    return _control.Get();
}

// Order matters as in SetView: the old control is unhooked while still stored, and the new one is
// stored before ConnectControl asks for it.
void VellSliderSpriteView::SetControl(VellControl* control) {
    if (_control.Get() == control) return;
    if (_control) DisconnectControl();
    _control = control;
    if (control) ConnectControl();
}

VellSpriteView* VellSliderSpriteView::MinimumTrackSprite() {
    if (!_minimumTrackSprite) {
        VellSpriteView* track = FindOrCreateSliderSprite("MinimumTrackSprite");
        _minimumTrackSprite = track;
        if (!track) return nullptr;
        track->GetTransform().SetLocalPosition({0, 0, -10});
        // Listed once, as the bar lists its fill's: the fill shows the value only through it.
        if (VellSpriteMeshGenerator* g = track->MeshGenerator()) g->AddMeshModifier(track->ClampMeshModifier());
    }
    return _minimumTrackSprite.Get();
}

// Stores the sprite as it is: depth and the clamp modifier's listing are set up only by the
// getter, when it has to find the track itself.
void VellSliderSpriteView::SetMinimumTrackSprite(VellSpriteView* sprite) {
    if (_minimumTrackSprite.Get() != sprite) _minimumTrackSprite = sprite;
}

VellSpriteView* VellSliderSpriteView::MaximumTrackSprite() {
    if (!_maximumTrackSprite) _maximumTrackSprite = FindOrCreateSliderSprite("MaximumTrackSprite");
    return _maximumTrackSprite.Get();
}

// The new sprite's meshes are followed once ConnectChildSprites has run after this call.
void VellSliderSpriteView::SetMaximumTrackSprite(VellSpriteView* sprite) {
    if (_maximumTrackSprite.Get() != sprite) _maximumTrackSprite = sprite;
}

VellSpriteView* VellSliderSpriteView::ThumbSprite() {
    if (!_thumbSprite) {
        _thumbSprite = FindOrCreateSliderSprite("ThumbSprite");
        if (VellSpriteView* thumb = _thumbSprite.Get()) thumb->GetTransform().SetLocalPosition({0, 0, -20});
    }
    return _thumbSprite.Get();
}

void VellSliderSpriteView::SetThumbSprite(VellSpriteView* sprite) {
    if (_thumbSprite.Get() != sprite) _thumbSprite = sprite;
}

engine::BoxCollider* VellSliderSpriteView::TriggerArea() {
    if (!_triggerArea) _triggerArea = VellExtensions::FindOrAddComponent<engine::BoxCollider>(GetGameObject());
    return _triggerArea.Get();
}

VellClampMeshModifier* VellSliderSpriteView::MinTrackClampModifier() {
    VellSpriteView* track = MinimumTrackSprite();
    return track ? track->ClampMeshModifier() : nullptr;
}

// The sprites hang under the view, so their local positions count from its origin; the slider's
// own transform stands in when there is no view.
VellSpriteView* VellSliderSpriteView::FindOrCreateSliderSprite(const std::string& spriteName) {
    VellView* view = View();
    engine::GameObject& go = VellExtensions::FindOrCreateChild(view ? view->CachedTransform() : GetTransform(), spriteName);
    return VellExtensions::FindOrAddComponent<VellSpriteView>(go);
}

// ---- value --------------------------------------------------------------------------------------

void VellSliderSpriteView::SetSliderValue(float value) {
    // NaN fails every ordered comparison, so it is turned away before the clamp and the equality
    // test.
    if (std::isnan(value)) {
        engine::LogWarning("WARNING: (" + GetName() + ") VellSliderSpriteView value is not a number and is ignored", this);
        return;
    }
    value = engine::Mathf::Clamp01(value);
    if (Approximately(value, _sliderValue)) return;
    _sliderValue = value;
    // The slot is raised last so that handlers find thumb and fill already at the new value.
    engine::Ref<VellSliderSpriteView> self(this);
    MatchThumb();
    if (self) UpdateClampModifer();
    if (self) CallSlot(valueChanged, *this);
}

// In a range of -50 to 50, value 0.75 lands at -50 + 0.75 * 100 = 25. OnSliderPan does the
// reverse, so the two formulas must change together.
float VellSliderSpriteView::Coordinate() const { return _minHit + _sliderValue * (_maxHit + std::fabs(_minHit)); }

// ---- wiring -------------------------------------------------------------------------------------

void VellSliderSpriteView::OnEnable() {
    // Meshes built before the handlers were attached went unnoticed, so the display is brought up
    // to date once by hand.
    engine::Ref<VellSliderSpriteView> self(this);
    ConnectComponents();
    if (self) UpdateDisplay();
}

void VellSliderSpriteView::ConnectComponents() {
    engine::Ref<VellSliderSpriteView> self(this);
    ConnectView();
    if (self) ConnectControl();
    if (self) ConnectChildSprites();
}

void VellSliderSpriteView::DisconnectComponents() {
    DisconnectView();
    DisconnectControl();
    DisconnectChildSprites();
}

// When View() first finds the view, it comes back here through SetView, so the slot is assigned
// twice with an equivalent handler.
void VellSliderSpriteView::ConnectView() {
    VellView* view = View();
    if (!view) return;
    // The view can outlive the slider; a captured handle turns empty then, where a plain pointer
    // would dangle.
    engine::Ref<VellSliderSpriteView> self(this);
    view->viewDidLayout = [self](VellView& v) {
        if (VellSliderSpriteView* s = self.Get()) s->OnViewDidLayout(v);
    };
}

void VellSliderSpriteView::DisconnectView() {
    if (VellView* view = _view.Get()) view->viewDidLayout = nullptr;
}

void VellSliderSpriteView::ConnectControl() {
    VellControl* control = Control();
    if (!control) return;
    engine::Ref<VellSliderSpriteView> self(this);
    control->dragOver = [self](VellControl& c, VellGestureTouch* t) {
        if (VellSliderSpriteView* s = self.Get()) s->OnSliderPan(c, t);
    };
    // Both ways of lifting share one callback, so a touch that ends off the slider resets it too.
    VellControl::Callback release = [self](VellControl& c, VellGestureTouch* t) {
        if (VellSliderSpriteView* s = self.Get()) s->OnSliderRelease(c, t);
    };
    control->release = release;
    control->releaseOutside = release;
}

void VellSliderSpriteView::DisconnectControl() {
    if (VellControl* control = _control.Get()) {
        control->dragOver = nullptr;
        control->release = nullptr;
        control->releaseOutside = nullptr;
    }
}

// The fill gets no mesh handler: UpdateClampModifer rebuilds the fill itself, and answering that
// with UpdateDisplay would lead back to the same rebuild.
void VellSliderSpriteView::ConnectChildSprites() {
    engine::Ref<VellSliderSpriteView> self(this);
    auto handler = [self](VellSpriteView& s) {
        if (VellSliderSpriteView* slider = self.Get()) slider->OnGeneratedMesh(s);
    };
    if (VellSpriteView* track = MaximumTrackSprite()) track->generatedMesh.Assign(handler);
    if (!self) return;
    if (VellSpriteView* thumb = ThumbSprite()) thumb->generatedMesh.Assign(handler);
    if (!self) return;
    if (VellSpriteView* fill = MinimumTrackSprite()) fill->SetEnabled(true);
}

void VellSliderSpriteView::DisconnectChildSprites() {
    if (VellSpriteView* track = _maximumTrackSprite.Get()) track->generatedMesh.Clear();
    if (VellSpriteView* thumb = _thumbSprite.Get()) thumb->generatedMesh.Clear();
}

// ---- handlers -----------------------------------------------------------------------------------

bool VellSliderSpriteView::Accepts(const VellControl& control, const VellGestureTouch* touch) {
    // The start of the touch is compared, not its present hit, so a drag that began elsewhere and
    // crosses the slider is ignored.
    if (control.State() == VellControlState::Disabled || !touch) return false;
    VellView* view = View();
    return view && touch->startHit.transform.Get() == &view->CachedTransform();
}

void VellSliderSpriteView::OnSliderPan(VellControl& control, VellGestureTouch* touch) {
    if (!Accepts(control, touch)) return;
    // Local coordinates take the slider's position, rotation and scale out of the hit point. In a
    // range of -50 to 50, a touch at 25 gives (25 + 50) / 100 = 0.75, and one at 80 is clamped to
    // 50 and gives 1.
    const Vector3 p = GetTransform().InverseTransformPoint(touch->hit.point);
    const float c = std::clamp(IsHorizontal() ? p.x : p.y, _minHit, _maxHit);
    SetSliderValue((c + std::fabs(_minHit)) / (_maxHit + std::fabs(_minHit)));
}

void VellSliderSpriteView::OnSliderRelease(VellControl& control, VellGestureTouch* touch) {
    // Going through SetSliderValue raises valueChanged, unless the value was already about 0.5.
    if (Accepts(control, touch) && ResetOnRelease()) SetSliderValue(0.5f);
}

void VellSliderSpriteView::OnViewDidLayout(VellView& /*sender*/) { CallSlot(didLayout, *this); }

void VellSliderSpriteView::OnGeneratedMesh(VellSpriteView& /*sender*/) { UpdateDisplay(); }

// ---- display ------------------------------------------------------------------------------------

void VellSliderSpriteView::MatchThumb() {
    VellSpriteView* thumb = ThumbSprite();
    VellView* thumbView = thumb ? thumb->View() : nullptr;
    if (!thumbView) return;
    engine::Transform& t = thumbView->CachedTransform();
    // Only the coordinate along the bar is replaced; the one across it and the depth are kept.
    Vector3 p = t.GetLocalPosition();
    (IsHorizontal() ? p.x : p.y) = Coordinate();
    t.SetLocalPosition(p);
}

void VellSliderSpriteView::UpdateClampModifer() {
    VellView* view = View();
    VellClampMeshModifier* clamp = MinTrackClampModifier();
    if (!view || !clamp) return;
    // A horizontal frame from -50 to 50 at value 0.75 keeps x from -50 to 25. A vertical one fills
    // from its lowest y upwards.
    const Bounds f = view->Frame();
    const Vector3 mn = f.min(), mx = f.max(), size = f.size();
    Bounds kept;
    if (IsHorizontal()) kept.SetMinMax(mn, {mn.x + size.x * _sliderValue, mx.y, mx.z});
    else kept.SetMinMax(mn, {mx.x, mn.y + size.y * _sliderValue, mx.z});
    // The box must be set before GenerateMesh, so that the rebuild crops to the new value.
    clamp->SetFrame(kept);
    if (VellSpriteView* fill = MinimumTrackSprite())
        if (VellSpriteMeshGenerator* g = fill->MeshGenerator()) g->GenerateMesh();
}

void VellSliderSpriteView::UpdateDisplay() {
    engine::Ref<VellSliderSpriteView> self(this);
    VellView* view = View();
    if (!view) return;
    const std::shared_ptr<engine::Mesh> track = MeshOf(MaximumTrackSprite());
    const std::shared_ptr<engine::Mesh> thumb = MeshOf(ThumbSprite());
    // Without vertices in either mesh the size stays zero and the view keeps its centre, so only
    // offsets and paddings shape the areas.
    Vector3 centre = view->Frame().center, size(0);
    if (track && track->GetVertexCount() > 0) {
        centre = track->GetBounds().center;
        size = track->GetBounds().size();
    }
    if (thumb && thumb->GetVertexCount() > 0) {
        const Vector3 s = thumb->GetBounds().size();
        // A 200 by 20 track with a 30 by 40 thumb gives 200 by 40, tall enough for both. The
        // centre stays the track's, since the thumb moves.
        size = {std::max(size.x, s.x), std::max(size.y, s.y), 0.0f};
    }
    if (CopyViewArea()) {
        // Layout can reach didLayout handlers through OnViewDidLayout, so both objects are tested
        // before further use.
        engine::Ref<VellView> relaid(view);
        view->SetFrame(Bounds(centre + ViewAreaOffset(), size + ViewAreaPadding()));
        if (relaid) relaid->Layout();
        if (!self || !relaid) return;
    }
    // The centre and size are still the plain mesh values here, so the view's offset and padding
    // do not add to the touch area's own.
    if (CopyTriggerArea())
        if (engine::BoxCollider* area = TriggerArea()) {
            area->SetCenter(centre + TriggerAreaOffset());
            area->SetSize(size + TriggerAreaPadding());
        }
    // Read after SetFrame, so the range includes the view's padding: a frame 200 long gives -100
    // to 100. The floor of 1 keeps the divisor in OnSliderPan at 2 or more.
    const Vector3 frame = view->Frame().size();
    const float h = std::max(0.5f * (IsHorizontal() ? frame.x : frame.y), 1.0f);
    _maxHit = h;
    _minHit = -h;
    // Called directly because SetSliderValue returns early on an unchanged value, though the range
    // and frame may be new.
    MatchThumb();
    if (self) UpdateClampModifer();
}

} // namespace Vellora
