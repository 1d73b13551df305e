/*
 * Turns touches on a view into a limited thumb offset. Enabling puts handlers into the slots of
 * the view, the control and the background sprite view, which are found or made on first use. A
 * drag goes from OnDragEvent to the virtual SetOffset, where a kind limits it and passes it to
 * StoreOffset, which moves the thumb and raises valueChanged. Sizes travel separately: a new
 * background mesh sets the view's frame, and a finished layout hands the frame on to the
 * background. Handlers hold a handle to the joystick and do nothing once it is gone.
 */
#include "framework/ui/VellSpriteJoyStick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Vector2;
using engine::Vector3;

// ---- accessors ----------------------------------------------------------------------------------

VellView* VellSpriteJoyStick::View() {
    if (!_view) SetView(VellExtensions::FindOrAddComponent<VellView>(GetGameObject()));
    return _view.Get();
}

void VellSpriteJoyStick::SetView(VellView* view) {
    if (_view.Get() == view) return;
    if (_view) DisconnectView();
    // Stored before ConnectView, which reads the view back through View(): with the field still
    // empty, that would call SetView again and never end.
    _view = view;
    if (view) ConnectView();
}

VellControl* VellSpriteJoyStick::Control() {
    if (!_control) SetControl(VellExtensions::FindOrAddComponent<VellControl>(GetGameObject()));
    return _control.Get();
}

void VellSpriteJoyStick::SetControl(VellControl* control) {
    if (_control.Get() == control) return;
    if (_control) DisconnectControl();
    _control = control;
    if (control) ConnectControl();
}

VellSpriteView* VellSpriteJoyStick::FindOrCreateSpriteView(const std::string& objName) {
    return VellExtensions::FindOrAddComponent<VellSpriteView>(VellExtensions::FindOrCreateChild(GetTransform(), objName));
}

VellSpriteView* VellSpriteJoyStick::Background() {
    if (!_background) _background = FindOrCreateSpriteView("Background");
    return _background.Get();
}

VellSpriteView* VellSpriteJoyStick::Thumb() {
    if (!_thumb) {
        _thumb = FindOrCreateSpriteView("Thumb");
        // Runs whenever the handle is filled, so a child "Thumb" that already existed is moved
        // here too.
        if (VellSpriteView* thumb = _thumb.Get()) thumb->GetTransform().SetLocalPosition({0, 0, -10});
    }
    return _thumb.Get();
}

// A missing sprite view, a missing mesh filter, an unset mesh and a mesh without vertices all come
// back as null, so callers have one case to test. The read goes through Background(), so it can
// create the child.
std::shared_ptr<engine::Mesh> VellSpriteJoyStick::BackgroundMesh() {
    VellSpriteView* background = Background();
    engine::MeshFilter* holder = background ? background->GetComponent<engine::MeshFilter>() : nullptr;
    std::shared_ptr<engine::Mesh> mesh = holder ? holder->GetSharedMesh() : nullptr;
    return mesh && mesh->GetVertexCount() > 0 ? mesh : nullptr;
}

std::shared_ptr<engine::Mesh> VellSpriteJoyStick::SwitchTrigger(engine::Collider& trigger) {
    std::shared_ptr<engine::Mesh> mesh = BackgroundMesh();
    trigger.SetEnabled(mesh != nullptr);
    return mesh;
}

void VellSpriteJoyStick::StoreOffset(Vector2 limited) {
    // Compares limited values: a thumb held at its limit while the finger moves further out raises
    // no more reports.
    if (VectorsEqual(Vector3(limited, 0), Vector3(_offset, 0))) return;
    _offset = limited;
    engine::Ref<VellSpriteJoyStick> self(this);
    if (VellSpriteView* thumb = Thumb())
        if (VellView* view = thumb->View()) {
            engine::Transform& t = view->CachedTransform();
            // Only x and y follow the offset; z is read back so the thumb keeps its depth in front
            // of the background.
            t.SetLocalPosition({limited.x, limited.y, t.GetLocalPosition().z});
        }
    // Comes last, so a handler that reads the offset or the thumb finds both up to date.
    if (self) CallSlot(valueChanged, *this);
}

// ---- wiring -------------------------------------------------------------------------------------

void VellSpriteJoyStick::ConnectComponents() {
    engine::Ref<VellSpriteJoyStick> self(this);
    ConnectView();
    if (self) ConnectControl();
    if (self) ConnectChildComponents();
}

// Works on the held handles rather than the accessors, so taking the wiring down creates no
// component or child.
void VellSpriteJoyStick::DisconnectComponents() {
    DisconnectView();
    DisconnectControl();
    DisconnectChildComponents();
}

void VellSpriteJoyStick::ConnectView() {
    VellView* view = View();
    if (!view) return;
    engine::Ref<VellSpriteJoyStick> self(this);
    view->viewDidLayout = [self](VellView& v) {
        if (VellSpriteJoyStick* j = self.Get()) j->OnViewDidLayout(v);
    };
}

void VellSpriteJoyStick::DisconnectView() {
    if (VellView* view = _view.Get()) view->viewDidLayout = nullptr;
}

void VellSpriteJoyStick::ConnectControl() {
    VellControl* control = Control();
    if (!control) return;
    engine::Ref<VellSpriteJoyStick> self(this);
    VellControl::Callback drag = [self](VellControl& c, VellGestureTouch* t) {
        if (VellSpriteJoyStick* j = self.Get()) j->OnDragEvent(c, t);
    };
    VellControl::Callback release = [self](VellControl& c, VellGestureTouch* t) {
        if (VellSpriteJoyStick* j = self.Get()) j->OnReleaseEvent(c, t);
    };
    // Inside and outside share one handler: a drag that leaves the touch area keeps moving the
    // thumb, and a release out there still counts.
    control->dragOver = drag;
    control->dragOutside = drag;
    control->release = release;
    control->releaseOutside = release;
}

void VellSpriteJoyStick::DisconnectControl() {
    if (VellControl* control = _control.Get()) {
        control->dragOver = nullptr;
        control->dragOutside = nullptr;
        control->release = nullptr;
        control->releaseOutside = nullptr;
    }
}

void VellSpriteJoyStick::ConnectChildComponents() {
    engine::Ref<VellSpriteJoyStick> self(this);
    if (VellSpriteView* background = Background())
        background->generatedMesh.Assign([self](VellSpriteView& s) {
            if (VellSpriteJoyStick* j = self.Get()) j->OnBackgroundMeshUpdate(s);
        });
    if (!self) return;
    if (VellSpriteView* thumb = Thumb()) thumb->GetGameObject().SetActive(true);
}

void VellSpriteJoyStick::DisconnectChildComponents() {
    if (VellSpriteView* background = _background.Get()) background->generatedMesh.Clear();
}

// ---- handlers -----------------------------------------------------------------------------------

void VellSpriteJoyStick::OnBackgroundMeshUpdate(VellSpriteView& /*sender*/) {
    if (!CopyViewArea()) return;
    VellView* view = View();
    if (!view) return;
    // A mesh centred on (0, 0, 0) and 100 by 80, with offset (5, 0, 0) and padding (20, 20, 0),
    // gives a frame centred on (5, 0, 0) and 120 by 100. Without a mesh the frame shrinks to zero
    // size about its present centre.
    if (const std::shared_ptr<engine::Mesh> mesh = BackgroundMesh())
        view->SetFrame(engine::Bounds(mesh->GetBounds().center + ViewAreaOffset(), mesh->GetBounds().size() + ViewAreaPadding()));
    else
        view->SetFrame(engine::Bounds(view->Frame().center, Vector3(0)));
}

void VellSpriteJoyStick::OnViewDidLayout(VellView& sender) {
    engine::Ref<VellSpriteJoyStick> self(this);
    if (VellSpriteView* background = Background())
        if (VellView* view = background->View()) view->SetFrame(sender.Frame());
    if (self) CallSlot(joyStickDidLayout, *this);
}

void VellSpriteJoyStick::OnDragEvent(VellControl& sender, VellGestureTouch* touch) {
    if (sender.State() == VellControlState::Disabled || !touch) return;
    VellView* view = View();
    // The touch must have begun on the view's own transform, so a finger that slides in from
    // elsewhere moves nothing.
    if (!view || touch->startHit.transform.Get() != &view->CachedTransform()) return;
    const Vector3 o = view->CachedTransform().GetPosition(), s = view->CachedTransform().GetLossyScale();
    // A flattened axis would divide by zero: such a joystick cannot be dragged.
    if (s.x == 0.0f || s.y == 0.0f) return;
    // With the view at (100, 100) and scale (2, 2), a touch at (150, 120) asks for the offset (25,
    // 10). The call is virtual, so the kind's limit applies.
    SetOffset({(touch->position.x - o.x) / s.x, (touch->position.y - o.y) / s.y});
}

void VellSpriteJoyStick::OnReleaseEvent(VellControl& /*sender*/, VellGestureTouch* /*touch*/) {
    // Zero takes the same path as a drag, so in the kinds the thumb returns and valueChanged is
    // raised unless the offset was already zero. With the flag off the thumb stays where it was
    // left.
    if (ResetOnRelease()) SetOffset({0, 0});
}

} // namespace Vellora
