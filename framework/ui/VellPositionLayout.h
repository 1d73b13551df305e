#pragma once
/// Moves a view so that one of its points (minimum, centre, maximum) lines up with a point of its
/// target on the layout's axes, plus a padding in the view object's local scale; `Scale` on both
/// sides follows the target's scale instead.
#include <cstdint>

#include "framework/ui/VellLayout.h"

namespace Vellora {

enum class VellLayoutPoint : std::int32_t { Scale = 0, Min = 1, Center = 2, Max = 3 };

class VellPositionLayout : public VellLayout {
public:
    VellPositionLayout() { _viewAxis = VellAxis::x; }

    virtual VellLayoutPoint ViewPoint() const { return _viewPoint; }
    virtual void SetViewPoint(VellLayoutPoint point) { _viewPoint = point; }
    virtual VellLayoutPoint TargetPoint() const { return _targetPoint; }
    virtual void SetTargetPoint(VellLayoutPoint point) { _targetPoint = point; }
    virtual float Padding() const { return _padding; }
    virtual void SetPadding(float padding) { _padding = padding; }

    void Layout() override;

protected:
    friend struct UiRegistration;
    VellLayoutPoint _viewPoint = VellLayoutPoint::Center;
    VellLayoutPoint _targetPoint = VellLayoutPoint::Center;
    float _padding = 0;
};

} // namespace Vellora
