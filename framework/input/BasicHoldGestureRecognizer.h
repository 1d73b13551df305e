/*
 * Follows a finger adopted early in its touch until it lifts or strays. TouchCandidate takes it
 * while young, the base begins the gesture in that same frame, and TouchUpdate replaces the base's
 * rules so that straying fails the gesture instead of marking it Changed.
 */
#pragma once
/// Hold: Began on a fresh touch, then Changed every frame while the finger stays within 30 pixels,
/// Ended on release. Framework generation only.
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

template <class G>
class BasicHoldGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;
    using State = typename Base::State;

protected:
    void ConfigureGestureRecognizer() override {
        this->touchTrackCount = 1;
        this->translationTrigger = 30;
        this->timeTrigger = 0.5f;
    }
    bool TouchCandidate(const typename Base::Touch& t) override {
        // The time is an upper age for adoption, not a wait: a touch 0.2 seconds old qualifies,
        // one of 0.6 does not.
        return Base::TouchCandidate(t) && t.lifeSpan < this->timeTrigger;
    }
    void TouchUpdate(int index) override {
        auto& t = this->Slot(index);
        if (t.ClaimedByOther(this)) {
            this->isTracking[size_t(index)] = false;
            if (this->UnderWay()) this->m_state = State::Cancelled;
        } else if (!t.isActive()) {
            this->isTracking[size_t(index)] = false;
            this->m_state = this->UnderWay() ? State::Ended : State::Failed;
        } else if (this->UnderWay()) {
            // Measured in a straight line from the start: 30 pixels still hold, 31 fail.
            if (Base::Moved(t) > float(this->translationTrigger)) {
                this->isTracking[size_t(index)] = false;
                this->m_state = State::Failed;
            } else if (this->m_state == State::Began) {
                this->m_state = State::Changed;
            }
        }
    }
};

using VellHoldGestureRecognizer = BasicHoldGestureRecognizer<FrameworkGestures>;

} // namespace Vellora
