#pragma once
/// A joystick whose thumb stays inside a rectangle of +-`Range` per axis and whose touch area is
/// a box, both sized from the background's mesh. `Value` is the offset over the range, per axis.
#include "framework/ui/VellSpriteJoyStick.h"
#include "engine/physics/BoxCollider.h"

namespace Vellora {

class VellSquareSpriteJoyStick : public VellSpriteJoyStick {
public:
    /// Each axis clamped to -Range..+Range.
    void SetOffset(engine::Vector2 offset) override;
    engine::Vector2 Value() const override { return _offset / _range; }
    /// The base's frame, then (when CopyTriggerArea) the box and the range from the mesh; no
    /// mesh switches the box off, a mesh switches it on again.
    void OnBackgroundMeshUpdate(VellSpriteView& sender) override;
    /// The object's box collider, found or added on first read.
    virtual engine::BoxCollider* TriggerArea();
    virtual engine::Vector2 Range() const { return _range; }
    /// Each axis never below the smallest positive float, so `Value` never divides by zero.
    virtual void SetRange(engine::Vector2 range);

protected:
    friend struct UiRegistration;
    engine::Vector2 _range{1, 1};
    engine::Ref<engine::BoxCollider> _triggerArea;
};

} // namespace Vellora
