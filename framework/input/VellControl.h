#pragma once
/// The touch-sensitive core under every framework widget: receives the framework gesture
/// manager's touch messages, keeps a small state and calls the callback slots its owner (a widget
/// or a trigger) assigns. It has no handler for "OnDragEnter", so `dragEnter` is never called.
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/input/VellGestureTouch.h"

namespace Vellora {

enum class VellControlState : std::int32_t { Unknown = -1, Normal = 0, Enabled = 0, Over = 1, Active = 2, Disabled = 3, Count = 4 };

class VellControl : public engine::Behaviour {
    FD_MESSAGES(VellControl)
public:
    using Callback = engine::Slot<void(VellControl&, VellGestureTouch*)>;
    Callback press, release, releaseOutside, releaseAsButton, dragEnter, dragOver, dragOutside, dragExit, hold;
    engine::Slot<void(VellControl&, VellControlState, VellControlState)> stateChanged;

    virtual VellControlState State() const { return _state; }
    virtual void SetState(VellControlState state);

    virtual void OnPress(VellGestureTouch* touch);
    virtual void OnRelease(VellGestureTouch* touch);
    virtual void OnReleaseOutside(VellGestureTouch* touch);
    virtual void OnReleaseAsButton(VellGestureTouch* touch);
    virtual void OnDragOver(VellGestureTouch* touch);
    virtual void OnDragOutside(VellGestureTouch* touch);
    virtual void OnDragExit(VellGestureTouch* touch);
    virtual void OnHold(VellGestureTouch* touch);
    virtual void OnTouchConsumed(VellGestureTouch* touch);

protected:
    VellControlState _state = VellControlState::Unknown;
};

} // namespace Vellora
