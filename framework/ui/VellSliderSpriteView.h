#pragma once
/// A slider of three sprite views on children: the maximum track (the whole bar), the minimum
/// track (the filled part, cropped by its clamp modifier to the value's share of the frame) and
/// the thumb. Its value runs 0..1; `ReturnValue` maps it onto MinimumValue..MaximumValue. A drag
/// of a touch that began on the slider sets the value from where the touch is along the bar;
/// lifting it springs back to 0.5 unless told not to. The view's frame and the touch area follow
/// the track and thumb meshes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/input/VellControl.h"
#include "engine/physics/BoxCollider.h"

namespace Vellora {

class VellClampMeshModifier;
class VellSpriteView;
class VellView;

class VellSliderSpriteView : public engine::Behaviour {
public:
    using Callback = engine::Slot<void(VellSliderSpriteView&)>;
    Callback valueChanged; ///< after each change of SliderValue
    Callback didLayout;    ///< after the slider's view has laid out

    virtual VellView* View();
    virtual void SetView(VellView* view);
    virtual VellControl* Control();
    virtual void SetControl(VellControl* control);
    /// The child "MinimumTrackSprite" at local (0, 0, -10), its clamp modifier listed in its generator.
    virtual VellSpriteView* MinimumTrackSprite();
    virtual void SetMinimumTrackSprite(VellSpriteView* sprite);
    /// The child "MaximumTrackSprite".
    virtual VellSpriteView* MaximumTrackSprite();
    virtual void SetMaximumTrackSprite(VellSpriteView* sprite);
    /// The child "ThumbSprite" at local (0, 0, -20).
    virtual VellSpriteView* ThumbSprite();
    virtual void SetThumbSprite(VellSpriteView* sprite);
    virtual engine::BoxCollider* TriggerArea();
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
    virtual bool IsHorizontal() const { return _isHorizontal; }
    virtual void SetIsHorizontal(bool horizontal) { _isHorizontal = horizontal; }
    virtual float MaximumValue() const { return _maximumValue; }
    virtual void SetMaximumValue(float value) { _maximumValue = value; }
    virtual float MinimumValue() const { return _minimumValue; }
    virtual void SetMinimumValue(float value) { _minimumValue = value; }

    /// A drag over the slider of a touch that began on it sets the value from its position.
    virtual void OnSliderPan(VellControl& control, VellGestureTouch* touch);
    /// The touch that began on the slider lifted: back to 0.5 when ResetOnRelease.
    virtual void OnSliderRelease(VellControl& control, VellGestureTouch* touch);
    virtual void OnViewDidLayout(VellView& sender);
    virtual void OnGeneratedMesh(VellSpriteView& sender);
    /// The view's direct child of that name (made when missing) with a sprite view.
    virtual VellSpriteView* FindOrCreateSliderSprite(const std::string& spriteName);
    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    virtual void ConnectView();
    virtual void DisconnectView();
    virtual void ConnectControl();
    virtual void DisconnectControl();
    /// Takes the new meshes of the maximum track and the thumb, and enables the minimum track.
    virtual void ConnectChildSprites();
    virtual void DisconnectChildSprites();
    /// The thumb moves to the value's place along the bar.
    virtual void MatchThumb();
    /// The minimum track keeps the value's share of the frame from its start, and is rebuilt.
    virtual void UpdateClampModifer();
    /// Frame and touch area from the meshes, the bar's half length, then thumb and fill. Never calls valueChanged.
    virtual void UpdateDisplay();

    float SliderValue() const { return _sliderValue; }
    /// Clamped to 0..1; a value approximately equal to the current one (or not a number) changes nothing.
    void SetSliderValue(float value);
    float ReturnValue() const { return MinimumValue() + _sliderValue * (MaximumValue() - MinimumValue()); }
    /// The minimum track's clamp modifier.
    VellClampMeshModifier* MinTrackClampModifier();

    void OnEnable() override;
    void OnDisable() override { DisconnectComponents(); }

protected:
    friend struct UiRegistration;
    float _sliderValue = 0.5f;
    engine::Ref<VellView> _view;
    engine::Ref<VellControl> _control;
    engine::Ref<VellSpriteView> _minimumTrackSprite;
    engine::Ref<VellSpriteView> _maximumTrackSprite;
    engine::Ref<VellSpriteView> _thumbSprite;
    engine::Ref<engine::BoxCollider> _triggerArea;
    bool _copyViewArea = true;
    engine::Vector3 _viewAreaOffset{0};
    engine::Vector3 _viewAreaPadding{0};
    bool _copyTriggerArea = true;
    engine::Vector3 _triggerAreaOffset{0};
    engine::Vector3 _triggerAreaPadding{0};
    bool _resetOnRelease = true;
    bool _isHorizontal = true;
    float _maximumValue = 100;
    float _minimumValue = 0;
    float _maxHit = 1;
    float _minHit = -1;

private:
    /// The value's place along the bar in the slider's local units.
    float Coordinate() const;
    /// The touch began on the slider's view and the control is not disabled.
    bool Accepts(const VellControl& control, const VellGestureTouch* touch);
};

} // namespace Vellora
