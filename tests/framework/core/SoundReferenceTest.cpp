/*
 * Checks how a sound source behaves while it fades, pauses, stops and is driven through a handle.
 * Several tests start from Playing(), which gives a looping source already running at volume 1,
 * then call a fade or pause and advance frames with StepSeconds before reading the volume and the
 * playing and paused state. The handle tests show that a handle to a finished sound no longer acts
 * on the source, even after another sound takes it over. The last test covers holding and resuming
 * a plain engine source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "framework/core/Vell_AudioReference.h"
#include "framework/core/Vell_SoundPause.h"
#include "framework/core/Vell_SoundReference.h"

using namespace Vellora;
using namespace soundtest;
using engine::LogLevel;

namespace {

class SoundReferenceTest : public SoundFixture {
protected:
    // A source at volume 1 playing a long looping clip.
    Vell_AudioReference* Playing() {
        auto* r = Make("Source")->AddComponent<Vell_AudioReference>();
        r->SetClip(Tone("long", 10));
        r->SetLoop(true);
        r->Play();
        Step(kDt);
        return r;
    }
    // Rounds to the nearest frame because the float division can land just under a whole number;
    // truncating would then drop a frame and leave a fade short of its end.
    void StepSeconds(float s) { StepFrames(int(std::lround(s / kDt)), kDt); }
};

TEST_F(SoundReferenceTest, FadeOutAndStopEndsStoppedOnTime) {
    Vell_AudioReference* r = Playing();
    r->FadeOut(2, true);
    StepSeconds(1);
    EXPECT_NEAR(r->volume(), 0.5f, 1e-5f);
    EXPECT_TRUE(r->isPlaying());
    EXPECT_FALSE(log().Contains("Stop"));
    StepSeconds(1);
    EXPECT_FALSE(r->isPlaying());
    EXPECT_FALSE(r->isPaused);
    EXPECT_FALSE(r->fading());
    EXPECT_FALSE(r->fadeOutAndStop);
    EXPECT_EQ(r->volume(), 0.0f);
    EXPECT_EQ(log().CountContaining("Stop"), 1);
    EXPECT_TRUE(log().Has(LogLevel::Info, "Stop"));
}

TEST_F(SoundReferenceTest, FadeEndsPausedOrPlayingByItsTarget) {
    struct Case {
        float target;
        bool paused;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.target);
        Vell_AudioReference* r = Playing();
        r->Fade(1, c.target);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(r->volume(), c.target);
        // A fade that reaches 0 leaves the source paused, while one that ends at 0.5 keeps it
        // playing; the position stays above 0 in both cases, so neither was rewound.
        EXPECT_EQ(r->isPaused, c.paused);
        EXPECT_EQ(r->isPlaying(), !c.paused);
        EXPECT_EQ(r->audio()->time() > 0, true);
    }
}

TEST_F(SoundReferenceTest, FadeInResumesAPausedSourceNextFrame) {
    Vell_AudioReference* r = Playing();
    r->FadeOut(2);
    StepSeconds(2);
    ASSERT_TRUE(r->isPaused);
    const float held = r->audio()->time();
    r->FadeIn(1);
    Step(kDt);
    EXPECT_TRUE(r->isPlaying());
    EXPECT_FALSE(r->isPaused);
    // One frame into a 1 s fade from 0 gives kDt / 1 = kDt, so the fade-in already counts the
    // frame that resumes the source.
    EXPECT_NEAR(r->volume(), kDt, 1e-5f);
    EXPECT_NEAR(r->audio()->time(), held, 1e-4f) << "resumed, not restarted";
    StepSeconds(1 - kDt);
    EXPECT_FLOAT_EQ(r->volume(), 1.0f);
    EXPECT_TRUE(r->isPlaying());
}

TEST_F(SoundReferenceTest, FadesStandStillAtTimeScaleZero) {
    Vell_AudioReference* r = Playing();
    r->FadeOut(1, true);
    StepSeconds(0.5f);
    engine::Time::SetTimeScale(0);
    // Three seconds of frames are far longer than the half second the fade has left, so a fade
    // that ignored the time scale would have finished here.
    StepSeconds(3);
    EXPECT_NEAR(r->volume(), 0.5f, 1e-5f);
    EXPECT_TRUE(r->isPlaying()) << "the sound itself goes on";
    engine::Time::SetTimeScale(1);
    StepSeconds(0.5f);
    EXPECT_FALSE(r->isPlaying());
}

TEST_F(SoundReferenceTest, StopDuringAFadeStaysStopped) {
    Vell_AudioReference* r = Playing();
    r->FadeOut(2);
    StepSeconds(0.5f);
    r->Stop();
    // Covers the 1.5 s the fade had left: if it still ran, it would end by marking the source
    // paused.
    StepSeconds(2);
    EXPECT_FALSE(r->isPlaying());
    EXPECT_FALSE(r->isPaused);
    EXPECT_FALSE(r->fading());
}

TEST_F(SoundReferenceTest, PauseToggles) {
    Vell_AudioReference* r = Playing();
    r->Pause();
    EXPECT_TRUE(r->isPaused);
    EXPECT_FALSE(r->isPlaying());
    EXPECT_TRUE(std::isnan(r->TimeRemaining()));
    r->Pause();
    EXPECT_FALSE(r->isPaused);
    EXPECT_TRUE(r->isPlaying());
}

TEST_F(SoundReferenceTest, TimeLeftAndPriorityFollowThePlay) {
    auto* r = Make("Source")->AddComponent<Vell_AudioReference>();
    r->priority = 2;
    r->SetClip(Tone("one", 1));
    Vell_SoundReference handle(r);
    r->Play();
    StepSeconds(0.25f);
    EXPECT_NEAR(r->TimeRemaining(), 0.75f, 1e-3f);
    // With priority 2 the remaining 0.75 s is weighted by 3, giving 2.25; the tolerance is three
    // times that of the time for the same reason.
    EXPECT_NEAR(handle.Priority(), 0.75f * 3, 3e-3f);
    StepSeconds(1);
    EXPECT_TRUE(std::isnan(handle.TimeRemaining()));
    EXPECT_FALSE(handle.isPlaying());
    EXPECT_FLOAT_EQ(handle.length(), 1.0f);
}

TEST_F(SoundReferenceTest, StaleHandleNoLongerDrivesItsSource) {
    // One source only: the second sound reuses it.
    MakeManager({Channel("SFX", {{"SFX First", OneClip(Tone("first", 0.25))},
                                 {"SFX Second", OneClip(Tone("second", 2), 0, true)}},
                         1, 1)});
    auto first = Vell_SoundManager::PlayAudioClip("SFX First");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->isCurrent());
    StepSeconds(0.5f); // ends, then goes back to the idle list
    EXPECT_FALSE(first->isCurrent());
    auto second = Vell_SoundManager::PlayAudioClip("SFX Second");
    ASSERT_TRUE(second);
    Step(kDt);
    first->Stop();
    first->Pause();
    first->FadeOut(0.1f, true);
    first->Fade(0.1f, 0.2f);
    // Longer than the 0.1 s fades just asked for, so if either had reached the shared source, its
    // volume or state would have changed by now.
    StepSeconds(0.5f);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FLOAT_EQ(second->volume(), 1.0f);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(std::isnan(first->TimeRemaining()));
    EXPECT_EQ(first->volume(), 0.0f);
    EXPECT_FALSE(first->loop());
    // Live state reads as stopped on a stale handle, but the clip and its length still come from
    // the handle's own sound: 0.25 s, not the 2 s of the one now playing.
    EXPECT_FLOAT_EQ(first->length(), 0.25f);
    EXPECT_EQ(first->clip()->name(), "first");
    EXPECT_TRUE(second->loop());
}

TEST_F(SoundReferenceTest, HandlePauseLeavesAFinishedSoundFinished) {
    auto* r = Make("Source")->AddComponent<Vell_AudioReference>();
    r->SetClip(Tone("short", 0.25));
    r->Play();
    Vell_SoundReference handle(r);
    StepSeconds(0.5f);
    ASSERT_FALSE(r->isPlaying());
    // Pause toggles, so passing it on to the finished source could start it again or mark it
    // paused.
    handle.Pause();
    EXPECT_FALSE(r->isPlaying());
    EXPECT_FALSE(r->isPaused);
}

TEST_F(SoundReferenceTest, SoundPauseHoldsAndResumesOnlyWhatPlayed) {
    engine::GameObject* go = nullptr;
    engine::AudioSource* source = nullptr;
    Vell_SoundPause* pause = nullptr;
    {
        engine::World::BuildScope scope(world());
        go = Make("Music");
        source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->SetClip(Tone("tune", 2));
        pause = go->AddComponent<Vell_SoundPause>();
    }
    EXPECT_TRUE(log().Has(LogLevel::Warning,
                          "SOUNDPAUSE: This script will not do anything until you hook up an event delegate to handle pausing"));
    pause->Pause(true); // silent: remembered as not playing
    EXPECT_FALSE(pause->playingBeforePaused);
    // Nothing played when the pause came, so lifting it must not start the tune.
    pause->Pause(false);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    pause->Pause(true);
    EXPECT_TRUE(pause->playingBeforePaused);
    EXPECT_FALSE(source->isPlaying());
    pause->Pause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(pause->playingBeforePaused) << "kept after resuming";

    auto* bare = Make("Bare")->AddComponent<Vell_SoundPause>();
    bare->Pause(true); // no source: nothing, and no fault
    EXPECT_FALSE(bare->playingBeforePaused);
}

} // namespace
