/*
 * Each frame moves the spatial voices to their objects, places the listener and only then advances
 * the device, so the sound rendered uses the positions just read. Sources and listeners are held
 * by plain pointer and must take themselves out before they die; the destructor cuts the links
 * that remain. Each registered source stores its own index in the list, and every change to the
 * list has to keep the two in step.
 */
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

AudioSystem::AudioSystem(Output output, AudioDeviceSettings settings) : m_output(output), m_settings(settings) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : m_device(std::move(device)) {}

AudioDevice& AudioSystem::device() {
    if (!m_device) m_device = OpenOutput(m_output, m_settings);
    return *m_device;
}

AudioSystem::~AudioSystem() {
    // Voices go before the device they play on.
    for (AudioSource* s : m_sources) {
        s->Detach();
        s->m_sourceSlot = -1;
    }
    for (AudioListener* l : m_listeners) l->m_system = nullptr;
}

AudioSystem* AudioSystem::Find(const std::string& who) {
    World* world = World::Current();
    AudioSystem* system = world ? world->GetSystem<AudioSystem>() : nullptr;
    FAIL_IF_V(!system, nullptr, "ERROR: (" + who + ") no AudioSystem in the world: nothing will sound");
    return system;
}

void AudioSystem::OnFrameBegin(World& world) {
    if (!m_device) return; // nothing has sounded yet: no voices to move, no clock to advance
    for (AudioSource* s : m_sources) s->Follow();
    if (!m_listeners.empty()) {
        const Transform& t = m_listeners.back()->GetTransform();
        m_device->SetListener(t.GetPosition(), t.GetRotation());
    }
    m_device->Update(world.GetTime().unscaledDeltaTime);
}

void AudioSystem::Register(AudioSource& source) {
    if (source.m_sourceSlot >= 0) return;
    source.m_sourceSlot = int(m_sources.size());
    m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    const int i = source.m_sourceSlot;
    if (i < 0 || i >= int(m_sources.size()) || m_sources[size_t(i)] != &source) return;
    // The last source fills the gap, so removal needs no search but does not keep the order:
    // taking B out of A, B, C leaves A, C, with C's slot now 1. When the source is itself the
    // last, the next line gives it slot i again, so the -1 has to be written afterwards.
    m_sources[size_t(i)] = m_sources.back();
    m_sources[size_t(i)]->m_sourceSlot = i;
    m_sources.pop_back();
    source.m_sourceSlot = -1;
}

void AudioSystem::PushListener(AudioListener& listener) {
    // Erasing first keeps one entry per listener and moves one already listed to the back, where
    // OnFrameBegin looks.
    std::erase(m_listeners, &listener);
    m_listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(m_listeners, &listener); }

} // namespace engine
