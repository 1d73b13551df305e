/*
 * Drives voices on a loopback device with no world around them, and checks when they start, hold
 * and end and how loud they render. The clock moves as a test calls Render, so an end can be
 * pinned to one sample whatever the speed of the machine. VoiceTiming runs its tests on a device
 * with sources and on one without, and expects the same times from both but sound only from the
 * first. VoiceLevel compares peaks on a default device. Each voice is a local of its test, so it
 * is gone before the fixture's device is.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

// Every timing test runs twice: with OpenAL sources to spare, and with none, where each play
// is silent and timed by the device alone. Both must agree to the sample.
class VoiceTiming : public testing::TestWithParam<int> {
protected:
    // Done here and not in a constructor because the ASSERT macros return from a void function. A
    // failed one also keeps the test body from running on a null device or clip.
    void SetUp() override {
        device = AudioDevice::OpenLoopback({48000, GetParam()});
        ASSERT_TRUE(device);
        // The device must really have the number of sources asked for, or sourced() would give the
        // wrong expectation.
        ASSERT_EQ(device->sourceCount(), GetParam());
        clip = LoadTone(dir, "half.wav"); // 0.5 s, 440 Hz, 48 kHz
        ASSERT_TRUE(clip);
    }
    // Used as the expected value where a test asks whether anything is heard. Without sources the
    // peak is 0 while the clock still runs.
    bool sourced() const { return GetParam() > 0; }

    TempFolder dir;
    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<AudioClip> clip;
};

// GoogleTest adds this to each test's name, where only letters, digits and underscores are allowed
// and duplicates are refused. A second budget above 0 would need a name of its own.
std::string BudgetName(const testing::TestParamInfo<int>& info) {
    return info.param > 0 ? "Sourced" : "Unsourced";
}

} // namespace

TEST_P(VoiceTiming, ClipEndsAfterItsLengthOverPitch) {
    struct Case {
        int clipRate;
        float pitch;
        double playingAt, stoppedAt; // seconds rendered
    };
    // Each pair of times brackets the end, 0.5 s divided by pitch. Pitch 2 ends at 0.25 s, between
    // 0.20 and 0.26; pitch 0.5 ends at 1.0 s, between 0.99 and 1.01. The clip's own sample rate
    // must not change its length.
    const Case cases[] = {
        {48000, 1.0f, 0.25, 0.51},
        {48000, 2.0f, 0.20, 0.26},
        {48000, 0.5f, 0.99, 1.01},
        {44100, 1.0f, 0.49, 0.51}, // resampled to the device rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz at pitch " << c.pitch);
        auto tone = LoadTone(dir, "t" + std::to_string(c.clipRate) + ".wav", {0.5, 440, c.clipRate});
        AudioVoice voice(*device);
        voice.SetClip(tone);
        voice.SetPitch(c.pitch);
        voice.Play();
        EXPECT_TRUE(voice.isPlaying());
        device->Render(c.playingAt);
        EXPECT_TRUE(voice.isPlaying());
        // A voice that plays without a source counts as virtual. Once the clip ends it is neither
        // playing nor virtual.
        EXPECT_EQ(voice.isVirtual(), !sourced());
        // The position is in the clip's own seconds, so pitch scales it.
        EXPECT_NEAR(voice.time(), c.playingAt * c.pitch, 2e-4);
        // The device is already at playingAt, so only the difference is rendered.
        device->Render(c.stoppedAt - c.playingAt);
        EXPECT_FALSE(voice.isPlaying());
        EXPECT_FALSE(voice.isVirtual());
        EXPECT_EQ(voice.time(), 0.0f);
    }
}

TEST_P(VoiceTiming, EndsOnTheLastSample) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    // 0.5 s at 48 kHz is 24000 samples. After 23999 the voice must still play, and one more must
    // end it.
    device->Render(23999 * kSample);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 23999 * kSample, 1e-6);
    device->Render(kSample);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_P(VoiceTiming, PlayResumesAPausedVoiceWhereItWas) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    device->Render(0.2);
    voice.Pause();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.2, 1e-6);
    // Rendering 1 s, twice the clip's length, must bring neither sound nor movement while the
    // voice is held.
    EXPECT_EQ(Peak(device->Render(1.0)), 0.0f);
    EXPECT_NEAR(voice.time(), 0.2, 1e-6);

    voice.Play();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.2, 1e-6);
    const float peak = Peak(device->Render(0.2));
    // Sound returns only where there is a source, but the time below moves on in both cases.
    EXPECT_EQ(peak > 0.1f, sourced());
    EXPECT_NEAR(voice.time(), 0.4, 1e-6);
    device->Render(0.1 - kSample); // 0.3 s of clip were left at the resume
    EXPECT_TRUE(voice.isPlaying());
    device->Render(kSample);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_P(VoiceTiming, StopRewindsAndPlayStartsOver) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    device->Render(0.3);
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0f);
    EXPECT_EQ(Peak(device->Render(0.1)), 0.0f);

    // Pause after a stop holds nothing, so Play starts from the top, not from 0.3.
    voice.Pause();
    voice.Play();
    device->Render(0.1);
    EXPECT_NEAR(voice.time(), 0.1, 1e-6);
    // Play on a playing voice starts over too.
    voice.Play();
    EXPECT_NEAR(voice.time(), 0.0, 1e-6);
    // The second Play went back to 0, so the whole 0.5 s is due again. Had it carried on from 0.1
    // s, the voice would have ended after 0.4 s.
    device->Render(0.5 - kSample);
    EXPECT_TRUE(voice.isPlaying());
    device->Render(kSample);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_P(VoiceTiming, OneShotLayersASecondPlayOnTheVoice) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    device->Render(0.2);
    voice.PlayOneShot(clip);
    // The one-shot does not move the main play.
    EXPECT_NEAR(voice.time(), 0.2, 1e-6);
    // Ends one sample past the main play's end. The next render is two samples short of 0.2 s,
    // which puts the device one sample before the one-shot's end at 0.7 s.
    device->Render(0.3 + kSample); // main play ends at 0.5
    EXPECT_TRUE(voice.isPlaying());
    // time() speaks for the main play only, so it reads 0 while the one-shot keeps isPlaying()
    // true.
    EXPECT_EQ(voice.time(), 0.0f);
    device->Render(0.2 - 2 * kSample); // the one-shot ends at 0.7
    EXPECT_TRUE(voice.isPlaying());
    device->Render(kSample);
    EXPECT_FALSE(voice.isPlaying());

    // Pause holds the one-shot too, Play resumes it, Stop ends it.
    voice.PlayOneShot(clip);
    device->Render(0.1);
    voice.Pause();
    EXPECT_FALSE(voice.isPlaying());
    device->Render(1.0);
    voice.Play();
    EXPECT_TRUE(voice.isPlaying());
    device->Render(0.35);
    EXPECT_TRUE(voice.isPlaying()); // 0.45 s of the one-shot heard
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
}

TEST_P(VoiceTiming, LoopingClipKeepsPlayingUntilLoopIsCleared) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.SetLoop(true);
    voice.Play();
    // Four whole passes of 0.5 s and 0.05 s of the fifth.
    device->Render(2.05);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.05, 1e-4);
    voice.SetLoop(false); // the current pass is the last
    // The fifth pass goes from 0.05 to 0.49 s and still plays; 0.02 s more crosses its end at 0.5.
    device->Render(0.44);
    EXPECT_TRUE(voice.isPlaying());
    device->Render(0.02);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_P(VoiceTiming, SetTimeMovesThePlayOrWhereItStarts) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    // Before Play, the time set is where the play will begin: 0.3 s and then 0.1 s rendered give
    // 0.4 s.
    voice.SetTime(0.3f);
    EXPECT_NEAR(voice.time(), 0.3, 1e-6);
    voice.Play();
    device->Render(0.1);
    EXPECT_NEAR(voice.time(), 0.4, 1e-6);
    // Moves the running play to 0.05 s before its end, so it outlasts a render of 0.04 s but not a
    // further 0.02 s.
    voice.SetTime(0.45f);
    device->Render(0.04);
    EXPECT_TRUE(voice.isPlaying());
    device->Render(0.02);
    EXPECT_FALSE(voice.isPlaying());

    LogCapture log;
    // The clip's length itself is already out of range, as is anything below 0. Each refused call
    // logs one warning and leaves the time at 0.
    voice.SetTime(0.5f);
    voice.SetTime(-1.0f);
    ASSERT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Lines()[0].text, "AudioVoice: time 0.500000 is outside clip half");
    EXPECT_EQ(voice.time(), 0.0f);
}

TEST_P(VoiceTiming, PausedDeviceHoldsEveryVoiceStillPlaying) {
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    device->Render(0.1);
    device->SetPaused(true);
    EXPECT_EQ(Peak(device->Render(1.0)), 0.0f);
    EXPECT_TRUE(voice.isPlaying());
    // Holds on the sourced device too: while the device is paused, a playing voice is virtual
    // whatever the budget.
    EXPECT_TRUE(voice.isVirtual());
    EXPECT_NEAR(voice.time(), 0.1, 1e-6);
    // A voice started while the device is paused waits too.
    AudioVoice late(*device);
    late.SetClip(clip);
    late.Play();
    device->Render(1.0);
    EXPECT_EQ(late.time(), 0.0f);

    device->SetPaused(false);
    EXPECT_EQ(Peak(device->Render(0.1)) > 0.1f, sourced());
    EXPECT_NEAR(voice.time(), 0.2, 1e-6);
    EXPECT_NEAR(late.time(), 0.1, 1e-6);
    // The first voice stands at 0.2 s and has 0.3 s left. The late one is 0.1 s behind it, so it
    // is still playing when the first ends.
    device->Render(0.3 - kSample);
    EXPECT_TRUE(voice.isPlaying());
    device->Render(kSample);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(late.isPlaying());
}

TEST_P(VoiceTiming, VoiceWithNoClipPlaysNothing) {
    AudioVoice voice(*device);
    LogCapture log;
    // Play and Pause without a clip do nothing and log nothing. A null one-shot, tried at the end
    // of this test, does log a warning.
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0f);
    EXPECT_EQ(Peak(device->Render(0.1)), 0.0f);
    voice.Pause();
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(log.Lines().size(), 0u);

    // A one-shot still plays on it; a new clip starts only when asked.
    voice.PlayOneShot(clip);
    EXPECT_TRUE(voice.isPlaying());
    voice.SetClip(clip);
    device->Render(0.5);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(log.Lines().size(), 0u);
    voice.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioVoice: PlayOneShot has no clip to play"));
}

TEST_P(VoiceTiming, NewClipStopsTheMainPlayOnly) {
    // Twice as long as the first clip, so the 0.9 s reached at the end can only belong to this
    // one.
    auto other = LoadTone(dir, "other.wav", {1.0, 220});
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    voice.PlayOneShot(clip);
    device->Render(0.1);
    voice.SetClip(other);
    EXPECT_EQ(voice.time(), 0.0f);
    EXPECT_TRUE(voice.isPlaying()); // the one-shot
    // Brings the one-shot to its end at 0.5 s. If SetClip had started the new 1 s clip, the voice
    // would still be playing here.
    device->Render(0.4);
    EXPECT_FALSE(voice.isPlaying());
    voice.Play();
    device->Render(0.9);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.9, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Budgets, VoiceTiming, testing::Values(64, 0), BudgetName);

// Levels: only voices with a source are heard, so these use a sourced device.
class VoiceLevel : public testing::Test {
protected:
    void SetUp() override {
        device = AudioDevice::OpenLoopback();
        ASSERT_TRUE(device);
        // Two seconds, so the short stretches measured below stay well clear of the clip's end.
        clip = LoadTone(dir, "long.wav", {2.0, 440});
        ASSERT_TRUE(clip);
    }
    // Peak of a fresh voice after its start ramp, set up by `prepare`.
    template <class F> float PeakOf(F&& prepare) {
        // The voice is destroyed on return, so one measurement does not sound into the next.
        AudioVoice voice(*device);
        voice.SetClip(clip);
        prepare(voice);
        device->Render(0.05);
        return Peak(device->Render(0.1));
    }

    TempFolder dir;
    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(VoiceLevel, GainsScaleTheRenderedPeak) {
    // The level at full volume, which every case is divided by. The check below keeps that divisor
    // well away from 0.
    const float full = PeakOf([](AudioVoice& v) { v.Play(); });
    ASSERT_GT(full, 0.1f);
    struct Case {
        const char* what;
        float voiceVolume, deviceVolume, oneShotScale;
        bool mute;
        float ratio;
    };
    // A scale of -1 means the clip is played with Play; 0 or more means PlayOneShot at that scale.
    // Gains multiply, so a one-shot at 0.5 on a voice at 0.5 gives 0.25, while a volume of 2
    // counts as 1.
    const Case cases[] = {
        {"voice volume", 0.5f, 1.0f, -1, false, 0.5f},
        {"device volume", 1.0f, 0.5f, -1, false, 0.5f},
        {"both", 0.5f, 0.5f, -1, false, 0.25f},
        {"clamped volume", 2.0f, 1.0f, -1, false, 1.0f},
        {"mute", 1.0f, 1.0f, -1, true, 0.0f},
        {"one-shot scale", 1.0f, 1.0f, 0.5f, false, 0.5f},
        {"one-shot on a half voice", 0.5f, 1.0f, 0.5f, false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->SetVolume(c.deviceVolume);
        const float peak = PeakOf([&](AudioVoice& v) {
            v.SetVolume(c.voiceVolume);
            v.SetMute(c.mute);
            if (c.oneShotScale >= 0)
                v.PlayOneShot(clip, c.oneShotScale);
            else
                v.Play();
        });
        EXPECT_NEAR(peak / full, c.ratio, 0.01f);
        device->SetVolume(1.0f);
    }
}

TEST_F(VoiceLevel, OneShotInPhaseDoublesThePeak) {
    const float single = PeakOf([](AudioVoice& v) { v.Play(); });
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    device->Render(0.2); // 88 whole periods of 440 Hz: the layers are in phase
    voice.PlayOneShot(clip);
    device->Render(0.05);
    // Two equal layers in phase add up to twice the peak. Started half a period apart they would
    // cancel instead.
    EXPECT_NEAR(Peak(device->Render(0.1)) / single, 2.0f, 0.02f);
    voice.Stop();
    EXPECT_EQ(Peak(device->Render(0.1)), 0.0f);
}

TEST_F(VoiceLevel, SpatialVoiceIsPlacedAroundTheListener) {
    struct Case {
        const char* what;
        Quaternion listener;
        Vector3 listenerAt;
        Side loud, quiet;
    };
    // The voice stays at x = 3 and only the listener changes. A listener at x = 6 has the voice 3
    // units to its left, and one turned by 180 degrees has its left and right swapped.
    const Case cases[] = {
        {"facing +z, voice on the right", math::Identity(), Vector3(0), Side::Right, Side::Left},
        {"turned round", math::Euler(0, 180, 0), Vector3(0), Side::Left, Side::Right},
        {"walked past it", math::Identity(), Vector3(6, 0, 0), Side::Left, Side::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->SetListener(c.listenerAt, c.listener);
        AudioVoice voice(*device);
        voice.SetClip(clip);
        voice.SetSpatial(true);
        voice.SetPosition({3, 0, 0});
        voice.Play();
        device->Render(0.05);
        auto out = device->Render(0.1);
        EXPECT_GT(Peak(out, c.loud), 2 * Peak(out, c.quiet));
    }
    // Back to the origin, because the distances below are measured from there.
    device->SetListener(Vector3(0), math::Identity());

    // Distance: twice as far is half as loud; a voice that is not spatial ignores its position.
    auto at = [&](bool spatial, Vector3 p) {
        return PeakOf([&](AudioVoice& v) {
            v.SetSpatial(spatial);
            v.SetPosition(p);
            v.Play();
        });
    };
    // At 4 units the peak is half of that at 2 units, so level falls with the inverse of distance.
    EXPECT_NEAR(at(true, {0, 0, 4}) / at(true, {0, 0, 2}), 0.5f, 0.01f);
    EXPECT_NEAR(at(false, {0, 0, 40}) / at(false, {0, 0, 0}), 1.0f, 0.01f);
}
