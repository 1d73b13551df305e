#pragma once
/// A sound emitter on a game object: a thin component over one `AudioVoice` of the world's
/// `AudioSystem`, sounding from its object's world position (updated each frame).
///
/// Settings live on the component, so they can be set before it wakes; the voice is made when
/// it wakes. Without an `AudioSystem` in the world it logs one error and plays nothing. The
/// source stops when disabled and its sound ends when it is destroyed.
#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    /// Plays the clip each time the source is enabled (on waking first of all).
    bool playOnAwake = true;

    /// A new clip stops the main play and rewinds; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetVolume(float volume); // [0, 1]
    float volume() const;
    void SetPitch(float pitch); // [0, 3]
    float pitch() const;
    void SetLoop(bool loop);
    bool loop() const { return m_loop; }
    void SetMute(bool mute);
    bool mute() const { return m_mute; }
    /// Spatial sources sound from their object's position relative to the listener; others
    /// from the listener itself. Default off.
    void SetSpatial(bool spatial);
    bool spatial() const { return m_spatial; }

    /// Resumes a paused source, else starts the clip (from the start if already playing).
    void Play();
    void Pause();
    /// Ends every play and rewinds.
    void Stop();
    /// Layers `clip` once over whatever this source plays, at `volume() * volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    /// True while the clip or a one-shot sounds; false when paused or with no clip.
    bool isPlaying() const;
    /// Play position in the clip's own seconds.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void Follow(); // the system moves the voice to the object's world position
    void Detach(); // the system is going away

    AudioSystem* m_system = nullptr;
    int m_sourceSlot = -1; // place in the system's list
    std::unique_ptr<AudioVoice> m_voice;
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_spatial = false;
};

} // namespace engine
