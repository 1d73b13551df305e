#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Check.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::unique_ptr<AudioDevice> OpenOutput(AudioSystem::Output output, AudioDeviceSettings settings) {
    if (output == AudioSystem::Output::Loopback) {
        if (auto loopback = AudioDevice::OpenLoopback(settings)) return loopback;
        LogError("ERROR: (AudioSystem) no loopback device: playing on the default device instead");
    }
    return AudioDevice::Open({}, settings);
}
} // namespace

AudioSystem::AudioSystem(Output output, AudioDeviceSettings settings) : m_device(OpenOutput(output, settings)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : m_device(device ? std::move(device) : AudioDevice::Open()) {}

AudioSystem::~AudioSystem() {
    // Voices go before the device they play on.
    for (AudioSource* s : m_sources) s->Detach();
    for (AudioListener* l : m_listeners) l->m_system = nullptr;
}

AudioSystem* AudioSystem::Find(const std::string& who) {
    World* world = World::Current();
    AudioSystem* system = world ? world->GetSystem<AudioSystem>() : nullptr;
    FAIL_IF_V(!system, nullptr, "ERROR: (" + who + ") no AudioSystem in the world: nothing will sound");
    return system;
}

void AudioSystem::OnFrameBegin(World& world) {
    for (AudioSource* s : m_sources) s->Follow();
    if (!m_listeners.empty()) {
        const Transform& t = m_listeners.back()->GetTransform();
        m_device->SetListener(t.GetPosition(), t.GetRotation());
    }
    m_device->Update(world.GetTime().unscaledDeltaTime);
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(m_sources, &source); }

void AudioSystem::PushListener(AudioListener& listener) {
    std::erase(m_listeners, &listener);
    m_listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(m_listeners, &listener); }

} // namespace engine
