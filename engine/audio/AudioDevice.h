#pragma once
/// The sound output: an OpenAL Soft device and context, the listener, the global volume and
/// pause, and the pool of OpenAL sources that voices (`AudioVoice`) borrow while they play.
///
/// Three kinds. A playback device plays on the sound card, on the wall clock. When there is no
/// sound card, `Open` falls back to a silent device (one warning): a loopback device rendered
/// by `Update` in step with the engine's unscaled clock and thrown away, so clips still end on
/// time. Tests open a loopback device and `Render` it themselves: playing flags, positions and
/// clip ends then follow the rendered samples exactly.
///
/// Sources are bounded (`sourceCount()`). Every sounding play (a voice's main play or one of its
/// one-shots) competes for them: the most recently started or resumed plays hold sources, most
/// recent first. The others play silently, their position still advancing on the device's
/// clock, and get a source back at the position they reached as soon as they are among the most
/// recent again. Paused plays hold none, nor does anything while the device is paused. Voices
/// report playing, position and end the same way with or without a source.
///
/// The device is owned by whoever opens it (the engine, or a test). Voices hold a pointer to
/// it; a device closed before its voices leaves them stopped and mute.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

// OpenAL's own handle types, so this header needs no OpenAL include.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class AudioClip;
class AudioVoice;
struct AudioPlay;

struct AudioDeviceSettings {
    int frequency = 48000; // output rate asked for; a playback device may choose its own
    int maxSources = 64;   // OpenAL sources to create at most (fewer when OpenAL has fewer)
};

class AudioDevice {
public:
    enum class Kind { Playback, Silent, Loopback };

    /// The named playback device, or the default one when `name` is empty. Never none: without
    /// a device it answers a silent one and logs one warning.
    static std::unique_ptr<AudioDevice> Open(const std::string& name = {},
                                             AudioDeviceSettings settings = {});
    /// A loopback device advanced only by `Render` and `Update`; none (with an error) when
    /// OpenAL Soft offers no loopback.
    static std::unique_ptr<AudioDevice> OpenLoopback(AudioDeviceSettings settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Kind kind() const { return m_kind; }
    int frequency() const { return m_frequency; }
    int sourceCount() const { return m_sourceCount; }

    /// Once a frame with the unscaled frame time: a silent or loopback device renders that
    /// much sound; every device advances silent plays and hands out freed sources.
    void Update(float unscaledDeltaTime);
    /// Renders `seconds` of sound (rounded to whole samples over the device's life) and answers
    /// them as interleaved stereo floats, valid until the next render. Loopback and silent only.
    std::span<const float> Render(double seconds);

    /// Master gain in [0, 1] over every voice.
    void SetVolume(float volume);
    float volume() const { return m_volume; }
    /// Holds every voice where it is; they still report playing, and go on when unpaused.
    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    /// Where the listener stands and faces (+z forward, +y up). Only mono clips of spatial
    /// voices are placed relative to it.
    void SetListener(const Vector3& position, const Quaternion& rotation);
    Vector3 listenerPosition() const { return m_listenerPosition; }
    Quaternion listenerRotation() const { return m_listenerRotation; }

private:
    friend class AudioVoice;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name = 0;
    };

    AudioDevice(Kind kind, ALCdevice_struct* device, ALCcontext_struct* context);
    static std::unique_ptr<AudioDevice> CreateLoopback(AudioDeviceSettings settings, Kind kind);
    static std::unique_ptr<AudioDevice> Adopt(Kind kind, ALCdevice_struct* device, ALCcontext_struct* context,
                                              AudioDeviceSettings settings);
    void MakeCurrent() const;
    void Step(double seconds);

    // Used by voices.
    void Attach(AudioVoice* voice);
    void Detach(AudioVoice* voice);
    std::uint64_t NextStamp() { return ++m_stamp; }
    void Rebalance();
    bool Sync(AudioPlay& play);
    bool IsSounding(const AudioPlay& play) const;
    double FrameOf(const AudioPlay& play) const;
    void Seek(AudioPlay& play, double frame);
    void Park(AudioPlay& play);
    void Release(AudioPlay& play);
    void Apply(const AudioVoice& voice, const AudioPlay& play);
    void Apply(const AudioVoice& voice);
    bool Promote(const AudioVoice& voice, AudioPlay& play);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void CollectBuffers();

    Kind m_kind;
    ALCdevice_struct* m_device;
    ALCcontext_struct* m_context;
    void (*m_render)(ALCdevice_struct*, void*, int) = nullptr;
    bool m_float32 = false;
    int m_frequency = 48000;
    int m_sourceCount = 0;
    std::vector<unsigned> m_freeSources;
    std::vector<unsigned> m_allSources;
    std::vector<AudioVoice*> m_voices;
    std::unordered_map<const AudioClip*, Buffer> m_buffers;
    std::uint64_t m_stamp = 0;
    double m_renderedSeconds = 0; // asked for, so rounding never drifts
    std::int64_t m_renderedFrames = 0;
    std::vector<float> m_output;
    float m_volume = 1;
    bool m_paused = false;
    Vector3 m_listenerPosition{0};
    Quaternion m_listenerRotation{1, 0, 0, 0};
};

} // namespace engine
