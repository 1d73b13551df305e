/*
 * Runs an on/off button over three collaborators: a control reports touches, a trigger reports its
 * activation, and a sprite view shows frame 0 or 1. A press shows frame 1 without touching the
 * state; the trigger's activation flips it, updates the frame, messages the target and raises the
 * event, in that order. Meshes and layouts of the sprite view come back here too, to fit the
 * collider and to resize the sprite. Components are found or added on first read, and handlers
 * hold a checked reference, since a target or a handler may destroy the button midway.
 */
#include "framework/ui/VellToggleSpriteButton.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellControlSpriteView.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

namespace Vellora {

// ---- accessors ----------------------------------------------------------------------------------

VellControl* VellToggleSpriteButton::Control() {
    if (!_control) SetControl(VellExtensions::FindOrAddComponent<VellControl>(GetGameObject()));
    return _control.Get();
}

void VellToggleSpriteButton::SetControl(VellControl* control) {
    if (_control.Get() == control) return;
    // Disconnecting reads the held control, so it comes before the new one is stored; connecting
    // reads it through Control(), so it comes after.
    if (_control) DisconnectControl();
    _control = control;
    if (control) ConnectControl();
}

VellControlTrigger* VellToggleSpriteButton::Trigger() {
    if (!_trigger) SetTrigger(VellExtensions::FindOrAddComponent<VellControlTrigger>(GetGameObject()));
    return _trigger.Get();
}

void VellToggleSpriteButton::SetTrigger(VellControlTrigger* trigger) {
    if (_trigger.Get() == trigger) return;
    if (_trigger) DisconnectControlTrigger();
    _trigger = trigger;
    if (trigger) ConnectControlTrigger();
}

engine::BoxCollider* VellToggleSpriteButton::TriggerArea() {
    if (!_triggerArea) _triggerArea = VellExtensions::FindOrAddComponent<engine::BoxCollider>(GetGameObject());
    return _triggerArea.Get();
}

VellSpriteView* VellToggleSpriteButton::SpriteView() {
    if (!_spriteView) SetSpriteView(VellExtensions::FindOrAddComponent<VellSpriteView>(GetGameObject()));
    return _spriteView.Get();
}

void VellToggleSpriteButton::SetSpriteView(VellSpriteView* spriteView) {
    if (_spriteView.Get() == spriteView) return;
    // DisconnectSpriteView also zeroes the subscription token; without that ConnectSpriteView
    // would take the new view for one already subscribed to.
    if (_spriteView) DisconnectSpriteView();
    _spriteView = spriteView;
    if (spriteView) ConnectSpriteView();
}

// ---- wiring -------------------------------------------------------------------------------------

void VellToggleSpriteButton::ConnectComponents() {
    engine::Ref<VellToggleSpriteButton> self(this);
    ConnectSpriteView();
    if (self) ConnectControl();
    if (self) ConnectControlTrigger();
}

void VellToggleSpriteButton::DisconnectComponents() {
    // These touch only held components, so disabling adds none, and they keep the references for
    // the next enable.
    DisconnectSpriteView();
    DisconnectControl();
    DisconnectControlTrigger();
}

void VellToggleSpriteButton::ConnectControl() {
    VellControl* control = Control();
    if (!control) return;
    engine::Ref<VellToggleSpriteButton> self(this);
    control->press = [self](VellControl& c, VellGestureTouch* t) {
        if (VellToggleSpriteButton* b = self.Get()) b->ButtonPress(c, t);
    };
    // Leaving with the finger undoes only the frame shown by the press; the state was not changed
    // by it.
    control->dragExit = [self](VellControl& c, VellGestureTouch* t) {
        if (VellToggleSpriteButton* b = self.Get()) b->ButtonTouchExit(c, t);
    };
}

void VellToggleSpriteButton::DisconnectControl() {
    if (VellControl* control = _control.Get()) {
        control->press = nullptr;
        control->dragExit = nullptr;
    }
}

void VellToggleSpriteButton::ConnectControlTrigger() {
    VellControlTrigger* trigger = Trigger();
    if (!trigger) return;
    // The toggle calls the target itself, after the flip: the trigger alone would call it before.
    trigger->SetLeavesTargetToOwner(true);
    engine::Ref<VellToggleSpriteButton> self(this);
    trigger->triggerActivated = [self](VellControlTrigger& t) {
        if (VellToggleSpriteButton* b = self.Get()) b->TriggerActivated(&t);
    };
}

void VellToggleSpriteButton::DisconnectControlTrigger() {
    if (VellControlTrigger* trigger = _trigger.Get()) trigger->triggerActivated = nullptr;
}

void VellToggleSpriteButton::ConnectSpriteView() {
    VellSpriteView* spriteView = SpriteView();
    if (!spriteView) return;
    engine::Ref<VellToggleSpriteButton> self(this);
    // A first SpriteView() read connects from inside the setter and then this call goes on as
    // well, so the steps here can run twice; the token keeps the subscription single.
    if (m_meshGenerated == 0)
        m_meshGenerated = spriteView->generatedMesh.Subscribe([self](VellSpriteView& s) {
            if (VellToggleSpriteButton* b = self.Get()) b->MeshGenerated(s);
        });
    spriteView->viewDidLayout = [self](VellSpriteView& s) {
        if (VellToggleSpriteButton* b = self.Get()) b->ViewDidLayout(s);
    };
    // A sprite view that built its mesh before we listened (one the toggle has just added) would
    // leave the collider unfitted, and so untouchable, until its next mesh.
    MeshGenerated(*spriteView);
    if (!self) return;
    // A layout now reaches ViewDidLayout through the slot just set, so with OverrideSpriteFrame on
    // the sprite takes the view's frame at once.
    if (VellView* view = spriteView->View()) view->Layout();
}

void VellToggleSpriteButton::DisconnectSpriteView() {
    VellSpriteView* spriteView = _spriteView.Get();
    if (!spriteView) return;
    spriteView->generatedMesh.Unsubscribe(m_meshGenerated);
    m_meshGenerated = 0;
    spriteView->viewDidLayout = nullptr;
}

// ---- handlers -----------------------------------------------------------------------------------

void VellToggleSpriteButton::ButtonPress(VellControl& /*control*/, VellGestureTouch* /*touch*/) {
    if (VellSpriteView* spriteView = SpriteView())
        if (VellSprite* sprite = spriteView->Sprite()) sprite->SetIndex(1);
}

void VellToggleSpriteButton::ButtonTouchExit(VellControl& /*control*/, VellGestureTouch* /*touch*/) { ShowState(); }

void VellToggleSpriteButton::ShowState() {
    // From on, the frames of a tap run 1, 1, 0; from off they run 0, 1, 1.
    if (VellSpriteView* spriteView = SpriteView())
        if (VellSprite* sprite = spriteView->Sprite()) sprite->SetIndex(IsToggled() ? 1 : 0);
}

void VellToggleSpriteButton::TriggerActivated(VellControlTrigger* sender) {
    engine::Ref<VellToggleSpriteButton> self(this);
    // The flip and the frame change can run overridden code and handlers that may destroy the
    // trigger. With no sender this reference is empty and the target's call is skipped.
    engine::Ref<VellControlTrigger> trigger(sender);
    SetIsToggled(!IsToggled());
    ShowState();
    if (!self) return;
    if (trigger)
        if (engine::GameObject* target = trigger->ScriptToCall())
            target->SendMessage(trigger->MethodToRun(), std::any(trigger->StringToPass()));
    if (!self) return;
    // Both are read after the target's call, so they report the state it left. From off, with no
    // write by the target, before is InActive and now is Active.
    const ToggleButtonState now = IsToggled() ? ToggleButtonState::Active : ToggleButtonState::InActive;
    const ToggleButtonState before = IsToggled() ? ToggleButtonState::InActive : ToggleButtonState::Active;
    OnToggleButtonStateChange(before, now);
}

void VellToggleSpriteButton::MeshGenerated(VellSpriteView& sender) {
    // Reached for each mesh the sprite view announces, and directly from ConnectSpriteView.
    if (!CopyTriggerArea) return;
    if (engine::BoxCollider* area = TriggerArea()) VellControlSpriteView::FitTriggerArea(*area, sender, {0, 0, 0}, {0, 0, 0});
}

void VellToggleSpriteButton::ViewDidLayout(VellSpriteView& sender) {
    if (!OverrideSpriteFrame) return;
    VellSpriteMeshGenerator* generator = sender.MeshGenerator();
    VellView* view = sender.View();
    if (!generator || !view) return;
    if (generator->CopyAtlasSize()) {
        engine::LogWarning("WARNING: (" + GetName() +
                               ") disabling togglebutton Sprites CopyAtlasSize to enable the mesh frame to match the "
                               "togglebutton view frame.",
                           this);
        // Turned off once, so later layouts give no warning unless it is switched on again.
        generator->SetCopyAtlasSize(false);
    }
    generator->SetFrame(view->Frame());
}

void VellToggleSpriteButton::OnToggleButtonStateChange(ToggleButtonState previousState, ToggleButtonState newState) {
    // The arguments are built only when somebody listens.
    if (ToggleButtonStateChange.HasHandlers())
        ToggleButtonStateChange.Raise(*this, ToggleButtonStateChangeArgs(previousState, newState));
}

void VellToggleSpriteButton::ClampMesh(const engine::Bounds& frame) {
    VellSpriteView* spriteView = SpriteView();
    VellClampMeshModifier* clamp = spriteView ? spriteView->ClampMeshModifier() : nullptr;
    VellSpriteMeshGenerator* generator = spriteView ? spriteView->MeshGenerator() : nullptr;
    if (!clamp || !generator) return;
    generator->AddMeshModifier(clamp);
    // Set before the rebuild, which applies it; with the order reversed the mesh would keep the
    // previous crop until its next build.
    clamp->SetFrame(frame);
    generator->GenerateMesh();
}

} // namespace Vellora
