#pragma once
/// The sound manager: plays, stops, pauses and fades sounds by the name of a sound event, on
/// channels of pooled sources. Scene content: each scene that plays sounds holds one, and the
/// static face forwards to the live one (set when it wakes, cleared when it is disabled).
/// Without a live manager the static face answers none, false or nothing.
///
/// Each static operation has an instance twin of the same name with a trailing underscore
/// (`PlayAudioClip` forwards to `PlayAudioClip_`), which does the work. Channels are configured
/// through `pools()` before the manager wakes (build it inside a `World::BuildScope`).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/Vell_SoundPool.h"
#include "framework/core/Vell_SoundReference.h"

namespace engine {
class GameObject;
}

namespace Vellora {

class Vell_SoundManager : public engine::Behaviour {
public:
    static constexpr float kEventVolume = Vell_SoundPool::kEventVolume;

    /// The live manager, or none.
    static Vell_SoundManager* instance();

    // ---- static face ------------------------------------------------------------------------
    /// A variant of the event, at `volume` (NaN: the event's) and `loop` (none: the event's);
    /// `pan` is accepted and not applied. None for an unknown name or no free source.
    static std::optional<Vell_SoundReference> PlayAudioClip(const std::string& name, float volume = kEventVolume,
                                                            float pan = 0, std::optional<bool> loop = {});
    static void Stop(const std::string& name);
    /// Every live source of the channel that owns the event `name`.
    static void StopChannel(const std::string& name);
    static void StopAllChannels();
    /// Toggles pause on the event's sources that play or are paused.
    static void Pause(const std::string& name);
    static void PauseChannel(const std::string& name);
    static void PauseAllChannels();
    /// Pauses every live source that plays now (not one already paused) and answers their
    /// handles: toggling exactly those back resumes what this paused and nothing else.
    static std::vector<Vell_SoundReference> PauseAllPlaying();
    /// By the channel's `groupName`: a disabled channel stops and plays on at volume 0.
    static void DisableChannel(const std::string& groupName);
    static void EnableChannel(const std::string& groupName);
    /// Adds a source on `go` to the channel named `name` in `keys()`.
    static void SetSourceObject(const std::string& name, engine::GameObject* go);
    static bool IsPlayingChannel(const std::string& name);
    /// True while a live source (playing, paused or just finished) carries the event's name.
    static bool IsPlayingTrack(const std::string& name);
    static void FadeIn(const std::string& name, float time, bool entireChannel);
    static void FadeOut(const std::string& name, float time, bool entireChannel, bool stop = false);
    /// To `volume` over `time` seconds of game time; with `stop` a fade to 0 ends stopped, not paused.
    static void Fade(const std::string& name, float time, float volume, bool entireChannel, bool stop);

    // ---- instance twins ----------------------------------------------------------------------
    std::optional<Vell_SoundReference> PlayAudioClip_(const std::string& name, float volume = kEventVolume,
                                                      float pan = 0, std::optional<bool> loop = {});
    void Stop_(const std::string& name);
    void StopAll_(const std::string& name);
    void StopAll_();
    void Pause_(const std::string& name);
    void PauseAll_(const std::string& name);
    void PauseAll_();
    std::vector<Vell_SoundReference> PauseAllPlaying_();
    void DisableChannel_(const std::string& groupName);
    void EnableChannel_(const std::string& groupName);
    void SetSourceObject_(const std::string& name, engine::GameObject* go);
    bool IsPlayingChannel_(const std::string& name);
    bool IsPlayingTrack_(const std::string& name);
    void Fade_(const std::string& name, float time, float volume, bool entireChannel, bool stop);

    /// A name per channel, at the same index as `pools()`; used only by `SetSourceObject`.
    std::vector<std::string>& keys() { return m_keys; }
    const std::vector<std::string>& keys() const { return m_keys; }
    void keys(const std::vector<std::string>& list) { m_keys = list; }
    /// The channels, in order.
    std::vector<Vell_SoundPool>& pools() { return m_pools; }
    const std::vector<Vell_SoundPool>& pools() const { return m_pools; }
    void pools(const std::vector<Vell_SoundPool>& list) { m_pools = list; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Vell_SoundPool* PoolOf(const std::string& eventName);

    static engine::Ref<Vell_SoundManager> s_instance;
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, int> m_poolIndex;
    std::vector<Vell_SoundPool> m_pools;
};

} // namespace Vellora
