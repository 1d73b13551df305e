#pragma once
/// The handle a play returns: the caller keeps it to read the sound's length or playing flag,
/// stop it, toggle its pause or fade it. It follows its pooled `Vell_AudioReference` only while
/// that source still plays this sound; once the source has been taken back or handed out again
/// the handle is stale: not playing, deaf to stop, pause and fades, yet still knowing its own
/// clip and length. A small value: copy it freely.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
}

namespace Vellora {

class Vell_AudioReference;

class Vell_SoundReference {
public:
    /// A handle on the sound `audioRef` plays now.
    explicit Vell_SoundReference(Vell_AudioReference* audioRef);

    /// True while the source still belongs to this handle's sound.
    bool isCurrent() const;

    float TimeRemaining() const; // NaN when not playing
    float Priority() const;      // NaN when not playing
    bool isPlaying() const;
    /// This sound's clip, even once stale.
    const std::shared_ptr<engine::AudioClip>& clip() const { return m_clip; }
    /// Length in seconds of this sound's clip (0 without one).
    float length() const;
    float volume() const;          // 0 once stale
    bool loop() const;             // false once stale
    engine::Vector3 position() const; // the origin once stale

    void Stop();
    /// The toggle, for a sound that plays or is paused; a finished sound stays finished.
    void Pause();
    void FadeIn(float time);
    void FadeOut(float time);
    void FadeOut(float time, bool stop);
    void Fade(float time, float volume);

private:
    Vell_AudioReference* Live() const;

    engine::Ref<Vell_AudioReference> m_audioReference;
    std::uint64_t m_generation = 0;
    std::shared_ptr<engine::AudioClip> m_clip;
};

} // namespace Vellora
