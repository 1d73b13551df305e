#pragma once
/// One finger on the screen as seen in one frame, and the phases it goes through. Positions are
/// pixels with the origin at the bottom left and y growing upwards.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// Numbered as the gesture layer stores them.
enum class TouchPhase : std::uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    /// Small id, stable while the finger is down; a lifted finger's id is reused by later ones.
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position{0};
    /// Movement since the frame that last reported this finger; zero at Began.
    Vector2 deltaPosition{0};
    /// Unscaled seconds since the frame that last reported this finger; zero at Began.
    float deltaTime = 0;
};

} // namespace engine
