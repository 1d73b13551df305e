#pragma once
/// Resizes a view by the ratio of its target's frame to the target's base frame on one axis,
/// times a multiplier, on the layout's axes: through the view's frame, or as the object's local
/// scale (an absolute value, not a product with the old scale).
#include "framework/ui/VellLayout.h"

namespace Vellora {

class VellSizeLayout : public VellLayout {
public:
    virtual VellAxis TargetAxis() const { return _targetAxis; }
    virtual void SetTargetAxis(VellAxis axes) { _targetAxis = axes; }
    virtual float ScaleMultiplier() const { return _scaleMultiplier; }
    virtual void SetScaleMultiplier(float multiplier) { _scaleMultiplier = multiplier; }

    void Layout() override;

protected:
    friend struct UiRegistration;
    VellAxis _targetAxis = VellAxis::x;
    float _scaleMultiplier = 1;
};

} // namespace Vellora
