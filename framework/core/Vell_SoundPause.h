#pragma once
/// Pauses and resumes the audio source on its own object when told to by whatever pauses the
/// application: it has no handler of its own, so it warns when enabled until one is hooked up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace Vellora {

class Vell_SoundPause : public engine::Behaviour {
public:
    /// Whether the source was playing when last paused (kept after resuming).
    bool playingBeforePaused = false;

    /// True: remember whether the source plays, and pause it if so. False: start it again
    /// when it was playing. Without a source, nothing.
    void Pause(bool ispaused);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::AudioSource> m_audio;
};

} // namespace Vellora
