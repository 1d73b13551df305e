/*
 * Places a lambda in the one control slot that matches the trigger type; when the control calls
 * it, OnTriggerActivated passes the event on to the target object and then to `triggerActivated`.
 * The slot is found from both the control and the type, so the setters disconnect before changing
 * either and connect again afterwards.
 */
#include "framework/input/VellControlTrigger.h"

namespace Vellora {

VellControl* VellControlTrigger::Control() {
    if (!_control) _control = GetGameObject().GetComponent<VellControl>();
    return _control.Get();
}

void VellControlTrigger::SetControl(VellControl* control) {
    if (_control.Get() == control) return;
    Disconnect();
    _control = control;
    // Connect goes through Control(), so replacing a set control with null falls back to the one
    // on this object.
    Connect();
}

void VellControlTrigger::SetTrigger(VellControlTriggerType type) {
    if (type == _trigger) return;
    Disconnect();
    _trigger = type;
    Connect();
}

VellControl::Callback* VellControlTrigger::SlotOf(VellControl& c) const {
    switch (_trigger) {
    case VellControlTriggerType::Press: return &c.press;
    case VellControlTriggerType::Release: return &c.release;
    case VellControlTriggerType::ReleaseOutside: return &c.releaseOutside;
    case VellControlTriggerType::ReleaseAsButton: return &c.releaseAsButton;
    case VellControlTriggerType::DragEnter: return &c.dragEnter;
    case VellControlTriggerType::DragOver: return &c.dragOver;
    case VellControlTriggerType::DragExit: return &c.dragExit;
    case VellControlTriggerType::Hold: return &c.hold;
    }
    // Reached only by a value outside the enum; Connect and Disconnect then leave the control
    // alone.
    return nullptr;
}

void VellControlTrigger::Connect() {
    VellControl* c = Control();
    if (!c) return;
    if (VellControl::Callback* slot = SlotOf(*c)) {
        // The lambda sits in the control and may outlive this trigger, so it holds a Ref and tests
        // it on each call instead of capturing `this`.
        engine::Ref<VellControlTrigger> self(this);
        *slot = [self](VellControl& sender, VellGestureTouch* touch) {
            if (self) self->OnTriggerActivated(sender, touch);
        };
    }
}

void VellControlTrigger::Disconnect() {
    VellControl* c = _control.Get();
    if (!c) return;
    if (VellControl::Callback* slot = SlotOf(*c)) *slot = nullptr;
}

void VellControlTrigger::OnTriggerActivated(VellControl& sender, VellGestureTouch* touch) {
    // A touch already claimed by a recogniser stops both the message and the callback; a null
    // touch counts as unclaimed.
    if ((touch && touch->Consumer()) || sender.State() == VellControlState::Disabled) return;
    // Only handlers registered under that name hear it; an unknown name does nothing.
    if (engine::GameObject* target = _leavesTargetToOwner ? nullptr : _scriptToCall.Get()) target->SendMessage(_methodToRun, std::any(_stringToPass));
    triggerActivated(*this);
}

} // namespace Vellora
