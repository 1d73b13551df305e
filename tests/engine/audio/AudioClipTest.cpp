/*
 * Checks that sound files are decoded into clips with the right shape, and that unusable files or
 * sample data give no clip and one error. Test tones are written to a temporary folder and loaded
 * back, while the refusal cases also build clips straight from samples in memory. A fresh log
 * capture for each case keeps the line counts separate.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestKit.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

TEST(AudioClip, DecodesWavAndOggWithTheirShape) {
    struct Case {
        const char* file;
        Tone tone;
        float peakAtLeast; // lossy Ogg keeps the level roughly
    };
    const Case cases[] = {
        {"tone.wav", {0.5, 440, 44100, 1, 0.8, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, 0.79f},
        {"wide.wav", {0.25, 220, 48000, 2, 0.5, SF_FORMAT_WAV | SF_FORMAT_FLOAT}, 0.49f},
        {"voice.ogg", {0.5, 440, 22050, 1, 0.8, SF_FORMAT_OGG | SF_FORMAT_VORBIS}, 0.6f},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        auto clip = LoadTone(dir, c.file, c.tone);
        ASSERT_TRUE(clip);
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(clip->frequency(), c.tone.rate);
        EXPECT_EQ(clip->channels(), c.tone.channels);
        // The sample count is per channel: 0.5 s at 44100 Hz gives 22050, whether the clip is mono
        // or stereo.
        EXPECT_EQ(clip->samples(), std::lround(c.tone.seconds * c.tone.rate));
        EXPECT_NEAR(clip->length(), c.tone.seconds, 1e-6);
        // The data holds one value per channel for each sample, so the stereo file with 12000
        // samples has 24000 values.
        ASSERT_EQ(clip->data().size(), size_t(clip->samples()) * size_t(clip->channels()));
        float peak = 0;
        for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
        EXPECT_GE(peak, c.peakAtLeast);
        // Lossy coding can overshoot the original level, so the peak may lie up to a fifth above
        // it: 0.96 for an amplitude of 0.8.
        EXPECT_LE(peak, float(c.tone.amplitude) * 1.2f);
    }
}

TEST(AudioClip, UndecodableFileIsNoneWithAnErrorNamingIt) {
    TempFolder dir;
    const std::string garbage = dir.File("broken.wav");
    std::ofstream(garbage) << "RIFF this is not a wave file at all";
    const std::string empty = dir.File("empty.ogg");
    // Nothing is written, which leaves a file that exists but has no content.
    std::ofstream(empty).flush();
    const std::string missing = dir.File("missing.wav");

    for (const std::string& path : {garbage, empty, missing}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // Searching backwards from position 0 tests for a prefix. The reason after the colon is
        // left open.
        EXPECT_EQ(log.Lines()[0].text.rfind("AudioClip: could not decode " + path + ": ", 0), 0u)
            << log.Lines()[0].text;
    }
}

TEST(AudioClip, CreateRefusesShapesOpenAlCannotPlay) {
    struct Case {
        int rate, channels;
        std::vector<float> data;
        const char* error;
    };
    // In the last case three values cannot be split evenly over two channels, so it is refused
    // like empty data.
    const Case cases[] = {
        {0, 1, {0.1f}, "AudioClip: bad has no sample rate"},
        {48000, 3, {0, 0, 0}, "AudioClip: bad has 3 channels; only mono and stereo clips play"},
        {48000, 1, {}, "AudioClip: bad has no whole sample frames"},
        {48000, 2, {0, 0, 0}, "AudioClip: bad has no whole sample frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        LogCapture log;
        EXPECT_EQ(AudioClip::Create("bad", c.rate, c.channels, c.data), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.error);
    }
    // 8000 values over two channels are 4000 samples, which last half a second at 8000 Hz.
    auto ok = AudioClip::Create("ok", 8000, 2, std::vector<float>(8000, 0.0f));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->samples(), 4000);
    EXPECT_FLOAT_EQ(ok->length(), 0.5f);
}
