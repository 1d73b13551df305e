#pragma once
/// One channel of the sound manager ("VO", "SFX", "Music", ...): its sound events by name and
/// its pooled sources, idle (`deadpool`) and handed out (`livepool`). It makes at most
/// `maxAllowedClips` sources of its own and never destroys one; a play on a full channel may
/// take over a playing source of lower priority. Configured with the scene content; owned by
/// the manager, which steps it each frame.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Vell_AudioReference.h"
#include "framework/core/Vell_SoundEventList.h"
#include "framework/core/Vell_SoundReference.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace Vellora {

class Vell_SoundPool {
public:
    static constexpr float kEventVolume = std::numeric_limits<float>::quiet_NaN();

    std::string groupName = "New Channel";
    int maxAllowedClips = 7;
    int preallocatedClips = 3;
    /// A play on a full channel may take over a playing source.
    bool overrideOldest = true;
    std::vector<std::string> keys; // configured, not used
    /// The channel's events, and at the same index each event's name.
    std::vector<Vell_SoundEventList> eventList;
    std::vector<std::string> slugs;
    std::vector<engine::Ref<Vell_AudioReference>> deadpool;
    std::vector<engine::Ref<Vell_AudioReference>> livepool;
    /// False silences the channel: its plays still run, at volume 0.
    bool enabled = true;

    Vell_SoundEventList* GetEvent(const std::string& name);
    /// Plays a variant of the event `name`: a NaN volume means the event's, no `loop` the event's;
    /// `pan` is not applied. None for an unknown event, no clip or no free source.
    std::optional<Vell_SoundReference> PlayAudioClip_(const std::string& name, float volume = kEventVolume,
                                                      float pan = 0, std::optional<bool> loop = {});
    std::optional<Vell_SoundReference> Play_(Vell_SoundEventList& eventList, const std::string& name, float volume,
                                             float pan, bool loop);
    /// An idle source, a new one, or one taken over; none when the channel is full.
    Vell_AudioReference* GetReference(Vell_SoundEventList& eventList, const std::string& name);

    void Stop(const std::string& name);
    void StopAll();
    /// Toggles pause on the live sources of `name` that play or are paused.
    void Pause(const std::string& name);
    void PauseAll();
    /// Pauses the live sources that play now and appends a handle to each to `paused`.
    void PauseAllPlaying(std::vector<Vell_SoundReference>& paused);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    void Fade(const std::string& name, float time, float volume, bool entireChannel, bool stop);
    /// Adds a source on the caller's object `go` to the idle list (an error past the maximum).
    void SetSourceObject_(const std::string& name, engine::GameObject* go);

    /// Preallocates sources in `world`, where this channel makes its sources from now on.
    void OnAwake(engine::World& world);
    /// Takes back the live sources that neither play nor are paused.
    void OnUpdate();
    void EnableChannel() { enabled = true; }
    void DisableChannel();

private:
    Vell_AudioReference* MakeSource();
    static bool Toggleable(const Vell_AudioReference& r) { return r.isPlaying() || r.isPaused; }

    engine::World* m_world = nullptr;
};

} // namespace Vellora
