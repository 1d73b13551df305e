#pragma once
/// Binds one kind of control event to a named message on another object (reaching only handlers
/// that object's classes list by name) and to a callback of its own. Each trigger type owns one
/// slot of the control; the trigger connected last owns it.
#include <cstdint>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/input/VellControl.h"

namespace Vellora {

enum class VellControlTriggerType : std::int32_t {
    Press = 0, Release = 1, ReleaseOutside = 2, ReleaseAsButton = 3, DragEnter = 4, DragOver = 5, DragExit = 6, Hold = 7
};

struct VellControlStateChangeEventArgs {
    VellControlState fromState = VellControlState::Unknown;
    VellControlState toState = VellControlState::Unknown;
};

class VellControlTrigger : public engine::Behaviour {
public:
    engine::Slot<void(VellControlTrigger&)> triggerActivated;

    /// The stored control, else the one on this object (then stored).
    VellControl* Control();
    void SetControl(VellControl* control);
    /// The control as set, without looking one up on the object (what a scene file names).
    VellControl* AssignedControl() const { return _control.Get(); }
    VellControlTriggerType Trigger() const { return _trigger; }
    void SetTrigger(VellControlTriggerType type);
    engine::GameObject* ScriptToCall() const { return _scriptToCall.Get(); }
    void SetScriptToCall(engine::GameObject* go) { _scriptToCall = go; }
    const std::string& MethodToRun() const { return _methodToRun; }
    void SetMethodToRun(std::string name) { _methodToRun = std::move(name); }
    const std::string& StringToPass() const { return _stringToPass; }
    void SetStringToPass(std::string text) { _stringToPass = std::move(text); }
    /// Set from code by an owner that calls the target itself at its own moment (the toggle,
    /// after its flip): the trigger then only raises `triggerActivated`. Off by default.
    bool LeavesTargetToOwner() const { return _leavesTargetToOwner; }
    void SetLeavesTargetToOwner(bool leave) { _leavesTargetToOwner = leave; }

    virtual void OnTriggerActivated(VellControl& sender, VellGestureTouch* touch);

    void OnEnable() override { Connect(); }
    void OnDisable() override { Disconnect(); }

private:
    VellControl::Callback* SlotOf(VellControl& c) const;
    void Connect();
    void Disconnect();

    engine::Ref<VellControl> _control;
    VellControlTriggerType _trigger = VellControlTriggerType::ReleaseAsButton;
    engine::Ref<engine::GameObject> _scriptToCall;
    std::string _methodToRun;
    std::string _stringToPass;
    bool _leavesTargetToOwner = false;
};

} // namespace Vellora
