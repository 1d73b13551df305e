/*
 * Serves plays from two lists: the event is looked up by name, a clip is drawn, and a source is
 * taken from the idle list, newly made or won from a sound of lower priority, then claimed and
 * started at the end of the live list. Stop, pause and fade act on live sources only. OnUpdate has
 * to keep running, since it alone returns finished sources to the idle list.
 */
#include "framework/core/Vell_SoundPool.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vellora {

namespace {
// Sources whose objects went with their scene are dropped rather than handed out.
void Prune(std::vector<engine::Ref<Vell_AudioReference>>& list) {
    std::erase_if(list, [](const engine::Ref<Vell_AudioReference>& r) { return !r; });
}
} // namespace

Vell_SoundEventList* Vell_SoundPool::GetEvent(const std::string& name) {
    auto it = std::find(slugs.begin(), slugs.end(), name);
    const size_t i = size_t(it - slugs.begin());
    // The bound covers more names than events: with three slugs and two events, the third name
    // answers null. Of duplicate names the first wins.
    return it != slugs.end() && i < eventList.size() ? &eventList[i] : nullptr;
}

std::optional<Vell_SoundReference> Vell_SoundPool::PlayAudioClip_(const std::string& name, float volume, float pan,
                                                                  std::optional<bool> loop) {
    Vell_SoundEventList* e = GetEvent(name);
    if (!e) return std::nullopt;
    // NaN is unequal even to itself, so the default volume can only be recognised with isnan, not
    // by comparing with kEventVolume.
    return Play_(*e, name, std::isnan(volume) ? e->volume : volume, pan, loop.value_or(e->loop));
}

std::optional<Vell_SoundReference> Vell_SoundPool::Play_(Vell_SoundEventList& e, const std::string& name, float volume,
                                                         float, bool loop) {
    // Drawn before a source is sought, so an event without a clip neither uses up an idle source
    // nor cuts off a playing one.
    std::shared_ptr<engine::AudioClip> clip = e.GetClip();
    if (!clip) return std::nullopt;
    Vell_AudioReference* r = GetReference(e, name);
    if (!r) return std::nullopt;
    // A dynamic source sits on an object the caller supplied, whose name is left alone.
    if (!r->isDynamic)
        r->GetGameObject().SetName("SoundEvent[" + groupName + ": " + name + "[clip: " + clip->name() + "]");
    r->Claim(); // a new generation: handles of the sound it played before go stale
    r->referenceID = name;
    r->priority = e.priority;
    r->SetPosition(engine::Vector3(0));
    r->SetClip(clip);
    r->SetVolume(enabled ? volume : 0.0f);
    r->SetLoop(loop);
    r->Play();
    // Built last because the handle copies the source's generation and clip here; made before
    // Claim it would be stale at once.
    return Vell_SoundReference(r);
}

Vell_AudioReference* Vell_SoundPool::GetReference(Vell_SoundEventList& e, const std::string&) {
    // Dead entries must go before the lists are used: they would count towards the maximum, and
    // the search below dereferences its entries unchecked.
    Prune(deadpool);
    Prune(livepool);
    Vell_AudioReference* taken = nullptr;
    if (!deadpool.empty()) {
        taken = deadpool.front().Get();
        deadpool.erase(deadpool.begin());
    } else if (int(livepool.size()) < maxAllowedClips) {
        // The idle list is empty at this point, so the live count is the channel's whole stock of
        // sources.
        taken = MakeSource();
    } else if (overrideOldest) {
        // Each later candidate must beat the current choice on both time left and priority.
        float bestRemaining = std::numeric_limits<float>::max();
        // Example: a play of priority 5 meets A (4 s left, priority 3), B (2 s, priority 4) and C
        // (1 s, priority 2). A is chosen and lowers the bar to 3, B fails on priority, and C beats
        // A on both counts and is taken. A sound of equal priority is not taken over.
        int bar = e.priority;
        auto chosen = livepool.end();
        for (auto it = livepool.begin(); it != livepool.end(); ++it) {
            const float remaining = (*it)->TimeRemaining();
            if (std::isnan(remaining) || !(remaining < bestRemaining) || !((*it)->priority < bar)) continue;
            chosen = it;
            bestRemaining = remaining;
            bar = (*it)->priority;
        }
        if (chosen == livepool.end()) return nullptr;
        taken = chosen->Get();
        livepool.erase(chosen);
    }
    if (!taken) return nullptr;
    // A source taken over was erased above, so it is listed once and moves to the end like a fresh
    // one.
    livepool.push_back(taken);
    return taken;
}

void Vell_SoundPool::Stop(const std::string& name) {
    // Stopped sources stay in the live list until OnUpdate collects them.
    for (auto& r : livepool)
        if (r && r->referenceID == name) r->Stop();
}

void Vell_SoundPool::StopAll() {
    for (auto& r : livepool)
        if (r) r->Stop();
}

// A finished source still in the live list is left alone: toggling it would start it again.
void Vell_SoundPool::Pause(const std::string& name) {
    for (auto& r : livepool)
        if (r && r->referenceID == name && Toggleable(*r)) r->Pause();
}

void Vell_SoundPool::PauseAll() {
    for (auto& r : livepool)
        if (r && Toggleable(*r)) r->Pause();
}

void Vell_SoundPool::PauseAllPlaying(std::vector<Vell_SoundReference>& paused) {
    for (auto& r : livepool) {
        if (!r || !r->isPlaying()) continue;
        paused.emplace_back(r.Get()); // the handle first: it records the sound the source plays now
        r->Pause();
    }
}

bool Vell_SoundPool::IsPlaying() const {
    // Paused and just finished sources count too, as long as they are listed; destroyed ones do
    // not.
    return std::any_of(livepool.begin(), livepool.end(), [](const auto& r) { return bool(r); });
}

bool Vell_SoundPool::IsPlaying(const std::string& name) const {
    return std::any_of(livepool.begin(), livepool.end(), [&](const auto& r) { return r && r->referenceID == name; });
}

void Vell_SoundPool::Fade(const std::string& name, float time, float volume, bool entireChannel, bool stop) {
    // A fade could lift the sources of a disabled channel from volume 0 and make it audible.
    if (!enabled) return;
    if (!entireChannel && !GetEvent(name)) return;
    for (auto& r : livepool) {
        if (!r || (!entireChannel && r->referenceID != name)) continue;
        // Only a target of exactly 0 can end in a stop: with volume 0.2 the stop flag has no
        // effect.
        if (volume == 0 && stop)
            r->FadeOut(time, true);
        else
            r->Fade(time, volume);
    }
}

void Vell_SoundPool::SetSourceObject_(const std::string&, engine::GameObject* go) {
    if (!go || !go->IsAlive()) {
        engine::LogError("ERROR: (" + groupName + ") no object to add a sound source to");
        return;
    }
    auto* r = go->AddComponent<Vell_AudioReference>();
    r->isDynamic = true;
    if (int(deadpool.size()) + 1 > maxAllowedClips) {
        engine::LogError("ERROR: (" + go->GetName() + ") adding this object would take channel " + groupName +
                             " past its maximum of " + std::to_string(maxAllowedClips) + " sources",
                         go);
        return;
    }
    deadpool.push_back(r);
}

void Vell_SoundPool::OnAwake(engine::World& world) {
    m_world = &world;
    if (preallocatedClips > 0 && preallocatedClips > maxAllowedClips) {
        engine::LogError("SoundManager: You can not Pre Allocate more than your Max Allowed Clips");
        preallocatedClips = maxAllowedClips;
    }
    for (int i = 0; i < preallocatedClips; ++i)
        if (Vell_AudioReference* r = MakeSource()) deadpool.push_back(r);
}

void Vell_SoundPool::OnUpdate() {
    // The loop below dereferences its entries without a check, so destroyed ones must be gone
    // first.
    Prune(livepool);
    for (auto it = livepool.begin(); it != livepool.end();) {
        Vell_AudioReference* r = it->Get();
        if (r->isPlaying() || r->isPaused) {
            ++it;
            continue;
        }
        r->Release(); // its sound is over: handles to it go stale
        deadpool.push_back(r);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // skips no neighbour.
        it = livepool.erase(it);
    }
}

void Vell_SoundPool::DisableChannel() {
    enabled = false;
    StopAll();
}

Vell_AudioReference* Vell_SoundPool::MakeSource() {
    // Before OnAwake has set a world, the current one is used; without either no source is made
    // and the play answers none.
    engine::World* world = m_world ? m_world : engine::World::Current();
    if (!world) return nullptr;
    engine::GameObject* go = world->CreateGameObject("SoundEvent[" + groupName + "]");
    return go->AddComponent<Vell_AudioReference>();
}

} // namespace Vellora
