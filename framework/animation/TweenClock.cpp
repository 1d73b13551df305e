/*
 * Moves a tween through its delay, passes and loops, and tells the bound slots about each step.
 * Tick does the work while the clock plays or reverses: it uses up the delay, shifts the
 * normalised time, eases it into a value, then loops or stops once a pass ends. Slots are called
 * synchronously from inside these methods, so a handler sees the new state and value already
 * stored.
 */
#include "framework/animation/TweenClock.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "framework/animation/Vell_AnimationControl.h"
#include "framework/animation/VellAnimationControl.h"

namespace Vellora {

using engine::Mathf::Approximately;

template <class D, class G>
float TweenClock<D, G>::RealTimeNow() {
    return engine::Time::RealtimeSinceStartup();
}

template <class D, class G>
void TweenClock<D, G>::Run(PlayState to) {
    if (m_PlayState == to) return;
    // A turn between Playing and Reversing keeps the real-time base, so no time is lost. Leaving
    // Stopped or Paused renews it, or the whole idle span would count as one delta.
    const PlayState from = m_PlayState;
    m_PlayState = to;
    // Real-time ticks measure from the moment the clock starts running.
    if (from == PlayState::Stopped || from == PlayState::Paused) lastRealTime = RealTimeNow();
    stateChangeDelegate(Self());
}

template <class D, class G>
void TweenClock<D, G>::Pause() {
    if (!IsPlaying()) return;
    // Only a running state gets here, so a second Pause cannot overwrite the direction Resume
    // needs.
    m_PreviousState = m_PlayState;
    m_PlayState = PlayState::Paused;
    stateChangeDelegate(Self());
}

template <class D, class G>
void TweenClock<D, G>::Resume() {
    if (m_PlayState != PlayState::Paused) return;
    if (m_PreviousState == PlayState::Playing) Play();
    else Reverse();
}

template <class D, class G>
void TweenClock<D, G>::Stop() {
    loops = 0;
    m_PlayState = PlayState::Stopped;
    // With Reset, the update slot fires first, already in the Stopped state, then state change and
    // completion.
    if (endBehaviour == EndBehaviour::Reset) SeekToBeginning();
    stateChangeDelegate(Self());
    completionDelegate(Self());
}

template <class D, class G>
void TweenClock<D, G>::Seek(float time, float value) {
    currentTime = time;
    currentOffset = value - currentValue;
    currentValue = value;
    updateDelegate(Self());
}

template <class D, class G>
float TweenClock<D, G>::TimeRemaining() const {
    if (loopCount == -1) return -1.0f;
    const float d = duration > 0.0f ? duration : 0.0f;
    // A pass runs towards 1 forwards and towards 0 backwards; a paused clock keeps its direction.
    const PlayState direction = m_PlayState == PlayState::Paused ? m_PreviousState : m_PlayState;
    // Duration 2, two loops of which one is done, and time 0.25 forwards leave 2 * 1 + 2 * 0.75 =
    // 3.5 seconds.
    const float thisPass = direction == PlayState::Reversing ? currentTime : 1.0f - currentTime;
    return startDelay + d * float(loopCount - loops) + d * thisPass;
}

template <class D, class G>
void TweenClock<D, G>::Tick(float frameDelta) {
    if (!IsPlaying()) return;
    float delta = frameDelta;
    localDeltaTime = delta;
    const float now = RealTimeNow();
    if (ignoreTimeScale) delta = now - lastRealTime;
    // Refreshed even when scaled time is in use, so switching ignoreTimeScale on mid-run causes no
    // jump.
    lastRealTime = now;

    if (startDelay > 0.0f) {
        startDelay -= delta;
        if (startDelay > 0.0f) return;
        // Only the part of this tick that overran the delay moves the clock.
        delta = engine::Mathf::Clamp(-startDelay, 0.0f, std::numeric_limits<float>::max());
        startDelay = 0.0f;
    }

    bool passEnded = false;
    const bool forward = m_PlayState == PlayState::Playing;
    if (!(duration > 0.0f)) {
        // No length: the pass is over at once (delta / 0 would give NaN on a zero delta).
        currentTime = forward ? 1.0f : 0.0f;
        passEnded = true;
    } else if (forward) {
        // A delta of 0.5 over a duration of 2 adds 0.25. Overshoot past the end is dropped, not
        // carried into the next pass.
        currentTime += delta / duration;
        if (currentTime >= 1.0f) { currentTime = 1.0f; passEnded = true; }
    } else {
        currentTime -= delta / duration;
        if (currentTime <= 0.0f) { currentTime = 0.0f; passEnded = true; }
    }

    // Both ends bypass the tweener, so a pass finishes exactly on startValue or endValue whatever
    // the function returns there.
    float value;
    if (Approximately(currentTime, 0.0f)) value = startValue;
    else if (Approximately(currentTime, 1.0f)) value = endValue;
    else if (tweener) value = startValue + (endValue - startValue) * tweener(0.0f, 1.0f, currentTime);
    else {
        if (!m_reportedNoTweener) {
            engine::LogError("ERROR: (" + GetName() + ") no easing function set, easing linearly", this);
            m_reportedNoTweener = true;
        }
        value = startValue + (endValue - startValue) * currentTime;
    }
    currentOffset = value - currentValue;
    currentValue = value;
    updateDelegate(Self());

    if (!passEnded) return;
    ++loops;
    // A loopCount of 2 gives three passes: the counter turns at 1 and 2 and stops at 3.
    if (loopCount >= 0 && loops > loopCount) {
        Stop();
        return;
    }
    loopDelegate(Self());
    // Repeat jumps back, which raises a second update in this tick. Ping-pong only flips
    // direction, so there and back counts as two passes.
    if (loopType == LoopType::Repeat) {
        SeekToBeginning();
        Play();
    } else if (Approximately(currentTime, 1.0f)) {
        Reverse();
    } else {
        Play();
    }
}

template <class D, class G>
void TweenClock<D, G>::OnEnable() {
    // A second enable would subscribe again and overwrite the tokens needed to unsubscribe.
    if (m_joined) return;
    m_pauseToken = PauseAllEvent.Subscribe([this] { Pause(); });
    m_resumeToken = ResumeAllEvent.Subscribe([this] { Resume(); });
    m_stopToken = StopAllEvent.Subscribe([this] { Stop(); });
    m_joined = true;
}

template <class D, class G>
void TweenClock<D, G>::OnDisable() {
    Stop();
    LeaveStaticEvents();
}

template <class D, class G>
void TweenClock<D, G>::LeaveStaticEvents() {
    // Both OnDisable and the destructor come here; the flag makes the later call do nothing.
    if (!m_joined) return;
    PauseAllEvent.Unsubscribe(m_pauseToken);
    ResumeAllEvent.Unsubscribe(m_resumeToken);
    StopAllEvent.Unsubscribe(m_stopToken);
    m_joined = false;
}

// The member bodies live in this source file, so each control class needs its instantiation here
// to link.
template class TweenClock<VellAnimationControl, CurrentGeneration>;
template class TweenClock<Vell_AnimationControl, OlderGeneration>;

} // namespace Vellora
