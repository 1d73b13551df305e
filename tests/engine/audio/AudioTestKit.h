/*
 * Turns a short description of a sine into a real sound file, loads it through the engine and
 * measures the loudest sample of what comes out. A test keeps a TempFolder, passes it to LoadTone,
 * plays the clip it gets back and hands the rendered samples to Peak. The folder and all its files
 * go when the TempFolder does.
 */
#pragma once
// Shared by the audio tests: a fresh folder per test, sine clips written as real files, and
// peak levels of rendered output.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace audiotest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fd-audio-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the string must be writable. On
        // failure m_path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Filled by position, so the field order matters: {1.0, 220} is one second at 220 Hz with the
// other defaults.
struct Tone {
    double seconds = 0.5;
    double hz = 440;
    int rate = 48000;
    int channels = 1;
    double amplitude = 0.8;
    int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
};

// Writes a sine through libsndfile; false when the file could not be written.
inline bool WriteTone(const std::string& path, const Tone& t) {
    SF_INFO info{};
    info.samplerate = t.rate;
    info.channels = t.channels;
    info.format = t.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    // Rounded, not cut off, so a product just under a whole number does not lose a frame: 0.25 s
    // at 48000 gives 12000.
    const sf_count_t frames = std::llround(t.seconds * t.rate);
    std::vector<float> data(size_t(frames) * size_t(t.channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < t.channels; ++c)
            data[size_t(i) * size_t(t.channels) + size_t(c)] = float(t.amplitude * std::sin(2 * M_PI * t.hz * double(i) / t.rate));
    const bool ok = sf_writef_float(f, data.data(), frames) == frames;
    sf_close(f);
    return ok;
}

inline std::shared_ptr<engine::AudioClip> LoadTone(const TempFolder& dir, const std::string& name, const Tone& t = {}) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(WriteTone(path, t)) << path;
    return engine::AudioClip::Load(path);
}

enum class Side { Both, Left, Right };

// Samples are interleaved, left at even indexes and right at odd ones. An empty span gives 0.
inline float Peak(std::span<const float> stereo, Side side = Side::Both) {
    float peak = 0;
    for (size_t i = 0; i < stereo.size(); ++i) {
        if (side == Side::Left && i % 2 != 0) continue;
        if (side == Side::Right && i % 2 == 0) continue;
        peak = std::max(peak, std::fabs(stereo[i]));
    }
    return peak;
}

// One output sample: tests step by exact sample counts.
constexpr double kSample = 1.0 / 48000.0;

} // namespace audiotest
