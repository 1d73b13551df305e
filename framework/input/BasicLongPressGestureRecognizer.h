/*
 * Waits until a finger has been down long enough, then keeps the gesture going until it lifts or
 * strays. The wait happens in TouchCandidate, which refuses younger touches, so a short press
 * takes no slot and raises no event.
 */
#pragma once
/// Long press: adopts a touch older than half a second; Began until release (Ended), Failed when
/// the finger strays beyond 40 pixels. It never reports Changed.
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

template <class G>
class BasicLongPressGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;
    using State = typename Base::State;

protected:
    void ConfigureGestureRecognizer() override {
        this->touchTrackCount = 1;
        this->translationTrigger = 40;
        this->timeTrigger = 0.5f;
    }
    bool TouchCandidate(const typename Base::Touch& t) override {
        return Base::TouchCandidate(t) && t.lifeSpan > this->timeTrigger;
    }
    void TouchUpdate(int index) override {
        auto& t = this->Slot(index);
        if (t.ClaimedByOther(this)) {
            if (this->UnderWay()) this->m_state = State::Cancelled;
            this->isTracking[size_t(index)] = false;
        } else if (Base::Moved(t) > float(this->translationTrigger)) {
            // Tested before the release, so a finger that lifts 41 pixels from its start gives
            // Failed, not Ended.
            this->m_state = State::Failed;
            this->isTracking[size_t(index)] = false;
        } else if (t.phase == engine::TouchPhase::Ended) {
            // With more than one slot, a finger lifted while others are still awaited leaves the
            // state Possible.
            if (this->UnderWay()) this->m_state = State::Ended;
            this->isTracking[size_t(index)] = false;
        }
    }
};

using VellLongPressGestureRecognizer = BasicLongPressGestureRecognizer<FrameworkGestures>;
using Vell_LongPressGestureRecognizer = BasicLongPressGestureRecognizer<GameGestures>;

} // namespace Vellora
