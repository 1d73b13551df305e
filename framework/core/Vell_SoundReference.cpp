/*
 * Routes reads of playing state and commands through Live(), which compares the generation
 * recorded at construction with the source's present one. If the source is gone or has moved on,
 * reads give a neutral value and commands do nothing. The clip is held by the handle itself, so
 * its length outlives the source's claim.
 */
#include "framework/core/Vell_SoundReference.h"

#include <limits>

#include "engine/audio/AudioClip.h"
#include "framework/core/Vell_AudioReference.h"

namespace Vellora {

namespace {
// Comparisons such as less-than are false for NaN, so callers should test with std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

Vell_SoundReference::Vell_SoundReference(Vell_AudioReference* audioRef) : m_audioReference(audioRef) {
    // A null source gives a handle that is stale from the start, with length 0.
    if (audioRef) {
        m_generation = audioRef->generation();
        m_clip = audioRef->clip();
    }
}

Vell_AudioReference* Vell_SoundReference::Live() const {
    Vell_AudioReference* r = m_audioReference.Get();
    // A handle made at generation 4 goes dead as soon as the source reports any other number, even
    // though the source object still exists.
    return r && r->generation() == m_generation ? r : nullptr;
}

bool Vell_SoundReference::isCurrent() const { return Live() != nullptr; }

float Vell_SoundReference::TimeRemaining() const {
    Vell_AudioReference* r = Live();
    return r ? r->TimeRemaining() : kNaN;
}

float Vell_SoundReference::Priority() const {
    Vell_AudioReference* r = Live();
    return r ? r->Priority() : kNaN;
}

bool Vell_SoundReference::isPlaying() const {
    Vell_AudioReference* r = Live();
    return r && r->isPlaying();
}

float Vell_SoundReference::length() const { return m_clip ? m_clip->length() : 0.0f; }

float Vell_SoundReference::volume() const {
    Vell_AudioReference* r = Live();
    return r ? r->volume() : 0.0f;
}

bool Vell_SoundReference::loop() const {
    Vell_AudioReference* r = Live();
    return r && r->loop();
}

engine::Vector3 Vell_SoundReference::position() const {
    Vell_AudioReference* r = Live();
    return r ? r->position() : engine::Vector3(0);
}

void Vell_SoundReference::Stop() {
    if (Vell_AudioReference* r = Live()) r->Stop();
}

void Vell_SoundReference::Pause() {
    Vell_AudioReference* r = Live();
    // A finished source stays current until its channel collects it, and toggling it then would
    // start it again.
    if (r && (r->isPlaying() || r->isPaused)) r->Pause();
}

void Vell_SoundReference::FadeIn(float time) {
    // The target is 1 whatever the starting volume: a sound begun at 0.4 ends at 1.
    if (Vell_AudioReference* r = Live()) r->Fade(time, 1);
}

void Vell_SoundReference::FadeOut(float time) {
    if (Vell_AudioReference* r = Live()) r->Fade(time, 0);
}

void Vell_SoundReference::FadeOut(float time, bool stop) {
    if (Vell_AudioReference* r = Live()) r->FadeOut(time, stop);
}

void Vell_SoundReference::Fade(float time, float volume) {
    if (Vell_AudioReference* r = Live()) r->Fade(time, volume);
}

} // namespace Vellora
