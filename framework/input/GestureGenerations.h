#pragma once
/// The two generations of the gesture layer share their logic through templates over one of these
/// tags: the framework's (`Vell...`) and the game's older copy (`Vell_...`). A tag names the touch
/// record and the few constants in which the generations differ; everything else lives once.
#include <cstdint>
#include "engine/core/Event.h"
#include "framework/input/VellGestureTouch.h"
#include "framework/input/Vell_GestureTouch.h"

namespace Vellora {

template <class G>
class BasicGestureManager;
template <class G>
class BasicGestureRecognizer;

struct FrameworkGestures {
    using Touch = VellGestureTouch;
    static constexpr bool kFramework = true;
    // Swipe tolerance: 5 degrees for a still finger up to 22.5 at 1700 pixels per second.
    static constexpr float kSwipeMinTolerance = 0.08726646f;
    static constexpr float kSwipeToleranceRange = 0.3054326f;
    static constexpr float kSwipeMaxTolerance = 0.3926991f;
    static constexpr float kSwipeSpeedRange = 1700.0f;
};

struct GameGestures {
    using Touch = Vell_GestureTouch;
    static constexpr bool kFramework = false;
    // The derby's swing: exact for a still finger, up to 45 degrees at 1900 pixels per second.
    static constexpr float kSwipeMinTolerance = 0.0f;
    static constexpr float kSwipeToleranceRange = 0.7853982f;
    static constexpr float kSwipeMaxTolerance = 0.7853982f;
    static constexpr float kSwipeSpeedRange = 1900.0f;
};

/// The static events of one generation (one set per tag, as the managers and recognisers of a
/// generation share them).
template <class G>
struct GestureEvents {
    static engine::Event<BasicGestureManager<G>&>& TouchesStarted() {
        static engine::Event<BasicGestureManager<G>&> e;
        return e;
    }
    static engine::Event<BasicGestureManager<G>&>& TouchesEnded() {
        static engine::Event<BasicGestureManager<G>&> e;
        return e;
    }
    static engine::Event<BasicGestureRecognizer<G>&>& GestureEnabled() {
        static engine::Event<BasicGestureRecognizer<G>&> e;
        return e;
    }
    static engine::Event<BasicGestureRecognizer<G>&>& GestureDisabled() {
        static engine::Event<BasicGestureRecognizer<G>&> e;
        return e;
    }
};

} // namespace Vellora
