/*
 * Turns named touch messages into state changes and callback calls. Each handler drops out while
 * the control is Disabled; those that change the state do so through SetState before calling their
 * slot, so a callback already meets the new state. A press, or a drag over an Active control, also
 * leads to OnHold, and a release that ends an Active press leads to OnReleaseAsButton.
 */
#include "framework/input/VellControl.h"

namespace Vellora {

const engine::MessageTable& VellControl::Messages() {
    static const auto table = engine::MessageTable::For<VellControl>()
                                  .On("OnPress", &VellControl::OnPress)
                                  .On("OnRelease", &VellControl::OnRelease)
                                  .On("OnReleaseOutside", &VellControl::OnReleaseOutside)
                                  .On("OnDragOver", &VellControl::OnDragOver)
                                  .On("OnDragOutside", &VellControl::OnDragOutside)
                                  .On("OnDragExit", &VellControl::OnDragExit)
                                  .On("OnTouchConsumed", &VellControl::OnTouchConsumed)
                                  .Build();
    return table;
}

void VellControl::SetState(VellControlState state) {
    // Setting the current state again raises nothing; otherwise the field is written first, so a
    // listener reading `_state` through State() gets the new value.
    if (state == _state) return;
    const VellControlState old = _state;
    _state = state;
    stateChanged(*this, old, state);
}

// A disabled control ignores every message.
#define FD_IGNORE_IF_DISABLED() \
    if (_state == VellControlState::Disabled) return

void VellControl::OnPress(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    SetState(VellControlState::Active);
    press(*this, t);
    OnHold(t);
}

void VellControl::OnRelease(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    // Read before SetState overwrites it. After OnDragExit the state is already Normal, so letting
    // go then gives `release` but no button release.
    const VellControlState before = _state;
    SetState(VellControlState::Normal);
    release(*this, t);
    // The callee tests for Disabled again, so a `release` callback that disables the control
    // suppresses the button release.
    if (before == VellControlState::Active) OnReleaseAsButton(t);
}

void VellControl::OnReleaseOutside(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    SetState(VellControlState::Normal);
    releaseOutside(*this, t);
}

void VellControl::OnReleaseAsButton(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    releaseAsButton(*this, t);
}

void VellControl::OnDragOver(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    dragOver(*this, t);
    // Tested after the callback, so a `dragOver` handler that moves the control out of Active also
    // stops the hold.
    if (_state == VellControlState::Active) OnHold(t);
}

void VellControl::OnDragOutside(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    dragOutside(*this, t);
}

void VellControl::OnDragExit(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    SetState(VellControlState::Normal);
    dragExit(*this, t);
}

void VellControl::OnHold(VellGestureTouch* t) {
    FD_IGNORE_IF_DISABLED();
    hold(*this, t);
}

void VellControl::OnTouchConsumed(VellGestureTouch*) {
    FD_IGNORE_IF_DISABLED();
    // Leaving Active here means a later release of the claimed touch no longer counts as a button
    // release.
    SetState(VellControlState::Normal);
}

#undef FD_IGNORE_IF_DISABLED

} // namespace Vellora
