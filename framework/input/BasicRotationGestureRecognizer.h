#pragma once
/// Rotation: two touches; `rotation` (degrees since the start) and `deltaRotation` (since last
/// frame). Each frame's change is taken the short way round, so crossing the line where the angle
/// between the fingers wraps from +180 to -180 does not jump by a full turn.
#include <cmath>
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

/// An angle in degrees brought into (-180, 180].
inline float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

template <class G>
class BasicRotationGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;

public:
    float rotation = 0;
    float deltaRotation = 0;

protected:
    void GestureBegan() override {
        startAngle = lastAngle = Angle();
        rotation = deltaRotation = 0;
    }
    void GestureUpdate() override {
        const float a = Angle();
        deltaRotation = WrapDegrees((lastAngle - a) * 57.29578f);
        rotation += deltaRotation;
        lastAngle = a;
    }
    float Angle() {
        const auto p0 = this->Slot(0).position, p1 = this->Slot(1).position;
        return std::atan2(p0.y - p1.y, p0.x - p1.x);
    }

    float startAngle = 0;
    float lastAngle = 0;
};

using VellRotationGestureRecognizer = BasicRotationGestureRecognizer<FrameworkGestures>;
using Vell_RotationGestureRecognizer = BasicRotationGestureRecognizer<GameGestures>;

} // namespace Vellora
