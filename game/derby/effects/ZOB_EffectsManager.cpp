/*
 * Builds the pool in `Start` and then moves each copy between two records: its template's idle
 * queue and the table of live effects keyed by pool id. `SpawnEffect` takes a copy from the front
 * of a queue, and `SpawnTaken` places, spawns and records it. The way back is the copy's own
 * event, which calls `DespawnEffect` to drop the live entry and queue the copy again. The copy's
 * object name is the only link to its queue, so it must not be renamed while pooled. Spawning
 * before `Start` finds no queue.
 */
#include "game/derby/effects/ZOB_EffectsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
const engine::Quaternion kIdentity{1, 0, 0, 0};
} // namespace

engine::Ref<ZOB_EffectsManager> ZOB_EffectsManager::s_Instance;

ZOB_EffectsManager* ZOB_EffectsManager::instance() {
    // Later calls skip the scene search. A failed search is not remembered, so the next call
    // searches, and logs, again.
    if (s_Instance) return s_Instance.Get();
    engine::World* world = engine::World::Current();
    ZOB_EffectsManager* found = world ? world->FindObjectOfType<ZOB_EffectsManager>() : nullptr;
    if (!found) {
        engine::Log("Could not locate an ZOB_EffectsManager object. You have to have exactly one EffectsManager in the scene.");
        return nullptr;
    }
    s_Instance = found;
    return found;
}

// The call is virtual, so a subclass can choose its own number of copies for each template.
void ZOB_EffectsManager::Start() { CreateEffects(); }

void ZOB_EffectsManager::CreateEffects() {
    for (const engine::TemplateRef& t : specialEffectsLibrary) MakeCopies(t, maxNumEffects);
}

void ZOB_EffectsManager::MakeCopies(const engine::TemplateRef& effectTemplate, int count) {
    if (!effectTemplate) {
        engine::LogError("ERROR: (" + GetName() + ") specialEffectsLibrary has an empty entry", this);
        return;
    }
    const std::string& name = effectTemplate->GetName();
    // Copies find their way home by name alone, so two templates sharing a name could not be told
    // apart when their copies return.
    if (specialEffectsTable.contains(name)) {
        engine::LogError("ERROR: (" + GetName() + ") specialEffectsLibrary lists " + name +
                             " more than once; the first is kept",
                         this);
        return;
    }
    Queue queue;
    // The handler below tests this reference before using it, because a copy that was live when
    // the pool was disabled is still joined and may despawn after the pool has gone.
    const engine::Ref<ZOB_EffectsManager> self(this);
    for (int i = 0; i < count; ++i) {
        // Counted before the copy is made, so ids start at 1 and run on across templates: two
        // templates of 10 copies get 1 to 10 and 11 to 20. A copy that fails still uses up its
        // number, which leaves a gap but never a repeated id.
        ++numEffectsCreated;
        engine::GameObject* copy = engine::Instantiate(effectTemplate, offScreenSpawnPos, kIdentity);
        if (!copy) break; // a broken template has logged its error; its other copies would too
        // A parked copy should not be emitting particles while it waits in the queue.
        if (auto* system = copy->GetComponent<engine::ParticleSystem>()) system->Stop();
        auto* effect = copy->GetComponent<ZOB_SpecialEffect>();
        if (!effect) {
            engine::LogError("ERROR: (" + GetName() + ") object, " + name +
                                 " in specialEffectsLibrary does not have a ZOB_SpecialEffect component",
                             this);
            continue;
        }
        effect->SetSfxIDNum(numEffectsCreated);
        effect->m_poolToken = effect->DespawnEffect.Subscribe([self](engine::GameObject* go) {
            if (self) self->DespawnEffect(go);
        });
        effect->PrepareCopy();
        queue.emplace_back(copy);
    }
    // Stored even when no copy could be made: the name then counts as known, and requests for it
    // get the "not enough available" warning instead of the unknown-name error.
    specialEffectsTable.emplace(name, std::move(queue));
}

ZOB_SpecialEffect* ZOB_EffectsManager::GetSpecialEffect(const std::string& effectName) {
    auto it = specialEffectsTable.find(effectName);
    if (it == specialEffectsTable.end()) {
        engine::LogError("ERROR: (" + GetName() + ") requesting a special effect, " + effectName +
                             ", not in the special effect library",
                         this);
        return nullptr;
    }
    if (it->second.empty()) {
        engine::LogWarning("WARNING: trying to spawn special effect, " + effectName + ", but not enough available.",
                           this);
        return nullptr;
    }
    // Taken from the front while returns join the back, so copies are used in rotation: with 1, 2,
    // 3 queued, taking 1 and returning it leaves 2, 3, 1. The copy leaves the queue before its
    // component is checked, so one without an effect is not offered again.
    engine::Ref<engine::GameObject> copy = std::move(it->second.front());
    it->second.pop_front();
    ZOB_SpecialEffect* effect = copy ? copy->GetComponent<ZOB_SpecialEffect>() : nullptr;
    if (!effect)
        engine::LogError("ERROR: (" + GetName() + ") special effect, " + effectName +
                             ", special effect library does not have ZOB_SpecialEffect component",
                         this);
    return effect;
}

ZOB_SpecialEffect* ZOB_EffectsManager::SpawnEffect(const std::string& effectName, const engine::Vector3& location,
                                                   const engine::Quaternion& orientation) {
    ZOB_SpecialEffect* effect = GetSpecialEffect(effectName);
    return effect ? SpawnTaken(*effect, location, orientation) : nullptr;
}

ZOB_SpecialEffect* ZOB_EffectsManager::SpawnTaken(ZOB_SpecialEffect& effect, const engine::Vector3& location,
                                                  const engine::Quaternion& orientation) {
    // Placed before it spawns, so a subclass's spawn sees where it is.
    effect.GetTransform().SetPositionAndRotation(location, orientation);
    effect.Spawn();
    // One that ended inside its own spawn is back in its queue already: not live.
    if (!effect.IsAlive()) return &effect;
    // Recording has to follow the `IsAlive` test. A copy that ended during `Spawn` has already run
    // `DespawnEffect`, whose erase found nothing, so adding it now would list an idle copy as
    // live.
    const int id = effect.SfxIDNum();
    // On a clash the earlier entry stays and the whole table is logged; the new copy remains
    // spawned and is still returned.
    if (liveEffectTable.contains(id)) {
        engine::LogWarning("ERROR: Trying to add a ZOB_SpecialEffect, " + effect.GetName() + " with the ID num, " +
                               std::to_string(id) +
                               " to the liveEffectTable but it already contains an entry for that id num.",
                           this);
        for (const auto& [entryId, live] : liveEffectTable)
            engine::LogWarning("Entry[" + std::to_string(entryId) + "] = " + (live ? live->GetName() : std::string()),
                               this);
    } else {
        liveEffectTable.emplace(id, &effect);
    }
    return &effect;
}

// Removes one suffix at most: "p_Effect_Text(Clone)" gives "p_Effect_Text", and a name without the
// suffix comes back whole. The result points into the caller's characters, so they must outlive
// it.
std::string_view ZOB_EffectsManager::TemplateNameOf(std::string_view copyName) {
    if (copyName.ends_with(kCloneSuffix)) copyName.remove_suffix(kCloneSuffix.size());
    return copyName;
}

void ZOB_EffectsManager::DespawnEffect(engine::GameObject* effectObject) {
    if (!effectObject) return;
    engine::Transform& t = effectObject->GetTransform();
    // Detached first, so a parked copy no longer follows the object it was attached to.
    t.SetParent(nullptr);
    t.SetPositionAndRotation(offScreenSpawnPos, kIdentity);
    // Erasing an id that is not recorded does nothing, which covers a copy that ends inside its
    // own spawn.
    if (auto* effect = effectObject->GetComponent<ZOB_SpecialEffect>()) liveEffectTable.erase(effect->SfxIDNum());
    const std::string_view name = TemplateNameOf(effectObject->GetName());
    auto it = specialEffectsTable.find(name);
    // Also reached by copies that were live when `OnDisable` cleared the table: they are parked
    // and leave the live table, but join no queue.
    if (it == specialEffectsTable.end()) {
        engine::LogError("ERROR: (" + GetName() + ") trying to despawn a special effect, " + std::string(name) +
                             ", not in the special effect library",
                         this);
        return;
    }
    it->second.emplace_back(effectObject);
}

void ZOB_EffectsManager::DespawnAllEffects() {
    // Each despawn changes the table through its event: walk a copy.
    std::vector<engine::Ref<ZOB_SpecialEffect>> live;
    live.reserve(liveEffectTable.size());
    for (const auto& [id, effect] : liveEffectTable) live.push_back(effect);
    // Runs in ascending id order, as the live table is sorted by id.
    for (const auto& effect : live)
        if (effect) effect->Despawn();
}

bool ZOB_EffectsManager::ContainsEffect(const std::string& effectName) const {
    return specialEffectsTable.contains(effectName);
}

int ZOB_EffectsManager::IdleCount(const std::string& effectName) const {
    auto it = specialEffectsTable.find(effectName);
    return it == specialEffectsTable.end() ? 0 : int(it->second.size());
}

// Matches part of a name, and library order decides: if "p_Effect_Text_NoLifetime" stands before
// "p_Effect_Text", asking for the latter returns the index of the former. An empty `name` matches
// the first entry that is set.
int ZOB_EffectsManager::GetLibraryIndex(const std::string& name) const {
    for (std::size_t i = 0; i < specialEffectsLibrary.size(); ++i)
        if (specialEffectsLibrary[i] && specialEffectsLibrary[i]->GetName().find(name) != std::string::npos)
            return int(i);
    engine::LogWarning("WARNING: Could not find an index for the string: " + name, this);
    return -1;
}

void ZOB_EffectsManager::OnDisable() {
    // Idle copies leave the pool for good; live ones stay joined and come back to no queue.
    for (auto& [name, queue] : specialEffectsTable)
        for (const auto& copy : queue)
            if (auto* effect = copy ? copy->GetComponent<ZOB_SpecialEffect>() : nullptr) {
                effect->DespawnEffect.Unsubscribe(effect->m_poolToken);
                effect->m_poolToken = 0;
            }
    // Enabling the pool again does not refill the table; in this class that happens only through
    // `CreateEffects`, called from `Start`.
    specialEffectsTable.clear();
}

void ZOB_EffectsManager::OnDestroy() {
    for (engine::TemplateRef& t : specialEffectsLibrary) t.reset();
    // Only the cached pool clears the cache, so destroying a second one leaves `instance()` as it
    // was.
    if (s_Instance == this) s_Instance = nullptr;
}

void ZOB_EffectsManager::OnApplicationQuit() { s_Instance = nullptr; }

} // namespace game
