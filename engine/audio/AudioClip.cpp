/*
 * Turns sound files, or samples already in memory, into checked clips. A resource name is vetted,
 * matched to a file under the content folder and passed on to be decoded in chunks; the samples
 * then go through the same shape checks as those handed in directly. The constructor divides by
 * the channel count and relies on those checks having run.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include <sndfile.h>

#include "engine/core/Application.h"
#include "engine/core/Check.h"

namespace engine {

// The sample count is set before the data is moved away, since it reads the vector's size. 88200
// floats in stereo make 44100 samples.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : m_name(std::move(name)), m_frequency(frequency), m_channels(channels),
      m_samples(int(data.size() / size_t(channels))), m_data(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             std::vector<float> interleaved) {
    FAIL_IF_V(frequency <= 0, nullptr, "AudioClip: " + name + " has no sample rate");
    FAIL_IF_V(channels != 1 && channels != 2, nullptr,
              "AudioClip: " + name + " has " + std::to_string(channels) +
                  " channels; only mono and stereo clips play");
    FAIL_IF_V(interleaved.empty() || interleaved.size() % size_t(channels) != 0, nullptr,
              "AudioClip: " + name + " has no whole sample frames");
    // OpenAL sizes buffers in ints.
    FAIL_IF_V(interleaved.size() > size_t(1) << 28, nullptr, "AudioClip: " + name + " is too long");
    // The length cap keeps the byte count within an int: 2^28 floats of 4 bytes are 2^30 bytes.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), frequency, channels, std::move(interleaved)));
}

namespace {
// A resource name is a relative path inside the resources folder: no root, no "..", no
// backslashes or control characters, so outside text can never point elsewhere.
bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // The cast keeps UTF-8 bytes above 0x7f, which are negative in a signed char, from counting as
    // control characters.
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    // Compares whole path parts, so "sfx/../hit" is refused while "sfx/hit..2" passes.
    for (const auto& part : std::filesystem::path(name)) {
        const std::string s = part.string();
        if (s.empty() || s == "." || s == "..") return false;
    }
    return true;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view name) {
    FAIL_IF_V(!IsSafeResourceName(name), nullptr,
              "AudioClip: \"" + std::string(name) + "\" is not a resource name");
    const std::filesystem::path base = std::filesystem::path(Application::ContentPath()) / "resources";
    std::error_code ec;
    // The .wav wins when both exist, and if it fails to decode the .ogg is not tried. With the
    // error code, a failed lookup counts as absent instead of throwing.
    for (const char* ext : {".wav", ".ogg"}) {
        const std::filesystem::path file = base / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return Load(file.string());
    }
    LogError("AudioClip: no sound resource " + std::string(name) + " under " + base.string());
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    FAIL_IF_V(!file, nullptr,
              "AudioClip: could not decode " + path + ": " + sf_strerror(nullptr));

    std::vector<float> data;
    bool shapeOk = info.channels > 0 && info.samplerate > 0 && info.frames > 0;
    if (shapeOk) {
        // Ogg reports its frame count from the last page; read in chunks rather than trust it.
        const sf_count_t chunk = 4096;
        std::vector<float> buf(size_t(chunk) * size_t(info.channels));
        sf_count_t got;
        while ((got = sf_readf_float(file, buf.data(), chunk)) > 0)
            data.insert(data.end(), buf.begin(), buf.begin() + got * info.channels);
    }
    // A decoding error also ends the read loop, so it is asked for afterwards, and before closing
    // because it belongs to the open handle.
    std::string error = sf_error(file) != SF_ERR_NO_ERROR ? sf_strerror(file) : "";
    sf_close(file);
    FAIL_IF_V(!error.empty(), nullptr, "AudioClip: could not decode " + path + ": " + error);
    FAIL_IF_V(!shapeOk || data.empty(), nullptr, "AudioClip: could not decode " + path + ": no samples");
    return Create(std::filesystem::path(path).stem().string(), info.samplerate, info.channels,
                  std::move(data));
}

} // namespace engine
