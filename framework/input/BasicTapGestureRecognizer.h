/*
 * Counts taps across separate touches. Each touch is adopted and released on its own, while
 * tapsCounted and lastTapTime carry over, since the base's OnTouchesEnded resets the state and the
 * slots but not these two.
 */
#pragma once
/// Tap: counts short, still touches; Ended once `numberOfTaps` releases came less than half a
/// second apart. Times are seconds since the scene was loaded.
#include "engine/core/Time.h"
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

template <class G>
class BasicTapGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;
    using State = typename Base::State;

public:
    int numberOfTaps = 1;

protected:
    void ConfigureGestureRecognizer() override {
        this->touchTrackCount = 1;
        this->translationTrigger = 30;
        this->timeTrigger = 0.5f;
    }
    bool TouchCandidate(const typename Base::Touch& t) override {
        return Base::TouchCandidate(t) && t.lifeSpan < this->timeTrigger;
    }
    void TouchUpdate(int index) override {
        auto& t = this->Slot(index);
        const float now = engine::Time::TimeSinceLevelLoad();
        // For a double tap, releases at 1.0 and 1.4 seconds count together; with the second at 1.6
        // the count starts again at 1.
        if (now - lastTapTime > this->timeTrigger) tapsCounted = 0;
        if (t.ClaimedByOther(this)) {
            if (this->UnderWay()) this->m_state = State::Cancelled;
            this->isTracking[size_t(index)] = false;
            return;
        }
        if (Base::Moved(t) > float(this->translationTrigger) || t.lifeSpan > this->timeTrigger) {
            this->m_state = State::Failed;
            this->isTracking[size_t(index)] = false;
            tapsCounted = 0;
            return;
        }
        if (t.phase != engine::TouchPhase::Ended) return;
        this->isTracking[size_t(index)] = false;
        // With several slots only the last finger to lift counts, so a two-finger tap adds 1, not
        // 2.
        if (std::none_of(this->isTracking.begin(), this->isTracking.end(), [](bool b) { return b; })) ++tapsCounted;
        if (tapsCounted < numberOfTaps) {
            // The state is left as it is; while it is Began, no new touch can be adopted until
            // OnTouchesEnded sets Possible.
            lastTapTime = now;
            return;
        }
        // A finger lifted before the other slots were filled ends nothing.
        if (this->UnderWay()) this->m_state = State::Ended;
        tapsCounted = 0;
    }

private:
    int tapsCounted = 0;
    float lastTapTime = 0;
};

using VellTapGestureRecognizer = BasicTapGestureRecognizer<FrameworkGestures>;
using Vell_TapGestureRecognizer = BasicTapGestureRecognizer<GameGestures>;

} // namespace Vellora
