/*
 * Routes sound requests by name to the channels (pools) that carry them out. The static functions
 * forward to the live manager's twins with a trailing underscore, and give an empty or false
 * answer while there is none. The twins find a channel by event name through m_poolIndex, by group
 * name for enabling and disabling, or by position in m_keys for the source object. Awake has to
 * run first: it registers the manager, sums the variant weights and builds the index. Update then
 * drives the pools.
 */
#include "framework/core/Vell_SoundManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Vellora {

engine::Ref<Vell_SoundManager> Vell_SoundManager::s_instance;

Vell_SoundManager* Vell_SoundManager::instance() { return s_instance.Get(); }

// ---- static face: forwards to the live manager, neutral without one ------------------------

std::optional<Vell_SoundReference> Vell_SoundManager::PlayAudioClip(const std::string& name, float volume, float pan,
                                                                    std::optional<bool> loop) {
    Vell_SoundManager* m = instance();
    return m ? m->PlayAudioClip_(name, volume, pan, loop) : std::nullopt;
}
void Vell_SoundManager::Stop(const std::string& name) {
    if (Vell_SoundManager* m = instance()) m->Stop_(name);
}
// The name is that of a sound event, and the whole channel holding it is stopped; DisableChannel,
// by contrast, takes the channel's own group name.
void Vell_SoundManager::StopChannel(const std::string& name) {
    if (Vell_SoundManager* m = instance()) m->StopAll_(name);
}
void Vell_SoundManager::StopAllChannels() {
    if (Vell_SoundManager* m = instance()) m->StopAll_();
}
void Vell_SoundManager::Pause(const std::string& name) {
    if (Vell_SoundManager* m = instance()) m->Pause_(name);
}
void Vell_SoundManager::PauseChannel(const std::string& name) {
    if (Vell_SoundManager* m = instance()) m->PauseAll_(name);
}
void Vell_SoundManager::PauseAllChannels() {
    if (Vell_SoundManager* m = instance()) m->PauseAll_();
}
std::vector<Vell_SoundReference> Vell_SoundManager::PauseAllPlaying() {
    Vell_SoundManager* m = instance();
    return m ? m->PauseAllPlaying_() : std::vector<Vell_SoundReference>{};
}
void Vell_SoundManager::DisableChannel(const std::string& groupName) {
    if (Vell_SoundManager* m = instance()) m->DisableChannel_(groupName);
}
void Vell_SoundManager::EnableChannel(const std::string& groupName) {
    if (Vell_SoundManager* m = instance()) m->EnableChannel_(groupName);
}
void Vell_SoundManager::SetSourceObject(const std::string& name, engine::GameObject* go) {
    if (Vell_SoundManager* m = instance()) m->SetSourceObject_(name, go);
}
bool Vell_SoundManager::IsPlayingChannel(const std::string& name) {
    Vell_SoundManager* m = instance();
    return m && m->IsPlayingChannel_(name);
}
bool Vell_SoundManager::IsPlayingTrack(const std::string& name) {
    Vell_SoundManager* m = instance();
    return m && m->IsPlayingTrack_(name);
}
void Vell_SoundManager::FadeIn(const std::string& name, float time, bool entireChannel) {
    // Both shorthands end in Fade: fading in is a fade to 1 that asks for no stop, fading out is a
    // fade to 0 that passes on the caller's choice.
    Fade(name, time, 1, entireChannel, false);
}
void Vell_SoundManager::FadeOut(const std::string& name, float time, bool entireChannel, bool stop) {
    Fade(name, time, 0, entireChannel, stop);
}
void Vell_SoundManager::Fade(const std::string& name, float time, float volume, bool entireChannel, bool stop) {
    if (Vell_SoundManager* m = instance()) m->Fade_(name, time, volume, entireChannel, stop);
}

// ---- instance twins --------------------------------------------------------------------------

Vell_SoundPool* Vell_SoundManager::PoolOf(const std::string& eventName) {
    // The index holds positions, so m_pools must keep its order after Awake, and the returned
    // pointer is good only until that vector changes size. An unknown name gives null, which the
    // twins treat as nothing to do.
    auto it = m_poolIndex.find(eventName);
    return it != m_poolIndex.end() ? &m_pools[size_t(it->second)] : nullptr;
}

std::optional<Vell_SoundReference> Vell_SoundManager::PlayAudioClip_(const std::string& name, float volume, float pan,
                                                                     std::optional<bool> loop) {
    Vell_SoundPool* p = PoolOf(name);
    return p ? p->PlayAudioClip_(name, volume, pan, loop) : std::nullopt;
}

void Vell_SoundManager::Stop_(const std::string& name) {
    if (Vell_SoundPool* p = PoolOf(name)) p->Stop(name);
}

void Vell_SoundManager::StopAll_(const std::string& name) {
    if (Vell_SoundPool* p = PoolOf(name)) p->StopAll();
}

void Vell_SoundManager::StopAll_() {
    for (Vell_SoundPool& p : m_pools) p.StopAll();
}

void Vell_SoundManager::Pause_(const std::string& name) {
    if (Vell_SoundPool* p = PoolOf(name)) p->Pause(name);
}

void Vell_SoundManager::PauseAll_(const std::string& name) {
    if (Vell_SoundPool* p = PoolOf(name)) p->PauseAll();
}

void Vell_SoundManager::PauseAll_() {
    for (Vell_SoundPool& p : m_pools) p.PauseAll();
}

std::vector<Vell_SoundReference> Vell_SoundManager::PauseAllPlaying_() {
    std::vector<Vell_SoundReference> paused;
    for (Vell_SoundPool& p : m_pools) p.PauseAllPlaying(paused);
    return paused;
}

void Vell_SoundManager::DisableChannel_(const std::string& groupName) {
    // Searches by group name because m_poolIndex is keyed by event name. If two channels share a
    // group name the first is taken; an unknown one is ignored silently.
    auto it = std::find_if(m_pools.begin(), m_pools.end(), [&](const Vell_SoundPool& p) { return p.groupName == groupName; });
    if (it != m_pools.end()) it->DisableChannel();
}

void Vell_SoundManager::EnableChannel_(const std::string& groupName) {
    auto it = std::find_if(m_pools.begin(), m_pools.end(), [&](const Vell_SoundPool& p) { return p.groupName == groupName; });
    if (it != m_pools.end()) it->EnableChannel();
}

void Vell_SoundManager::SetSourceObject_(const std::string& name, engine::GameObject* go) {
    // The position in m_keys is used as the channel number, so both lists must run in parallel.
    // The size test catches a key without a channel: with three keys and two pools, the third name
    // is found at position 2 and gets the warning instead of an out-of-range access.
    auto it = std::find(m_keys.begin(), m_keys.end(), name);
    const size_t i = size_t(it - m_keys.begin());
    if (it == m_keys.end() || i >= m_pools.size()) {
        engine::LogWarning("WARNING: (" + GetName() + "): Name not found - " + name, this);
        return;
    }
    m_pools[i].SetSourceObject_(name, go);
}

bool Vell_SoundManager::IsPlayingChannel_(const std::string& name) {
    Vell_SoundPool* p = PoolOf(name);
    return p && p->IsPlaying();
}

bool Vell_SoundManager::IsPlayingTrack_(const std::string& name) {
    Vell_SoundPool* p = PoolOf(name);
    return p && p->IsPlaying(name);
}

void Vell_SoundManager::Fade_(const std::string& name, float time, float volume, bool entireChannel, bool stop) {
    if (Vell_SoundPool* p = PoolOf(name)) p->Fade(name, time, volume, entireChannel, stop);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Vell_SoundManager::Awake() {
    // With two managers, the one that woke last receives the static calls.
    s_instance = this;
    for (size_t c = 0; c < m_pools.size(); ++c) {
        Vell_SoundPool& pool = m_pools[c];
        for (size_t e = 0; e < pool.eventList.size(); ++e) {
            // GetClip draws against these running sums and returns no clip while they are missing,
            // so they must exist before the first sound. Weights of 0.25 and 0.75 become 0.25 and
            // 1.
            pool.eventList[e].SetPercents();
            // Event e takes its name from slugs[e]. One past the end of slugs gets no index entry,
            // so PoolOf cannot find it, and the loop carries on with the rest.
            if (e >= pool.slugs.size()) {
                engine::LogError("ERROR: (" + GetName() + ") channel " + pool.groupName + " has an event without a name",
                                 this);
                continue;
            }
            // A name in two places is a configuration error: the first keeps it.
            if (!m_poolIndex.emplace(pool.slugs[e], int(c)).second)
                engine::LogError("ERROR: (" + GetName() + ") sound event " + pool.slugs[e] + " is configured twice",
                                 this);
        }
    }
    // Kept apart from the loop above so that the pools wake with the weights and the index already
    // complete.
    for (Vell_SoundPool& pool : m_pools) pool.OnAwake(GetWorld());
}

void Vell_SoundManager::Update() {
    for (Vell_SoundPool& p : m_pools) p.OnUpdate();
}

void Vell_SoundManager::OnDisable() {
    // A manager that woke later may have taken over the slot; the comparison keeps this one's
    // shutdown from cutting that one off.
    if (s_instance.Get() == this) s_instance.Reset();
}

void Vell_SoundManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

} // namespace Vellora
