#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestKit.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

TEST(AudioDevice, MissingDeviceFallsBackToSilenceThatKeepsTime) {
    TempFolder dir;
    auto clip = LoadTone(dir, "half.wav");
    ASSERT_TRUE(clip);
    LogCapture log;
    auto device = AudioDevice::Open("no such sound card");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->kind(), AudioDevice::Kind::Silent);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "AudioDevice: no sound device, playing silently");

    // Frames of the unscaled clock drive it: 15 frames at 60 Hz is 0.25 s.
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    for (int i = 0; i < 15; ++i) device->Update(1.0f / 60.0f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.25, 1e-4);
    for (int i = 0; i < 16; ++i) device->Update(1.0f / 60.0f);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioDevice, PlaybackDeviceOpensWithoutWarningAndDoesNotRender) {
    setenv("ALSOFT_DRIVERS", "null", 0); // what CTest sets: OpenAL Soft's silent output driver
    LogCapture log;
    auto device = AudioDevice::Open();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->kind(), AudioDevice::Kind::Playback);
    EXPECT_GT(device->sourceCount(), 0);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_TRUE(device->Render(0.1).empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioDevice: only a loopback or silent device renders"));
}

TEST(AudioDevice, BadTimeStepsAreRefused) {
    auto device = AudioDevice::OpenLoopback();
    ASSERT_TRUE(device);
    LogCapture log;
    device->Update(-0.1f);
    device->Update(std::nanf(""));
    EXPECT_TRUE(device->Render(-1.0).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioDevice: cannot render -1.000000 seconds"));
    // Refused steps do not count towards the clock.
    EXPECT_EQ(device->Render(0.01).size(), 480u * 2);
}

TEST(AudioDevice, RenderRoundsToSamplesWithoutDrift) {
    auto device = AudioDevice::OpenLoopback();
    ASSERT_TRUE(device);
    size_t frames = 0;
    for (int i = 0; i < 600; ++i) frames += device->Render(1.0 / 60.0).size() / 2;
    EXPECT_EQ(frames, 480000u);
    for (int i = 0; i < 7; ++i) frames += device->Render(1.0 / 7.0).size() / 2;
    EXPECT_EQ(frames, 528000u);
}

namespace {
// A device with four sources and one-second clips, to run out of sources on purpose.
class SourceBudget : public testing::Test {
protected:
    void SetUp() override {
        device = AudioDevice::OpenLoopback({48000, 4});
        ASSERT_TRUE(device);
        ASSERT_EQ(device->sourceCount(), 4);
        clip = LoadTone(dir, "second.wav", {1.0, 440});
        ASSERT_TRUE(clip);
        for (auto& v : voices) {
            v = std::make_unique<AudioVoice>(*device);
            v->SetClip(clip);
        }
    }
    // Starts voice i at i * 0.05 s, so later voices are more recent.
    void StartStaggered() {
        for (size_t i = 0; i < voices.size(); ++i) {
            voices[i]->Play();
            device->Render(0.05);
        }
    }
    void ExpectVirtual(std::initializer_list<bool> expected) {
        size_t i = 0;
        for (bool e : expected) EXPECT_EQ(voices[i++]->isVirtual(), e) << "voice " << i - 1;
    }

    TempFolder dir;
    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<AudioClip> clip;
    std::array<std::unique_ptr<AudioVoice>, 6> voices;
};
} // namespace

TEST_F(SourceBudget, MostRecentPlaysHoldTheSourcesAndTheRestKeepTime) {
    StartStaggered(); // now 0.30 s; voice i started at 0.05 i
    ExpectVirtual({true, true, false, false, false, false});
    for (size_t i = 0; i < voices.size(); ++i) {
        EXPECT_TRUE(voices[i]->isPlaying()) << i;
        EXPECT_NEAR(voices[i]->time(), 0.30 - 0.05 * double(i), 1e-4) << i;
    }
    // The four heard sines add up; the two silent ones add nothing.
    EXPECT_GT(Peak(device->Render(0.01)), 0.0f);

    // A stop frees a source: the most recent silent play takes it where it had got to.
    voices[5]->Stop();
    ExpectVirtual({true, false, false, false, false, false});
    EXPECT_NEAR(voices[1]->time(), 0.26, 1e-4);
    // A pause frees one as well, and resuming makes that voice the most recent again.
    voices[2]->Pause();
    ExpectVirtual({false, false, false, false, false, false});
    voices[2]->Play();
    ExpectVirtual({true, false, false, false, false, false});
    EXPECT_NEAR(voices[2]->time(), 0.21, 1e-4);

    // Every voice still ends when its clip does, with or without a source.
    device->Render(0.69 - 2 * kSample); // now 1.0 s - 1 sample
    EXPECT_TRUE(voices[0]->isPlaying());
    device->Render(2 * kSample);
    EXPECT_FALSE(voices[0]->isPlaying());
    EXPECT_TRUE(voices[1]->isPlaying());
    device->Render(0.05); // 1.05 s
    EXPECT_FALSE(voices[1]->isPlaying());
    EXPECT_TRUE(voices[2]->isPlaying());
    device->Render(0.25);
    for (auto& v : voices) EXPECT_FALSE(v->isPlaying());
}

TEST_F(SourceBudget, EndedPlaysHandTheirSourcesOnAtTheNextStep) {
    auto blip = LoadTone(dir, "blip.wav", {0.1, 440});
    voices[0]->Play();
    voices[1]->Play();
    for (size_t i = 2; i < voices.size(); ++i) {
        voices[i]->SetClip(blip);
        voices[i]->Play();
    }
    ExpectVirtual({true, true, false, false, false, false});
    device->Render(0.1 - kSample);
    ExpectVirtual({true, true, false, false, false, false});
    EXPECT_EQ(voices[5]->isPlaying(), true);
    device->Render(2 * kSample); // the blips end; the long plays get sources where they are
    for (size_t i = 2; i < voices.size(); ++i) EXPECT_FALSE(voices[i]->isPlaying()) << i;
    ExpectVirtual({false, false});
    EXPECT_NEAR(voices[0]->time(), 0.1 + kSample, 1e-6);
    EXPECT_GT(Peak(device->Render(0.05)), 0.1f);
    EXPECT_NEAR(voices[1]->time(), 0.15 + kSample, 1e-6);
    device->Render(0.85 - 2 * kSample);
    EXPECT_TRUE(voices[0]->isPlaying());
    device->Render(kSample);
    EXPECT_FALSE(voices[0]->isPlaying());
}

TEST_F(SourceBudget, OneShotsCountAgainstTheBudget) {
    voices[0]->Play();
    for (int i = 0; i < 3; ++i) voices[1]->PlayOneShot(clip);
    ExpectVirtual({false, false});
    voices[2]->Play(); // the fifth play: the oldest, voice 0's, goes silent
    ExpectVirtual({true, false, false});
    device->Render(0.5);
    EXPECT_NEAR(voices[0]->time(), 0.5, 1e-4);
    voices[1]->Stop(); // three sources free again
    ExpectVirtual({false, false, false});
    EXPECT_NEAR(voices[0]->time(), 0.5, 1e-4);
}

TEST(AudioDevice, ClosingTheDeviceFirstLeavesVoicesStoppedAndSafe) {
    TempFolder dir;
    auto device = AudioDevice::OpenLoopback();
    ASSERT_TRUE(device);
    auto clip = LoadTone(dir, "half.wav");
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.Play();
    voice.PlayOneShot(clip);
    device->Render(0.1);
    device.reset();
    EXPECT_FALSE(voice.isPlaying());
    voice.Play();
    voice.PlayOneShot(clip);
    voice.SetVolume(0.5f);
    voice.Pause();
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.clip(), clip);
}

TEST(AudioDevice, TwoDevicesKeepTheirOwnVoices) {
    TempFolder dir;
    auto a = AudioDevice::OpenLoopback();
    auto b = AudioDevice::OpenLoopback();
    ASSERT_TRUE(a && b);
    auto clip = LoadTone(dir, "half.wav");
    AudioVoice va(*a), vb(*b);
    va.SetClip(clip);
    vb.SetClip(clip);
    va.Play();
    vb.Play();
    EXPECT_GT(Peak(a->Render(0.1)), 0.1f);
    EXPECT_GT(Peak(b->Render(0.3)), 0.1f);
    EXPECT_NEAR(va.time(), 0.1, 1e-4);
    EXPECT_NEAR(vb.time(), 0.3, 1e-4);
    b->Render(0.2);
    EXPECT_FALSE(vb.isPlaying());
    EXPECT_TRUE(va.isPlaying());
}
