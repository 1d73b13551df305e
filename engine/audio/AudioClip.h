#pragma once
/// A decoded sound: the samples of a WAV or Ogg Vorbis file held in memory as floats.
/// Clips are shared (`std::shared_ptr`): voices keep the clip they play alive, and each device
/// uploads a clip to OpenAL once, on its first play there.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Decodes a file with libsndfile. A file that cannot be decoded answers none, with an error
    /// line naming the file. The clip's name is the file name without its folder and extension.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip by resource name: `<name>.wav`, else `<name>.ogg`, under the content folder's
    /// `resources/`. Names may hold sub-folders but never leave that folder; none when absent.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view name);
    /// A clip from samples already in memory (interleaved when stereo). Bad shapes answer none.
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<float> interleaved);

    const std::string& name() const { return m_name; }
    /// Length in seconds at pitch 1.
    float length() const { return float(double(m_samples) / m_frequency); }
    int frequency() const { return m_frequency; }
    /// 1 (mono) or 2 (stereo); only mono clips are placed in the world.
    int channels() const { return m_channels; }
    /// Sample frames per channel.
    int samples() const { return m_samples; }
    /// `samples() * channels()` floats in [-1, 1], interleaved.
    const std::vector<float>& data() const { return m_data; }

private:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

    std::string m_name;
    int m_frequency;
    int m_channels;
    int m_samples;
    std::vector<float> m_data;
};

} // namespace engine
