/*
 * Remembers on pause whether the source was playing, so that a resume restarts only a sound that
 * was running.
 */
#include "framework/core/Vell_SoundPause.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Vellora {

void Vell_SoundPause::Awake() { m_audio = GetComponent<engine::AudioSource>(); }

void Vell_SoundPause::OnEnable() {
    engine::LogWarning("SOUNDPAUSE: This script will not do anything until you hook up an event delegate to "
                       "handle pausing",
                       this);
}

void Vell_SoundPause::Pause(bool ispaused) {
    if (!m_audio) return;
    if (ispaused) {
        // Read before the source is paused, since afterwards isPlaying could no longer tell.
        playingBeforePaused = m_audio->isPlaying();
        if (playingBeforePaused) m_audio->Pause();
    } else if (playingBeforePaused) {
        m_audio->Play();
    }
}

} // namespace Vellora
