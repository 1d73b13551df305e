#pragma once
/// Pinch: two touches; `scale` is their distance over the starting distance, `deltaScale` over
/// last frame's. A zero distance to divide by reads as no change (1).
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

template <class G>
class BasicPinchGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;

public:
    float scale = 1;
    float deltaScale = 1;

protected:
    void GestureBegan() override {
        const float d = Distance();
        startDistance = lastDistance = distance = d;
        scale = deltaScale = 1;
    }
    void GestureUpdate() override {
        const float d = Distance();
        scale = startDistance > 0 ? d / startDistance : 1.0f;
        deltaScale = lastDistance > 0 ? d / lastDistance : 1.0f;
        lastDistance = distance = d;
    }
    float Distance() { return glm::length(this->Slot(0).position - this->Slot(1).position); }

    float startDistance = 0;
    float lastDistance = 0;
    float distance = 0;
};

using VellPinchGestureRecognizer = BasicPinchGestureRecognizer<FrameworkGestures>;
using Vell_PinchGestureRecognizer = BasicPinchGestureRecognizer<GameGestures>;

} // namespace Vellora
