#pragma once
/// The fields both generations of touch record share: where a finger is, where it began, what it
/// hit then and now, and how long it has been down. Each generation adds its own way of claiming.
#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "framework/input/VellHitTester.h"

namespace Vellora {

struct GestureTouchState {
    /// -1 while the record is free or once its touch has ended.
    int fingerId = -1;
    engine::TouchPhase phase = engine::TouchPhase::Canceled;
    engine::Vector2 position{0};
    engine::Vector2 startPosition{0};
    /// Movement since the previous update of this touch.
    engine::Vector2 deltaPosition{0};
    bool startHitSuccess = false;
    bool hitSuccess = false;
    VellRaycastHit startHit;
    VellRaycastHit hit;
    float lifeSpan = 0;
    float deltaTime = 0;

    bool isActive() const {
        return fingerId != -1 && (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
                                  phase == engine::TouchPhase::Stationary);
    }
};

} // namespace Vellora
