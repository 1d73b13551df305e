#pragma once
/// One sound emitter with no scene object of its own: a clip with volume, pitch, loop and mute,
/// played, paused and stopped, with one-shots layered over it. Components wrap one thinly.
///
/// Whoever makes the voice owns it; it borrows an OpenAL source from its device only while it
/// sounds (see `AudioDevice` for who gets the bounded sources). Not copyable or movable: the
/// device knows it by address.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;
class AudioDevice;

/// One sounding of a clip on a voice: its main play or a one-shot. Owned by the voice.
struct AudioPlay {
    std::shared_ptr<AudioClip> clip;
    double frame = 0;         // position in clip frames while no source holds it
    float volumeScale = 1;    // a one-shot's scale on the voice's volume
    bool loop = false;        // only the main play loops
    bool paused = false;
    bool ended = false;       // a silent play ran past its end during the last step
    std::uint64_t started = 0; // when it last started or resumed, in device order
    unsigned source = 0;      // its OpenAL source, 0 while silent
};

class AudioVoice {
public:
    explicit AudioVoice(AudioDevice& device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// A new clip stops the main play and rewinds; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetVolume(float volume); // clamped to [0, 1]
    float volume() const { return m_volume; }
    void SetPitch(float pitch); // clamped to [0, 3]; scales speed and length alike
    float pitch() const { return m_pitch; }
    void SetLoop(bool loop);
    bool loop() const { return m_loop; }
    /// Muted voices play on, unheard.
    void SetMute(bool mute);
    bool mute() const { return m_mute; }
    /// Spatial voices sound from `position()` relative to the listener; others from the
    /// listener itself. Default off.
    void SetSpatial(bool spatial);
    bool spatial() const { return m_spatial; }
    void SetPosition(const Vector3& position);
    Vector3 position() const { return m_position; }

    /// Resumes a paused voice; otherwise starts the clip from `time()` (from the start when
    /// it is already playing). With no clip it plays nothing.
    void Play();
    /// Holds the main play and every one-shot where they are; `Play` resumes them.
    void Pause();
    /// Ends every play and rewinds.
    void Stop();
    /// Plays `clip` once more over whatever this voice plays, at `volume() * volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    /// True while the main play or a one-shot sounds (not while paused); a paused device
    /// leaves it true.
    bool isPlaying() const;
    /// True while something of this voice plays without an OpenAL source (unheard).
    bool isVirtual() const;
    /// Main play position in seconds of the clip (pitch does not scale it); a stopped voice
    /// answers where `Play` will start.
    float time() const;
    /// Moves the main play, or where the next `Play` starts; must lie in [0, clip length).
    void SetTime(float seconds);

private:
    friend class AudioDevice;
    template <class F> void ForEachPlay(F&& f);
    template <class F> void ForEachPlay(F&& f) const;
    void Prune();
    void Orphan();

    AudioDevice* m_device;
    std::shared_ptr<AudioClip> m_clip;
    std::optional<AudioPlay> m_main;
    std::vector<AudioPlay> m_oneShots;
    double m_startFrame = 0;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_spatial = false;
    Vector3 m_position{0};
};

template <class F> void AudioVoice::ForEachPlay(F&& f) {
    if (m_main) f(*m_main);
    for (AudioPlay& p : m_oneShots) f(p);
}

template <class F> void AudioVoice::ForEachPlay(F&& f) const {
    if (m_main) f(*m_main);
    for (const AudioPlay& p : m_oneShots) f(p);
}

} // namespace engine
