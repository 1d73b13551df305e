#pragma once
/// A sprite view driven by a touch control: each change of the control's state shows the sprite
/// frame of that state (0 normal, 1 over, 2 pressed, 3 disabled), and a box collider on the
/// object follows each new mesh so that touches hit exactly the drawn area.
#include "engine/core/Math.h"
#include "framework/input/VellControl.h"
#include "framework/ui/VellSpriteView.h"
#include "engine/physics/BoxCollider.h"

namespace Vellora {

class VellControlTrigger;

class VellControlSpriteView : public VellSpriteView {
public:
    void ConnectComponents() override;
    void DisconnectComponents() override;
    /// The sprite view's handling (the view follows the mesh, then `generatedMesh`), then the
    /// trigger area is fitted to the mesh: its handlers still see the previous area.
    void OnGeneratedMesh(VellMeshGenerator& sender) override;

    /// Found or added on the object on first read.
    virtual VellControl* Control();
    virtual void SetControl(VellControl* control);
    /// The object's box collider, found or added on first read.
    virtual engine::BoxCollider* TriggerArea();
    virtual bool EnableSpriteStates() const { return _enableSpriteStates; }
    virtual void SetEnableSpriteStates(bool enable) { _enableSpriteStates = enable; }
    virtual bool CopyTriggerArea() const { return _copyTriggerArea; }
    virtual void SetCopyTriggerArea(bool copy) { _copyTriggerArea = copy; }
    virtual engine::Vector3 TriggerAreaOffset() const { return _triggerAreaOffset; }
    virtual void SetTriggerAreaOffset(const engine::Vector3& offset) { _triggerAreaOffset = offset; }
    virtual engine::Vector3 TriggerAreaPadding() const { return _triggerAreaPadding; }
    virtual void SetTriggerAreaPadding(const engine::Vector3& padding) { _triggerAreaPadding = padding; }
    virtual void ConnectControl();
    virtual void DisconnectControl();
    virtual void OnControlStateChanged(VellControl& sender, VellControlState fromState, VellControlState toState);
    /// Nothing: the hook the button replaces.
    virtual void OnTriggerActivated(VellControlTrigger& sender);

    /// Centre and size of the box: those of the mesh on the object of `meshOwner` plus the offset
    /// and the padding; without a mesh only the size is set, to zero.
    static void FitTriggerArea(engine::BoxCollider& area, const engine::Component& meshOwner, const engine::Vector3& offset,
                               const engine::Vector3& padding);

protected:
    friend struct UiRegistration;
    engine::Ref<VellControl> _control;
    engine::Ref<engine::BoxCollider> _triggerArea;
    bool _enableSpriteStates = true;
    bool _copyTriggerArea = true;
    engine::Vector3 _triggerAreaOffset{0};
    engine::Vector3 _triggerAreaPadding{0};
};

} // namespace Vellora
