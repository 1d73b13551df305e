/*
 * Steps animation clocks through hand-fed frames and checks the values they produce, the states
 * they pass through and the order of their callbacks. A test makes a clock, sets its public
 * fields, starts it, steps the world, then reads the clock itself or the journal its callbacks
 * filled. Clocks made by the same helper share one journal and one set of counters, so a test with
 * several of them sees their sum. The time scale is global rather than per clock, which is why
 * loops that change it put it back before the next turn.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/WorldFixture.h"
#include "framework/animation/Vell_AnimationControl.h"
#include "framework/animation/VellAnimationControl.h"

using namespace Vellora;
using E = VellEasingEquations::EaseType;

namespace {

/// Reads the clock's time from the per-frame pass, to see which moment advanced it.
class TimeProbe : public engine::Behaviour {
public:
    VellAnimationControl* control = nullptr;
    // One entry per per-frame pass since the probe was added, so seen[0] belongs to the first
    // frame stepped after that.
    std::vector<float> seen;
    void Update() override { seen.push_back(control->currentTime); }
};

/// Outlives the world (a base destroyed after it), since clocks report their last stop as it goes.
struct Journal {
    std::vector<std::string> journal;
    std::vector<float> values;
    int completions = 0;
    int loopTurns = 0;
};

// The order of the bases matters. Bases are destroyed in reverse order, so with Journal first its
// vectors still exist while the world is torn down and clocks call back into them. Swapping the
// two would let those callbacks write to destroyed members.
class AnimationControlTest : public Journal, public engine::test::WorldFixture {
protected:
    // Set explicitly because the fixed-step checks count steps: a 0.05 s frame must hold two of
    // them.
    AnimationControlTest() { world().GetTime().fixedDeltaTime = 0.02f; }

    /// A clock whose callbacks write to the journal.
    VellAnimationControl* MakeControl() {
        auto* c = Make("Clock")->AddComponent<VellAnimationControl>();
        // The value is kept twice: as text, to compare the order of callbacks, and as a float,
        // because the text is rounded and cannot prove that an end value is exact.
        c->updateDelegate = [this](VellAnimationControl& k) { journal.push_back("update " + Num(k.currentValue)); values.push_back(k.currentValue); };
        c->stateChangeDelegate = [this](VellAnimationControl& k) { journal.push_back("state " + std::to_string(int(k.playState()))); };
        c->completionDelegate = [this](VellAnimationControl&) { journal.push_back("complete"); ++completions; };
        c->loopDelegate = [this](VellAnimationControl&) { journal.push_back("loop"); ++loopTurns; };
        return c;
    }
    // %g keeps six significant digits and drops trailing zeros, so 5.0f becomes "5", and a value a
    // hair below 1 would also read "1".
    static std::string Num(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
    int Count(const std::string& entry) const { return int(std::count(journal.begin(), journal.end(), entry)); }
};

TEST_F(AnimationControlTest, DefaultsEaseInOutExpoToExactlyOneThenStopOnce) {
    auto* c = MakeControl();
    EXPECT_EQ(c->playState(), PlayState::Stopped);
    EXPECT_EQ(c->GetEaseType(), E::easeInOutExpo);
    c->Play();
    // Eight frames of 0.125 s fill the one second pass without rounding, since 0.125 is exact in
    // binary. The ninth finds a stopped clock and must add no value, hence eight values.
    StepFrames(9, 0.125f);
    ASSERT_EQ(values.size(), 8u);
    // Stops before the eighth value, which is the end value and does not come from the ease, but
    // still compares the seventh with it.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(values[i], VellEasingEquations::easeInOutExpo(0, 1, 0.125f * float(i + 1)));
        EXPECT_LT(values[i], values[i + 1]);
    }
    EXPECT_EQ(values.back(), 1.0f); // the end value itself, not the ease's 1 - 2^-11
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(c->playState(), PlayState::Stopped);
    EXPECT_EQ(c->Loops(), 0);
    EXPECT_EQ(c->currentTime, 1.0f);
    EXPECT_EQ(journal.back(), "complete");
}

TEST_F(AnimationControlTest, ValuesBetweenStartAndEnd) {
    auto* c = MakeControl();
    c->startValue = 2;
    c->endValue = 4;
    c->SetEaseType(E::linear);
    c->Play();
    Step(0.5f * 0.5f); // frames are bounded by the maximum frame time; two quarter seconds
    Step(0.25f);
    EXPECT_FLOAT_EQ(c->currentValue, 3.0f);
    c->SeekToBeginning();
    EXPECT_EQ(c->currentValue, 2.0f);
    // The offset is the change from the value before: 2 - 3 = -1.
    EXPECT_FLOAT_EQ(c->currentOffset, -1.0f);
    c->SeekToEnd();
    EXPECT_EQ(c->currentValue, 4.0f);
    EXPECT_EQ(c->playState(), PlayState::Playing); // seeking leaves the state alone
}

TEST_F(AnimationControlTest, RepeatReportsEndThenStartInOneTick) {
    auto* c = MakeControl();
    c->SetEaseType(E::linear);
    c->loopCount = 2;
    c->Play();
    // A loop count of 2 means two passes after the first. Three passes of four frames take twelve
    // frames, and the thirteenth shows that nothing follows the stop.
    StepFrames(13, 0.25f);
    EXPECT_EQ(loopTurns, 2);
    EXPECT_EQ(completions, 1);
    // Each turn: the end value, the loop, the start value again within the same tick.
    EXPECT_EQ(Count("update 1"), 3);
    // Two starts against three ends: the last pass stops at its end value instead of going back.
    EXPECT_EQ(Count("update 0"), 2);
    const std::vector<std::string> turn = {"update 1", "loop", "update 0"};
    EXPECT_NE(std::search(journal.begin(), journal.end(), turn.begin(), turn.end()), journal.end());
    EXPECT_EQ(c->playState(), PlayState::Stopped);
    EXPECT_EQ(c->Loops(), 0);
}

TEST_F(AnimationControlTest, PingPongGoesThereAndBack) {
    auto* c = MakeControl();
    c->SetEaseType(E::linear);
    c->loopType = LoopType::PingPong;
    c->loopCount = 1;
    c->Play();
    // Four quarters reach the end. The turn changes the state but leaves the time at 1, so the way
    // back begins with the next frame, at 0.75.
    StepFrames(4, 0.25f);
    EXPECT_EQ(c->playState(), PlayState::Reversing);
    EXPECT_EQ(c->currentTime, 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(c->currentValue, 0.75f);
    // Three of these frames bring the time from 0.75 to 0; the fourth runs on a stopped clock and
    // must not report a second completion.
    StepFrames(4, 0.25f);
    EXPECT_EQ(c->playState(), PlayState::Stopped);
    EXPECT_EQ(c->currentTime, 0.0f);
    EXPECT_EQ(c->currentValue, c->startValue);
    EXPECT_EQ(loopTurns, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationControlTest, RepeatWhileReversingRestartsForward) {
    auto* c = MakeControl();
    c->SetEaseType(E::linear);
    c->loopCount = 1;
    c->currentTime = 0.5f;
    c->Reverse();
    // Two quarters take the time from 0.5 down to 0, where the reverse pass ends. The repeat then
    // plays forward from 0 instead of jumping to 1 and reversing again.
    StepFrames(2, 0.25f);
    EXPECT_EQ(loopTurns, 1);
    EXPECT_EQ(c->playState(), PlayState::Playing);
    EXPECT_EQ(c->currentTime, 0.0f);
}

TEST_F(AnimationControlTest, FirstTickAfterDelayAdvancesByTheOverrunOnly) {
    auto* c = MakeControl();
    c->SetEaseType(E::linear);
    c->startDelay = 0.1f;
    c->Play();
    // The delay uses up 0.1 s of this frame, and the 0.2 s left over moves the clock. Dropping the
    // overrun would leave it at 0, and ignoring the delay would give 0.3.
    Step(0.3f);
    EXPECT_NEAR(c->currentTime, 0.2f, 1e-6f);
    // The field itself is counted down, so a delay serves one start and has to be set again for
    // another.
    EXPECT_EQ(c->startDelay, 0.0f);
    Step(0.3f);
    EXPECT_NEAR(c->currentTime, 0.5f, 1e-6f);
}

TEST_F(AnimationControlTest, DelayStillRunningReportsNothing) {
    auto* c = MakeControl();
    c->startDelay = 0.5f;
    c->Play();
    // Play has already reported its change of state, so the journal is emptied to leave just what
    // the delayed frames add.
    journal.clear();
    StepFrames(2, 0.2f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(c->currentTime, 0.0f);
    EXPECT_NEAR(c->startDelay, 0.1f, 1e-6f);
}

TEST_F(AnimationControlTest, StopAlwaysReportsAndResetSeeksFirst) {
    auto* c = MakeControl();
    // Stopping a clock that is already stopped still reports the state and the completion.
    // Listeners must therefore expect more than one completion per play.
    c->Stop();
    c->Stop();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Count("state 0"), 2);

    journal.clear();
    c->endBehaviour = EndBehaviour::Reset;
    c->startValue = 5;
    c->currentTime = 0.7f;
    c->Stop();
    // The seek comes before the state change, so listeners told of the stop already find the clock
    // back at its start value.
    EXPECT_EQ(journal, (std::vector<std::string>{"update 5", "state 0", "complete"}));
    EXPECT_EQ(c->currentTime, 0.0f);
}

TEST_F(AnimationControlTest, DisablingStopsAndEnablingDoesNotRestart) {
    auto* c = MakeControl();
    c->Play();
    Step(0.1f);
    c->SetEnabled(false);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(c->playState(), PlayState::Stopped);
    // Disabling leaves the time where it was. Comparing it after another frame shows that enabling
    // neither rewinds nor resumes.
    const float t = c->currentTime;
    c->SetEnabled(true);
    Step(0.1f);
    EXPECT_EQ(c->playState(), PlayState::Stopped);
    EXPECT_EQ(c->currentTime, t);
}

TEST_F(AnimationControlTest, PauseAndResumeKeepTheDirection) {
    auto* c = MakeControl();
    c->Reverse();
    c->Pause();
    // The second pause must not overwrite the remembered direction with Paused, or Resume would
    // have nothing to return to.
    c->Pause();
    EXPECT_EQ(c->playState(), PlayState::Paused);
    c->Resume();
    EXPECT_EQ(c->playState(), PlayState::Reversing);
    // Turns the reversing clock forward. That change is reported, so the journal is cleared after
    // it and before the two calls that must stay silent.
    c->Play();
    journal.clear();
    c->Resume();
    c->Play();
    EXPECT_TRUE(journal.empty()); // neither changes a playing clock
    c->Pause();
    c->Resume();
    EXPECT_EQ(c->playState(), PlayState::Playing);
}

TEST_F(AnimationControlTest, EndValueNearOneSkipsTheEase) {
    auto* c = MakeControl();
    // NaN marks the ease's result: if it shows up in the value, the ease was called.
    c->tweener = [](float, float, float) { return std::numeric_limits<float>::quiet_NaN(); };
    c->endValue = 7;
    // Within 5e-7 of the end, which is close enough to count as being there.
    c->currentTime = 0.9999995f;
    c->Play();
    // With a zero time scale the clock still ticks but its time stays where the test put it.
    engine::Time::SetTimeScale(0);
    Step(0.1f);
    EXPECT_EQ(c->currentValue, 7.0f);
    c->currentTime = 0.5f;
    Step(0.1f);
    EXPECT_TRUE(std::isnan(c->currentValue)); // the ease is called away from the ends
}

TEST_F(AnimationControlTest, IgnoreTimeScaleUsesRealTimeSincePlay) {
    for (bool late : {false, true}) {
        auto* c = MakeControl();
        c->SetEaseType(E::linear);
        c->ignoreTimeScale = true;
        c->useLateUpdate = late;
        engine::Time::SetTimeScale(0);
        // These 0.3 s pass before Play. If they were counted, the first playing frame would bring
        // the time to 0.4 instead of 0.1.
        StepFrames(3, 0.1f); // stopped: real time passes without it
        c->Play();
        Step(0.1f);
        EXPECT_NEAR(c->currentTime, 0.1f, 1e-5f) << late;
        Step(0.2f);
        EXPECT_NEAR(c->currentTime, 0.3f, 1e-5f) << late;
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(AnimationControlTest, TickMoments) {
    auto* c = MakeControl();
    c->SetEaseType(E::linear);
    auto* probe = c->GetGameObject().AddComponent<TimeProbe>();
    probe->control = c;

    // After the frame: the per-frame pass still sees the previous frame's time.
    c->useLateUpdate = true;
    c->Play();
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(probe->seen[0], 0.0f);
    // The probe lags one frame behind the clock: it reads 0.1 in the second frame, and the clock
    // moves on to 0.2 after it.
    EXPECT_NEAR(probe->seen[1], 0.1f, 1e-6f);
    EXPECT_NEAR(c->currentTime, 0.2f, 1e-6f);

    // Fixed step: a 0.05 s frame holds two 0.02 s steps.
    c->useLateUpdate = false;
    c->usePhysics = true;
    c->currentTime = 0;
    Step(0.05f);
    EXPECT_NEAR(c->currentTime, 0.04f, 1e-6f);
    // The delta is that of the fixed step, not the 0.05 s of the frame.
    EXPECT_NEAR(c->LocalDeltaTime(), 0.02f, 1e-7f);

    // Both flags: the fixed step wins and the clock advances once, not again after the frame.
    c->useLateUpdate = true;
    c->currentTime = 0;
    // Five steps of 0.02 s give 0.1. A further tick after the frame would bring it to about 0.2.
    Step(0.1f);
    EXPECT_NEAR(c->currentTime, 0.1f, 1e-5f);
}

TEST_F(AnimationControlTest, TimeRemaining) {
    auto* c = MakeControl();
    c->currentTime = 0.25f;
    EXPECT_FLOAT_EQ(c->TimeRemaining(), 0.75f);
    c->startDelay = 0.5f;
    c->duration = 2;
    c->loopCount = 1;
    // The delay, one whole extra pass of 2 s, and the rest of the current one: (1 - 0.25) * 2 =
    // 1.5. The current time is a fraction of the pass, not seconds.
    EXPECT_FLOAT_EQ(c->TimeRemaining(), 0.5f + 2.0f + 1.5f);
    // A reverse pass runs towards 0: a quarter of it is left, not three quarters.
    c->startDelay = 0;
    c->loopCount = 0;
    c->Reverse();
    EXPECT_FLOAT_EQ(c->TimeRemaining(), 0.5f);
    c->Pause();
    // A paused clock answers for the direction it will resume in; counted forwards it would be
    // 1.5.
    EXPECT_FLOAT_EQ(c->TimeRemaining(), 0.5f);
    c->loopCount = -1;
    // Endless loops have no remaining time, and -1 stands for that.
    EXPECT_EQ(c->TimeRemaining(), -1.0f);
}

TEST_F(AnimationControlTest, ZeroOrNegativeDurationEndsThePassAtOnce) {
    for (float d : {0.0f, -1.0f}) {
        auto* c = MakeControl();
        c->duration = d;
        c->endValue = 3;
        engine::Time::SetTimeScale(0); // a zero delta over a zero duration must not give NaN
        c->Play();
        Step(0.1f);
        EXPECT_EQ(c->currentTime, 1.0f) << d;
        EXPECT_EQ(c->currentValue, 3.0f) << d;
        EXPECT_EQ(c->playState(), PlayState::Stopped) << d;
        // The same in reverse: from the middle, one frame must land on 0 and the start value.
        c->currentTime = 0.5f;
        c->Reverse();
        Step(0.1f);
        EXPECT_EQ(c->currentTime, 0.0f) << d;
        EXPECT_EQ(c->currentValue, 0.0f) << d;
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(AnimationControlTest, StaticEventsReachEnabledClocksOfTheirGenerationOnly) {
    auto* a = MakeControl();
    auto* off = MakeControl();
    auto* older = Make("Old")->AddComponent<Vell_AnimationControl>();
    off->SetEnabled(false);
    a->Play();
    // A disabled clock still accepts a direct Play and takes the state. It is the static events
    // that do not reach it.
    off->Play();
    older->Play();
    VellAnimationControl::PauseAll();
    EXPECT_EQ(a->playState(), PlayState::Paused);
    EXPECT_EQ(off->playState(), PlayState::Playing);
    EXPECT_EQ(older->playState(), PlayState::Playing);
    VellAnimationControl::ResumeAll();
    EXPECT_EQ(a->playState(), PlayState::Playing);
    Vell_AnimationControl::PauseAll();
    EXPECT_EQ(older->playState(), PlayState::Paused);
    EXPECT_EQ(a->playState(), PlayState::Playing);
    // Disabling the second clock has already reported a stop into the shared counter. From zero, a
    // count of 1 proves that StopAll reached just the enabled clock.
    completions = 0;
    VellAnimationControl::StopAll();
    EXPECT_EQ(a->playState(), PlayState::Stopped);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(older->playState(), PlayState::Paused);
}

TEST_F(AnimationControlTest, OlderClockTicksEveryFrameAndLikeTheCurrentOne) {
    auto* older = Make("Old")->AddComponent<Vell_AnimationControl>();
    auto* current = MakeControl();
    older->SetEaseType(Vell_EasingEquations::EaseType::easeOutBack);
    current->SetEaseType(E::easeOutBack);
    older->startDelay = current->startDelay = 0.05f;
    older->Play();
    current->Play();
    // The delay takes half of the first frame, so the time runs 0.05, 0.15 and so on to 0.95 in
    // the tenth. The eleventh frame ends the pass and the twelfth compares two stopped clocks.
    for (int i = 0; i < 12; ++i) {
        Step(0.1f);
        EXPECT_EQ(older->currentValue, current->currentValue) << i;
        EXPECT_EQ(older->playState(), current->playState()) << i;
    }
    older->currentTime = 0.25f;
    EXPECT_FLOAT_EQ(older->TimeRemaining(), 0.75f);
}

} // namespace
