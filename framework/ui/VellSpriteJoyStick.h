#pragma once
/// Base of the on-screen joysticks: a background and a thumb sprite view on children of a view.
/// A touch that starts on the joystick and drags moves the thumb (through `Offset`, which the
/// kinds limit); the joystick reports the offset and a normalised `Value`. The kinds size their
/// limit and their touch area from the background's mesh. Not made on its own: a kind is.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/input/VellControl.h"

namespace engine {
class Collider;
class Mesh;
}

namespace Vellora {

class VellSpriteView;
class VellView;

class VellSpriteJoyStick : public engine::Behaviour {
public:
    using Callback = engine::Slot<void(VellSpriteJoyStick&)>;
    Callback valueChanged;      ///< after each accepted change of the offset
    Callback joyStickDidLayout; ///< after the joystick's view has laid out

    virtual VellView* View();
    virtual void SetView(VellView* view);
    virtual VellControl* Control();
    virtual void SetControl(VellControl* control);
    virtual engine::Vector2 Offset() const { return _offset; }
    /// The base stores the value as it is; the kinds limit it, move the thumb and report.
    virtual void SetOffset(engine::Vector2 offset) { _offset = offset; }
    /// The base answers the offset; the kinds divide it by their limit.
    virtual engine::Vector2 Value() const { return _offset; }
    virtual bool CopyViewArea() const { return _copyViewArea; }
    virtual void SetCopyViewArea(bool copy) { _copyViewArea = copy; }
    virtual engine::Vector3 ViewAreaOffset() const { return _viewAreaOffset; }
    virtual void SetViewAreaOffset(const engine::Vector3& offset) { _viewAreaOffset = offset; }
    virtual engine::Vector3 ViewAreaPadding() const { return _viewAreaPadding; }
    virtual void SetViewAreaPadding(const engine::Vector3& padding) { _viewAreaPadding = padding; }
    virtual bool CopyTriggerArea() const { return _copyTriggerArea; }
    virtual void SetCopyTriggerArea(bool copy) { _copyTriggerArea = copy; }
    virtual engine::Vector3 TriggerAreaOffset() const { return _triggerAreaOffset; }
    virtual void SetTriggerAreaOffset(const engine::Vector3& offset) { _triggerAreaOffset = offset; }
    virtual engine::Vector3 TriggerAreaPadding() const { return _triggerAreaPadding; }
    virtual void SetTriggerAreaPadding(const engine::Vector3& padding) { _triggerAreaPadding = padding; }
    virtual bool ResetOnRelease() const { return _resetOnRelease; }
    virtual void SetResetOnRelease(bool reset) { _resetOnRelease = reset; }

    void OnEnable() override { ConnectComponents(); }
    void OnDisable() override { DisconnectComponents(); }
    /// The direct child of that name (made when missing) with a sprite view.
    virtual VellSpriteView* FindOrCreateSpriteView(const std::string& objName);
    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    virtual void ConnectView();
    virtual void DisconnectView();
    virtual void ConnectControl();
    virtual void DisconnectControl();
    /// Takes the background's new meshes and activates the thumb's object.
    virtual void ConnectChildComponents();
    virtual void DisconnectChildComponents();
    /// The view's frame follows the background mesh (when CopyViewArea); the kinds then fit their trigger.
    virtual void OnBackgroundMeshUpdate(VellSpriteView& sender);
    virtual void OnViewDidLayout(VellView& sender);
    /// A drag of a touch that began on the joystick: the offset is the touch's screen point less
    /// the view's world position, over its world scale (one unit a pixel under a 1:1 interface camera).
    virtual void OnDragEvent(VellControl& sender, VellGestureTouch* touch);
    virtual void OnReleaseEvent(VellControl& sender, VellGestureTouch* touch);

    /// The child "Background", made on first read.
    VellSpriteView* Background();
    /// The child "Thumb", made on first read, 10 units in front of the background.
    VellSpriteView* Thumb();

protected:
    friend struct UiRegistration;
    VellSpriteJoyStick() = default;
    /// The background's mesh when it has vertices; none otherwise.
    std::shared_ptr<engine::Mesh> BackgroundMesh();
    /// For the kinds' trigger: without a background mesh it is switched off and none is returned;
    /// with one it is switched on again (one empty background, say before its picture is named,
    /// must not end the joystick) and the mesh is returned.
    std::shared_ptr<engine::Mesh> SwitchTrigger(engine::Collider& trigger);
    /// The kinds' offset write after limiting: a change is stored, moves the thumb and is reported.
    void StoreOffset(engine::Vector2 limited);

    engine::Ref<VellView> _view;
    engine::Ref<VellControl> _control;
    engine::Vector2 _offset{0};
    engine::Ref<VellSpriteView> _background;
    engine::Ref<VellSpriteView> _thumb;
    bool _copyViewArea = true;
    engine::Vector3 _viewAreaOffset{0};
    engine::Vector3 _viewAreaPadding{0};
    bool _copyTriggerArea = true;
    engine::Vector3 _triggerAreaOffset{0};
    engine::Vector3 _triggerAreaPadding{0};
    bool _resetOnRelease = true;
    engine::Vector2 _maxOffset{1, 1}; // held; nothing reads it
    engine::Vector2 _center{0, 0};    // held; nothing reads it
};

} // namespace Vellora
