#pragma once
/// One pooled audio source of the sound manager's channels: plays, stops and toggles pause,
/// reports the time left, and runs a linear volume fade on the scaled game clock that ends in
/// a pause or a stop. It lives on its own scene object (or a caller's, `isDynamic`), uses the
/// `AudioSource` there or adds one, and is handed out again and again by its channel.
///
/// Each hand-out and each return to the idle list starts a new generation, so handles
/// (`Vell_SoundReference`) kept from an earlier sound can tell that they no longer own it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Vellora {

class Vell_AudioReference : public engine::Behaviour {
public:
    /// The sound event it was last handed out for.
    std::string referenceID;
    /// Added on a caller's object rather than made by a channel.
    bool isDynamic = false;
    /// Paused by the pause toggle; a channel never recycles a paused source.
    bool isPaused = false;
    /// A fade to 0 ends in a stop rather than a pause.
    bool fadeOutAndStop = false;
    /// The priority of the event it was last handed out for.
    int priority = 0;

    void Play();
    /// Stops the source, clears the pause mark and cancels any fade.
    void Stop();
    /// The toggle: a playing source pauses, any other starts (a paused one resumes).
    void Pause();

    /// Seconds left of the clip; NaN when not playing.
    float TimeRemaining() const;
    /// Time left times (priority + 1); NaN when not playing.
    float Priority() const;

    bool isPlaying() const;
    std::shared_ptr<engine::AudioClip> clip() const;
    void SetClip(std::shared_ptr<engine::AudioClip> clip);
    float volume() const;
    void SetVolume(float volume);
    bool loop() const;
    void SetLoop(bool loop);
    /// Its object's world position.
    engine::Vector3 position() const;
    void SetPosition(const engine::Vector3& position);

    void FadeIn(float time);
    void FadeOut(float time);
    void FadeOut(float time, bool stop);
    /// Linear from the current volume to `volume` over `time` seconds of game time.
    void Fade(float time, float volume);
    bool fading() const { return m_fading; }

    /// Which sound owns the source now; changes at each hand-out and return.
    std::uint64_t generation() const { return m_generation; }
    /// The channel hands the source out for a new sound: the old one is stopped and forgotten.
    void Claim();
    /// The channel takes the idle source back.
    void Release() { ++m_generation; }

    engine::AudioSource* audio() const;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> m_audio;
    std::uint64_t m_generation = 0;
    bool m_fading = false;
    float m_fadingStartTime = 0;
    float m_fadingEndTime = 0;
    float m_fadingStartVolume = 0;
    float m_fadingEndVolume = 0;
};

} // namespace Vellora
