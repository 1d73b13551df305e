/*
 * Plays one named clip at a time on the component's game object. Play looks the clip up, rewinds
 * and writes the first pose at once; Update then advances m_time and Apply samples the clip at the
 * wrapped time. A null m_playing means that nothing plays, and stopping leaves the object in the
 * pose last written.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Names are unique in the list: a clip with a known name takes the old one's place, and playback
// stops if the old one was playing.
void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
    FAIL_IF(!c, "ERROR: (Animation) (" + GetName() + ") cannot add a missing clip");
    for (auto& existing : m_clips)
        if (existing->name == c->name) {
            if (m_playing == existing) m_playing.reset();
            existing = std::move(c);
            return;
        }
    m_clips.push_back(std::move(c));
}

void Animation::RemoveClip(std::string_view name) {
    if (m_playing && m_playing->name == name) m_playing.reset();
    std::erase_if(m_clips, [name](const auto& c) { return c->name == name; });
}

std::shared_ptr<const AnimationClip> Animation::Lookup(std::string_view name) const {
    for (const auto& c : m_clips)
        if (c->name == name) return c;
    return nullptr;
}

// The raw pointer does not keep the clip alive, so it should not be held across AddClip or
// RemoveClip.
const AnimationClip* Animation::GetClip(std::string_view name) const { return Lookup(name).get(); }

// Playing the current clip again restarts it from 0. An unknown name returns false and leaves the
// current playback as it was.
bool Animation::Play(std::string_view name) {
    auto c = Lookup(name);
    FAIL_IF_V(!c, false, "ERROR: (Animation) (" + GetName() + ") has no clip '" + std::string(name) + "'");
    // Said once per play rather than every frame: a clip made for another object.
    for (const std::string& what : c->FindUnboundCurves(GetGameObject()))
        LogWarning("WARNING: (Animation) (" + GetName() + ") clip '" + c->name + "' drives '" + what +
                       "', which is not there",
                   this);
    m_playing = std::move(c);
    m_time = 0;
    Apply();
    return true;
}

void Animation::Stop() {
    m_playing.reset();
    m_time = 0;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

void Animation::SetTime(float seconds) {
    if (!m_playing) return;
    m_time = seconds;
    Apply();
}

// Writes a single pose without touching m_playing or m_time, and passes clipTime on unwrapped.
bool Animation::Sample(std::string_view name, float clipTime) {
    auto c = Lookup(name);
    FAIL_IF_V(!c, false, "ERROR: (Animation) (" + GetName() + ") has no clip '" + std::string(name) + "'");
    c->SampleAnimation(GetGameObject(), clipTime);
    return true;
}

void Animation::Start() {
    // A clip already started by other code before this point is not replaced.
    if (playAutomatically && !clip.empty() && !m_playing) Play(clip);
}

void Animation::Update() {
    if (!m_playing) return;
    m_time += Time::DeltaTime() * speed;
    Apply();
}

void Animation::Apply() {
    // Hold the clip: a curve's write may reach code that replaces or removes it.
    auto c = m_playing;
    // Decided from the unwrapped time: a Once clip of length 1 at m_time 1.02 is sampled one last
    // time and then stopped.
    const bool finished = c->wrapMode == WrapMode::Once && m_time >= c->GetLength();
    c->SampleAnimation(GetGameObject(), c->WrapTime(m_time));
    // If a write during sampling started another clip, m_playing no longer equals c, and stopping
    // here would cut off the new one.
    if (finished && m_playing == c) Stop();
}

} // namespace engine
