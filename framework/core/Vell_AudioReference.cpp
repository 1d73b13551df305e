/*
 * Wraps one audio source with playback, a pause toggle and timed volume fades. Awake finds or adds
 * the source that the other methods act on. Fade only records the times and volumes; Update then
 * moves the volume each frame and, after a fade to zero, stops or pauses the source. Stop, and so
 * Claim, cancels a running fade.
 */
#include "framework/core/Vell_AudioReference.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Vellora {

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

void Vell_AudioReference::Awake() {
    m_audio = GetComponent<engine::AudioSource>();
    if (!m_audio) {
        engine::AudioSource* added = GetGameObject().AddComponent<engine::AudioSource>();
        added->playOnAwake = false;
        m_audio = added;
    }
}

engine::AudioSource* Vell_AudioReference::audio() const { return m_audio.Get(); }

void Vell_AudioReference::Play() {
    if (m_audio) m_audio->Play();
}

// A stop also ends a fade: left running, the fade would start the source again next frame.
void Vell_AudioReference::Stop() {
    if (m_audio) m_audio->Stop();
    isPaused = false;
    m_fading = false;
    fadeOutAndStop = false;
    m_fadingEndTime = m_fadingStartTime = 0;
}

void Vell_AudioReference::Pause() {
    // A toggle: when nothing is playing the flag goes false and Play runs, so a second call
    // resumes.
    isPaused = isPlaying();
    if (isPaused)
        m_audio->Pause();
    else
        Play();
}

void Vell_AudioReference::Claim() {
    ++m_generation;
    Stop();
}

float Vell_AudioReference::TimeRemaining() const {
    // Ordered comparisons with NaN are false, so callers ranking by this or by Priority() must
    // test for it first.
    if (!isPlaying() || !m_audio->clip()) return kNaN;
    return m_audio->clip()->length() - m_audio->time();
}

// Three seconds left at priority 2 gives 9; the added one keeps priority 0 from wiping out the
// time left.
float Vell_AudioReference::Priority() const { return TimeRemaining() * float(priority + 1); }

bool Vell_AudioReference::isPlaying() const { return m_audio && m_audio->isPlaying(); }

std::shared_ptr<engine::AudioClip> Vell_AudioReference::clip() const { return m_audio ? m_audio->clip() : nullptr; }

void Vell_AudioReference::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (m_audio) m_audio->SetClip(std::move(clip));
}

float Vell_AudioReference::volume() const { return m_audio ? m_audio->volume() : 0.0f; }

void Vell_AudioReference::SetVolume(float volume) {
    if (m_audio) m_audio->SetVolume(volume);
}

bool Vell_AudioReference::loop() const { return m_audio && m_audio->loop(); }

void Vell_AudioReference::SetLoop(bool loop) {
    if (m_audio) m_audio->SetLoop(loop);
}

engine::Vector3 Vell_AudioReference::position() const { return GetTransform().GetPosition(); }

void Vell_AudioReference::SetPosition(const engine::Vector3& position) { GetTransform().SetPosition(position); }

void Vell_AudioReference::FadeIn(float time) { Fade(time, 1); }

void Vell_AudioReference::FadeOut(float time) { Fade(time, 0); }

void Vell_AudioReference::FadeOut(float time, bool stop) {
    fadeOutAndStop = stop;
    Fade(time, 0);
}

void Vell_AudioReference::Fade(float time, float volume) {
    const float now = engine::Time::GameTime();
    m_fading = true;
    m_fadingStartTime = now;
    m_fadingEndTime = now + time;
    // Starts from the current volume, so a fade begun during another carries on without a jump.
    m_fadingStartVolume = this->volume();
    m_fadingEndVolume = volume;
}

void Vell_AudioReference::Update() {
    const float now = engine::Time::GameTime();
    if (now < m_fadingEndTime) {
        // The divisor is above zero here, since a fade of zero length skips this branch and goes
        // straight to its end volume. Fading from 0.8 to 0 between 10 s and 12 s, at 10.5 s t is
        // 0.25 and the volume 0.6.
        const float t = (now - m_fadingStartTime) / (m_fadingEndTime - m_fadingStartTime);
        SetVolume(m_fadingStartVolume + t * (m_fadingEndVolume - m_fadingStartVolume));
        if (!isPlaying()) Pause(); // brings a paused source back for the fade
        return;
    }
    if (!m_fading) return;
    m_fading = false;
    SetVolume(m_fadingEndVolume);
    // Only a fade to zero halts the source. The volume stays at zero afterwards, so it must be
    // raised before the next audible Play.
    if (m_fadingEndVolume != 0) return;
    if (fadeOutAndStop) {
        engine::Log("Stop", this);
        fadeOutAndStop = false;
        Stop();
    } else {
        Pause();
    }
}

} // namespace Vellora
