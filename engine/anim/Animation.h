#pragma once
/// Plays clips on its object: holds clips by name, plays one at a time from its start and
/// advances it with the game's scaled time every frame. Clips are shared; the component keeps
/// its own play state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Behaviour {
public:
    /// The clip Play() plays; started when the object starts if `playAutomatically`.
    std::string clip;
    bool playAutomatically = true;
    /// Multiplies the game's time for the playing clip.
    float speed = 1;

    /// A clip of the same name is replaced (and stopped if it was playing).
    void AddClip(std::shared_ptr<const AnimationClip> shared);
    void AddClip(AnimationClip c) { AddClip(std::make_shared<const AnimationClip>(std::move(c))); }
    void RemoveClip(std::string_view name);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return int(m_clips.size()); }
    /// Every clip held, in the order added.
    const std::vector<std::shared_ptr<const AnimationClip>>& GetClips() const { return m_clips; }
    /// Replaces every clip (what plays stops); missing entries are refused as AddClip does.
    void SetClips(const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
        m_playing.reset();
        m_clips.clear();
        for (const auto& c : clips) AddClip(c);
    }

    /// Starts the clip from its beginning and applies its first pose at once; whatever played
    /// stops. An unknown name is logged and false.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    /// Stops playing; the pose stays as it is.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return m_playing && m_playing->name == name; }
    /// Seconds the playing clip has run (before wrapping); 0 when nothing plays.
    float GetTime() const { return m_playing ? m_time : 0.0f; }
    void SetTime(float seconds);

    /// Applies the named clip's pose at `clipTime` now, whether or not it plays.
    bool Sample(std::string_view name, float clipTime);

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<const AnimationClip> Lookup(std::string_view name) const;
    void Apply();

    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::shared_ptr<const AnimationClip> m_playing;
    float m_time = 0;
};

} // namespace engine
