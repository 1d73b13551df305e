#pragma once
/// Swipe: adopts a touch that has moved more than 10 pixels and fails it as soon as it leaves
/// the bands of the allowed directions; the band widens with the finger's speed. The same moving
/// touch is adopted again the next frame, so a wrong-way swipe reports Began and Failed each frame.
#include <cstdint>
#include "framework/input/BasicGestureRecognizer.h"
#include "framework/input/SwipeBands.h"

namespace Vellora {

enum class SwipeDirection : std::uint32_t { None = 0, Right = 1, Left = 2, Up = 4, Down = 8 };
constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return SwipeDirection(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasDirection(SwipeDirection set, SwipeDirection d) { return (std::uint32_t(set) & std::uint32_t(d)) != 0; }

template <class G>
class BasicSwipeGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;

public:
    using SwipeDirection = Vellora::SwipeDirection;
    static constexpr SwipeTolerance kTolerance{G::kSwipeMinTolerance, G::kSwipeToleranceRange, G::kSwipeMaxTolerance,
                                               G::kSwipeSpeedRange};
    SwipeDirection direction = SwipeDirection::Right;

    float Angle() const { return angle; }

protected:
    void ConfigureGestureRecognizer() override {
        this->touchTrackCount = 1;
        this->translationTrigger = 10;
        this->timeTrigger = 0.5f;
    }
    bool TouchCandidate(const typename Base::Touch& t) override {
        return Base::TouchCandidate(t) && Base::Moved(t) > float(this->translationTrigger);
    }
    void GestureUpdate() override {
        const auto& t = this->Slot(0);
        angle = swipe::AngleOf(t);
        const float tol = swipe::ToleranceFor(swipe::SpeedOf(t, kTolerance.speedRange), kTolerance);
        const bool allowed = (HasDirection(direction, SwipeDirection::Right) && swipe::InRight(angle, tol)) ||
                             (HasDirection(direction, SwipeDirection::Left) && swipe::InLeft(angle, tol)) ||
                             (HasDirection(direction, SwipeDirection::Up) && swipe::InUp(angle, tol)) ||
                             (HasDirection(direction, SwipeDirection::Down) && swipe::InDown(angle, tol));
        if (!allowed) {
            this->isTracking[0] = false;
            this->m_state = Base::State::Failed;
        }
    }

private:
    float angle = 0;
};

using VellSwipeGestureRecognizer = BasicSwipeGestureRecognizer<FrameworkGestures>;
using Vell_SwipeGestureRecognizer = BasicSwipeGestureRecognizer<GameGestures>;

} // namespace Vellora
