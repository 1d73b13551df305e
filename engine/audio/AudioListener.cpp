/*
 * Static calls look up the current world's system each time and go straight to its device, opening
 * it if needed, whereas an enabled listener remembers the system it joined so that disabling
 * removes it from that same one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Find("AudioListener");
    return s ? s->device().volume() : 0.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* s = AudioSystem::Find("AudioListener")) s->device().SetVolume(volume);
}

bool AudioListener::pause() {
    AudioSystem* s = AudioSystem::Find("AudioListener");
    return s && s->device().paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* s = AudioSystem::Find("AudioListener")) s->device().SetPaused(paused);
}

void AudioListener::OnEnable() {
    m_system = AudioSystem::Find(GetName());
    if (m_system) m_system->PushListener(*this);
}

void AudioListener::OnDisable() {
    if (m_system) m_system->RemoveListener(*this);
    m_system = nullptr;
}

} // namespace engine
