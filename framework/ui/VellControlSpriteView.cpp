/*
 * Links a control's state to the sprite frame shown, and each generated mesh to the size of the
 * object's box collider. State changes arrive through the control's single `stateChanged` slot,
 * while meshes arrive through the sprite view's `OnGeneratedMesh`. Control and collider are looked
 * up on first use and then held.
 */
#include "framework/ui/VellControlSpriteView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

VellControl* VellControlSpriteView::Control() {
    if (!_control) SetControl(VellExtensions::FindOrAddComponent<VellControl>(GetGameObject()));
    return _control.Get();
}

void VellControlSpriteView::SetControl(VellControl* control) {
    if (_control.Get() == control) return;
    // The old control's slot is cleared before the new one is stored, since `DisconnectControl`
    // works on whatever `_control` holds.
    if (_control) DisconnectControl();
    _control = control;
    if (control) ConnectControl();
}

engine::BoxCollider* VellControlSpriteView::TriggerArea() {
    if (!_triggerArea) _triggerArea = VellExtensions::FindOrAddComponent<engine::BoxCollider>(GetGameObject());
    return _triggerArea.Get();
}

void VellControlSpriteView::ConnectComponents() {
    VellSpriteView::ConnectComponents();
    ConnectControl();
}

void VellControlSpriteView::DisconnectComponents() {
    VellSpriteView::DisconnectComponents();
    DisconnectControl();
}

void VellControlSpriteView::ConnectControl() {
    VellControl* control = Control();
    if (!control) return;
    engine::Ref<VellControlSpriteView> self(this);
    control->stateChanged = [self](VellControl& c, VellControlState from, VellControlState to) {
        if (VellControlSpriteView* v = self.Get()) v->OnControlStateChanged(c, from, to);
    };
}

void VellControlSpriteView::DisconnectControl() {
    // Reads the held reference instead of `Control()`, which could add a new control while the
    // view is being taken down.
    if (VellControl* control = _control.Get()) control->stateChanged = nullptr;
}

void VellControlSpriteView::OnControlStateChanged(VellControl& /*sender*/, VellControlState /*fromState*/,
                                                  VellControlState toState) {
    if (!EnableSpriteStates()) return;
    // The state's numeric value is the frame index, so the order of the states and of the sprite's
    // frames must match: pressed, 2, shows frame 2.
    if (VellSprite* sprite = Sprite()) sprite->SetIndex(std::int32_t(toState));
}

void VellControlSpriteView::OnTriggerActivated(VellControlTrigger& /*sender*/) {}

void VellControlSpriteView::OnGeneratedMesh(VellMeshGenerator& sender) {
    // The base call runs outside handlers that may destroy this view, so the reference is checked
    // before any member is read again.
    engine::Ref<VellControlSpriteView> self(this);
    VellSpriteView::OnGeneratedMesh(sender);
    if (!self || !CopyTriggerArea()) return;
    if (engine::BoxCollider* area = TriggerArea()) FitTriggerArea(*area, sender, TriggerAreaOffset(), TriggerAreaPadding());
}

// Padding is a total, not a margin per side: a 100 by 40 mesh with padding (10, 10, 0) gets a 110
// by 50 box, 5 wider on each edge. Without a mesh the old centre stays.
void VellControlSpriteView::FitTriggerArea(engine::BoxCollider& area, const engine::Component& meshOwner,
                                           const engine::Vector3& offset, const engine::Vector3& padding) {
    const engine::MeshFilter* holder = meshOwner.GetComponent<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh> mesh = holder ? holder->GetSharedMesh() : nullptr;
    if (!mesh) {
        area.SetSize({0, 0, 0});
        return;
    }
    area.SetCenter(mesh->GetBounds().center + offset);
    area.SetSize(mesh->GetBounds().size() + padding);
}

} // namespace Vellora
