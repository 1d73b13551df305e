/*
 * Sorts the line between a touch's start and its current position into a direction while the
 * gesture runs. The base's TouchUpdate supplies Changed, Ended and Cancelled; GestureUpdate
 * refreshes both results before the event is raised, also in the frame of release.
 */
#pragma once
/// Swipe with angle: only classifies a moving touch into one of four directions (and its angle
/// in degrees); it never fails. Both generations use the framework's tolerances.
#include <cstdint>
#include "framework/input/BasicGestureRecognizer.h"
#include "framework/input/SwipeBands.h"

namespace Vellora {

// Plain numbers, not bits to combine as in SwipeDirection.
enum class angleDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

template <class G>
class BasicSwipeGestureRecognizerWithAngle : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;

public:
    static constexpr SwipeTolerance kTolerance{FrameworkGestures::kSwipeMinTolerance, FrameworkGestures::kSwipeToleranceRange,
                                               FrameworkGestures::kSwipeMaxTolerance, FrameworkGestures::kSwipeSpeedRange};
    angleDirection theDirection = angleDirection::Up;
    float actualAngle = 0;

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
        const float a = swipe::AngleOf(t);
        // At 850 pixels per second, half the range, this is 5 + 17.5 / 2 = 13.75 degrees, held in
        // radians.
        const float tol = swipe::ToleranceFor(swipe::SpeedOf(t, kTolerance.speedRange), kTolerance);
        actualAngle = a * 57.29578f;
        // The angle points back to the start, so a move to the right gives 180 degrees. Bands
        // reach at most 22.5 degrees to either side and cannot overlap; a 45 degree diagonal
        // matches none, and theDirection keeps its last value.
        if (swipe::InRight(a, tol)) theDirection = angleDirection::Right;
        if (swipe::InLeft(a, tol)) theDirection = angleDirection::Left;
        if (swipe::InUp(a, tol)) theDirection = angleDirection::Up;
        if (swipe::InDown(a, tol)) theDirection = angleDirection::Down;
    }
};

using VellSwipeGestureRecognizerWithAngle = BasicSwipeGestureRecognizerWithAngle<FrameworkGestures>;
using SwipeGestureRecognizerWithAngle = BasicSwipeGestureRecognizerWithAngle<GameGestures>;

} // namespace Vellora
