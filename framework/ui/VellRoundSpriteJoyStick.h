#pragma once
/// A joystick whose thumb stays inside a circle of `Radius` and whose touch area is a sphere,
/// both sized from the background's mesh. `Value` is the offset over the radius.
#include "framework/ui/VellSpriteJoyStick.h"
#include "engine/physics/SphereCollider.h"

namespace Vellora {

class VellRoundSpriteJoyStick : public VellSpriteJoyStick {
public:
    /// Longer than the radius (strictly) is scaled back to it, in the same direction.
    void SetOffset(engine::Vector2 offset) override;
    engine::Vector2 Value() const override { return _offset / _radius; }
    /// The base's frame, then (when CopyTriggerArea) the sphere and the radius from the mesh;
    /// no mesh switches the sphere off, a mesh switches it on again.
    void OnBackgroundMeshUpdate(VellSpriteView& sender) override;
    /// The object's sphere collider, found or added on first read.
    virtual engine::SphereCollider* TriggerArea();

    float Radius() const { return _radius; }
    /// Never below the smallest positive float, so `Value` never divides by zero.
    void SetRadius(float radius);

protected:
    friend struct UiRegistration;
    float _radius = 1;
    engine::Ref<engine::SphereCollider> _triggerArea;
};

} // namespace Vellora
