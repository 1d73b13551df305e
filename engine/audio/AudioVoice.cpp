/*
 * Keeps at most one main play and a list of one-shots, and has the device sound them. Methods that
 * start, hold or drop plays edit them first and then call Rebalance, so that the device can share
 * out its sources anew; changed settings go through Apply instead. Plays that have ended are found
 * by asking the device, in Prune before a change and through IsSounding in the const queries.
 * After Orphan the voice keeps its settings but has no device to play on.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Check.h"

namespace engine {

AudioVoice::AudioVoice(AudioDevice& device) : m_device(&device) { device.Attach(this); }

AudioVoice::~AudioVoice() {
    if (!m_device) return;
    Stop();
    m_device->Detach(this);
}

// The device is closing: drop every play (the device takes its sources back itself).
void AudioVoice::Orphan() {
    m_main.reset();
    m_oneShots.clear();
    m_startFrame = 0;
    m_device = nullptr;
}

// Forgets plays that ended since the last look; a main play that ended rewinds the voice.
void AudioVoice::Prune() {
    if (!m_device) return;
    // A false answer from Sync is taken as the end of the play. Paused plays are not asked, so
    // they stay until resumed or dropped.
    if (m_main && !m_main->paused && !m_device->Sync(*m_main)) {
        m_main.reset();
        m_startFrame = 0;
    }
    std::erase_if(m_oneShots, [&](AudioPlay& p) { return !p.paused && !m_device->Sync(p); });
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    // A play holds only its source's number and has no destructor to give it back, so Release must
    // come before the reset.
    if (m_main && m_device) m_device->Release(*m_main);
    m_main.reset();
    m_startFrame = 0;
    m_clip = std::move(clip);
    if (m_device) m_device->Rebalance();
}

void AudioVoice::SetVolume(float volume) {
    WARN_FAIL_IF(std::isnan(volume), "AudioVoice: volume is not a number");
    m_volume = Mathf::Clamp01(volume);
    if (m_device) m_device->Apply(*this);
}

void AudioVoice::SetPitch(float pitch) {
    WARN_FAIL_IF(std::isnan(pitch), "AudioVoice: pitch is not a number");
    m_pitch = Mathf::Clamp(pitch, 0.0f, 3.0f);
    if (m_device) m_device->Apply(*this);
}

void AudioVoice::SetLoop(bool loop) {
    m_loop = loop;
    if (m_main) m_main->loop = loop;
    if (m_device) m_device->Apply(*this);
}

void AudioVoice::SetMute(bool mute) {
    m_mute = mute;
    if (m_device) m_device->Apply(*this);
}

void AudioVoice::SetSpatial(bool spatial) {
    m_spatial = spatial;
    if (m_device) m_device->Apply(*this);
}

void AudioVoice::SetPosition(const Vector3& position) {
    m_position = position;
    if (m_device && m_spatial) m_device->Apply(*this);
}

void AudioVoice::Play() {
    if (!m_device) return;
    Prune();
    bool resumedMain = false;
    ForEachPlay([&](AudioPlay& p) {
        if (!p.paused) return;
        p.paused = false;
        p.started = m_device->NextStamp();
        resumedMain = resumedMain || (m_main && &p == &*m_main);
    });
    // Resuming one-shots alone does not count. If the clip was changed while paused, the old main
    // play is gone, so this call resumes the one-shots and also starts the new clip.
    if (!resumedMain && m_clip) {
        if (m_main) m_device->Release(*m_main);
        m_main = AudioPlay{};
        m_main->clip = m_clip;
        m_main->frame = m_startFrame;
        m_main->loop = m_loop;
        m_main->started = m_device->NextStamp();
        // The start position is used once. After SetTime(2) on a stopped 48000 Hz clip, the first
        // Play begins at frame 96000 and a second one while it sounds begins at 0.
        m_startFrame = 0;
    }
    m_device->Rebalance();
}

void AudioVoice::Pause() {
    if (!m_device) return;
    Prune();
    ForEachPlay([&](AudioPlay& p) {
        if (p.paused) return;
        m_device->Park(p);
        p.paused = true;
    });
    m_device->Rebalance();
}

void AudioVoice::Stop() {
    if (!m_device) return;
    ForEachPlay([&](AudioPlay& p) { m_device->Release(p); });
    m_main.reset();
    m_oneShots.clear();
    m_startFrame = 0;
    m_device->Rebalance();
}

void AudioVoice::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    WARN_FAIL_IF(!clip, "AudioVoice: PlayOneShot has no clip to play");
    WARN_FAIL_IF(std::isnan(volumeScale), "AudioVoice: PlayOneShot volume scale is not a number");
    if (!m_device) return;
    Prune();
    // Growing the vector may move the other one-shots, so no pointer to one may be kept across
    // this call.
    AudioPlay& p = m_oneShots.emplace_back();
    p.clip = std::move(clip);
    // A negative scale becomes silence; there is no upper limit here, so 2 stays 2.
    p.volumeScale = std::max(volumeScale, 0.0f);
    p.started = m_device->NextStamp();
    m_device->Rebalance();
}

bool AudioVoice::isPlaying() const {
    if (!m_device) return false;
    bool playing = false;
    ForEachPlay([&](const AudioPlay& p) { playing = playing || (!p.paused && m_device->IsSounding(p)); });
    return playing;
}

bool AudioVoice::isVirtual() const {
    if (!m_device) return false;
    bool silent = false;
    ForEachPlay([&](const AudioPlay& p) {
        silent = silent || (!p.paused && p.source == 0 && m_device->IsSounding(p));
    });
    return silent;
}

float AudioVoice::time() const {
    if (m_main && m_device) return float(m_device->FrameOf(*m_main) / m_main->clip->frequency());
    return m_clip ? float(m_startFrame / m_clip->frequency()) : 0.0f;
}

void AudioVoice::SetTime(float seconds) {
    WARN_FAIL_IF(!m_clip, "AudioVoice: cannot set the time of a voice with no clip");
    // The range is negated so that a time that is not a number fails too. For a 2-second clip, 0
    // passes and 2 is refused.
    WARN_FAIL_IF(!(seconds >= 0.0f && seconds < m_clip->length()),
                 "AudioVoice: time " + std::to_string(seconds) + " is outside clip " + m_clip->name());
    double frame = double(seconds) * m_clip->frequency();
    if (m_main && m_device)
        m_device->Seek(*m_main, frame);
    else
        m_startFrame = frame;
}

} // namespace engine
