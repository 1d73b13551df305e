#pragma once
/// An on/off button drawn by a sprite view with two frames (0 off, 1 on). A tap flips the state,
/// shows its frame, calls the method its control trigger names on the trigger's target (once,
/// in the new state) and raises `ToggleButtonStateChange`. While the finger is down the on frame
/// shows; leaving the button with the finger shows the state's frame again. Writing `IsToggled`
/// changes the state alone: no frame, no event.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "framework/input/VellControl.h"
#include "engine/physics/BoxCollider.h"

namespace Vellora {

class VellControlTrigger;
class VellSpriteView;

/// Shared with the radio buttons; a toggle only reports InActive and Active.
enum class ToggleButtonState : std::int32_t { InActive = 0, Active = 1, Disabled = 2 };

struct ToggleButtonStateChangeArgs {
    ToggleButtonStateChangeArgs(ToggleButtonState previousState, ToggleButtonState newState)
        : PreviousState(previousState), NewState(newState) {}
    ToggleButtonState PreviousState;
    ToggleButtonState NewState;
};

class VellToggleSpriteButton : public engine::Behaviour {
public:
    /// Raised with the toggle after each flip.
    engine::Event<VellToggleSpriteButton&, const ToggleButtonStateChangeArgs&> ToggleButtonStateChange;
    /// The box collider follows each new mesh of the sprite view (no offset, no padding).
    bool CopyTriggerArea = false;
    /// At each layout the sprite's mesh takes the view's frame; the generator stops copying the atlas size.
    bool OverrideSpriteFrame = false;

    // Found or added on the object on first read; another one is disconnected from and connected to.
    virtual VellControl* Control();
    virtual void SetControl(VellControl* control);
    virtual VellControlTrigger* Trigger();
    virtual void SetTrigger(VellControlTrigger* trigger);
    virtual engine::BoxCollider* TriggerArea();
    virtual bool IsToggled() const { return _isToggled; }
    virtual void SetIsToggled(bool toggled) { _isToggled = toggled; }
    virtual VellSpriteView* SpriteView();
    virtual void SetSpriteView(VellSpriteView* spriteView);

    /// Sprite view, control, trigger, in this order (a trigger added here finds the control).
    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    virtual void ConnectControl();
    virtual void DisconnectControl();
    /// The trigger then leaves its target to the toggle, which calls it after the flip.
    virtual void ConnectControlTrigger();
    virtual void DisconnectControlTrigger();
    /// Adds `MeshGenerated` beside other handlers of the sprite view's `generatedMesh` (once),
    /// takes its layout slot, fits the collider to the mesh already built and lays the view out.
    virtual void ConnectSpriteView();
    virtual void DisconnectSpriteView();
    virtual void ViewDidLayout(VellSpriteView& sender);
    virtual void ButtonPress(VellControl& control, VellGestureTouch* touch);
    virtual void ButtonTouchExit(VellControl& control, VellGestureTouch* touch);
    /// The flip. Code may call it with no sender to flip without calling any target.
    virtual void TriggerActivated(VellControlTrigger* sender);
    virtual void MeshGenerated(VellSpriteView& sender);
    virtual void OnToggleButtonStateChange(ToggleButtonState previousState, ToggleButtonState newState);
    /// Crops the sprite's mesh to `frame` with the sprite view's clamp modifier, listing it in
    /// the generator's modifiers once. For owners; nothing in the toolkit calls it.
    void ClampMesh(const engine::Bounds& frame);

    void OnEnable() override { ConnectComponents(); }
    void OnDisable() override { DisconnectComponents(); }

protected:
    friend struct UiRegistration;
    engine::Ref<VellControl> _control;
    engine::Ref<VellControlTrigger> _trigger;
    engine::Ref<engine::BoxCollider> _triggerArea;
    bool _isToggled = false;
    engine::Ref<VellSpriteView> _spriteView;

private:
    void ShowState();
    engine::EventToken m_meshGenerated = 0; // our handler in the sprite view's generatedMesh, 0 when none
};

} // namespace Vellora
