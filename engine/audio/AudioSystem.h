#pragma once
/// The world's sound: owns the `AudioDevice`, renders it once a frame on the unscaled clock (so
/// paused game time never stalls sound), and feeds it the positions of the live `AudioSource`s
/// and the listening `AudioListener`. Added once per world: `world.AddSystem<AudioSystem>()`.
/// The device opens when something first needs it (a source waking, the listener's volume or
/// pause), so a world that never sounds never pays for one.
///
/// Components find it through `World::Current()->GetSystem<AudioSystem>()` and register
/// themselves while they live; the system never owns them.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public WorldSystem {
public:
    enum class Output {
        Device,   // the default sound card, or the silent fallback when there is none
        Loopback, // rendered only by the frame loop: deterministic, for tests
    };

    explicit AudioSystem(Output output = Output::Device, AudioDeviceSettings settings = {});
    /// Adopts a device opened elsewhere (none falls back to `Output::Device`).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    /// Opens the device on first use.
    AudioDevice& device();
    bool IsDeviceOpen() const { return m_device != nullptr; }

    void OnFrameBegin(World& world) override;

    /// The system of the live world, or none with the error line naming `who` (the caller's name).
    static AudioSystem* Find(const std::string& who);

    // Registration, called by the components themselves.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    /// The most recently enabled listener hears; the one before it takes over when it goes.
    void PushListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    Output m_output = Output::Device;
    AudioDeviceSettings m_settings;
    std::unique_ptr<AudioDevice> m_device;
    std::vector<AudioSource*> m_sources; // each knows its place (AudioSource::m_sourceSlot)
    std::vector<AudioListener*> m_listeners;
};

} // namespace engine
