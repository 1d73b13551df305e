/*
 * Clip, volume, pitch, loop, mute and spatial are kept here and passed on to the voice when there
 * is one; Awake copies them all across. Playback calls and SetTime reach only the voice, so before
 * waking they do nothing and are not remembered. Awake must run before OnEnable, which plays
 * through the voice that Awake makes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // OnDestroy and Detach both clear m_system, so this acts only when neither has run.
    if (m_system) m_system->Unregister(*this);
}

void AudioSource::Awake() {
    m_system = AudioSystem::Find(GetName());
    if (!m_system) return;
    m_voice = std::make_unique<AudioVoice>(m_system->device());
    m_voice->SetClip(m_clip);
    m_voice->SetVolume(m_volume);
    m_voice->SetPitch(m_pitch);
    m_voice->SetLoop(m_loop);
    m_voice->SetMute(m_mute);
    m_voice->SetSpatial(m_spatial);
    m_voice->SetPosition(GetTransform().GetPosition());
    m_system->Register(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (m_system) m_system->Unregister(*this);
    m_system = nullptr;
    m_voice.reset();
}

void AudioSource::Detach() {
    // The system calls this while walking its list of sources, so the source must not unregister
    // itself here.
    m_voice.reset();
    m_system = nullptr;
}

void AudioSource::Follow() {
    if (m_voice && m_spatial) m_voice->SetPosition(GetTransform().GetPosition());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    if (m_voice) m_voice->SetClip(m_clip);
}

void AudioSource::SetVolume(float volume) {
    // The voice gets the raw value and warns when it is not a number; the copy here then stays as
    // it was, so the two agree.
    if (m_voice) m_voice->SetVolume(volume);
    if (!std::isnan(volume)) m_volume = Mathf::Clamp01(volume);
}

float AudioSource::volume() const { return m_volume; }

void AudioSource::SetPitch(float pitch) {
    if (m_voice) m_voice->SetPitch(pitch);
    if (!std::isnan(pitch)) m_pitch = Mathf::Clamp(pitch, 0.0f, 3.0f);
}

float AudioSource::pitch() const { return m_pitch; }

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_voice) m_voice->SetLoop(loop);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    if (m_voice) m_voice->SetMute(mute);
}

void AudioSource::SetSpatial(bool spatial) {
    m_spatial = spatial;
    if (!m_voice) return;
    m_voice->SetSpatial(spatial);
    // Follow skips sources that are not spatial, so the voice may hold an old position when the
    // setting turns on.
    m_voice->SetPosition(GetTransform().GetPosition());
}

void AudioSource::Play() {
    if (m_voice) m_voice->Play();
}

void AudioSource::Pause() {
    if (m_voice) m_voice->Pause();
}

void AudioSource::Stop() {
    if (m_voice) m_voice->Stop();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (m_voice) m_voice->PlayOneShot(std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const { return m_voice && m_voice->isPlaying(); }

float AudioSource::time() const { return m_voice ? m_voice->time() : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (m_voice) m_voice->SetTime(seconds);
}

} // namespace engine
