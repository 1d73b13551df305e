#pragma once
/// The scene's pool of special effects. When it starts it makes every copy of every template in
/// `specialEffectsLibrary` (each named "<template>(Clone)", given a pool id counted from 1 over
/// all templates), parks them inactive at `offScreenSpawnPos` and queues them by template name.
/// `SpawnEffect` hands out the oldest idle copy of a template, placed, turned and spawned; the
/// copy comes back through its own `DespawnEffect` event and joins the back of its queue. The
/// pool never grows: an exhausted template answers none. Every spawner reaches the pool through
/// `instance()`.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace game {

class ZOB_SpecialEffect;

class ZOB_EffectsManager : public engine::Behaviour {
public:
    /// The scene's pool: the cached one, else the first found among the scene's objects (a
    /// subclass counts); none, after a plain log line, when the scene has none.
    static ZOB_EffectsManager* instance();

    // Set on the scene object.
    int maxNumEffects = 10; // copies of each template made by this class's CreateEffects
    std::vector<engine::TemplateRef> specialEffectsLibrary;
    engine::Vector3 offScreenSpawnPos{0, -1000, -1000};

    /// An idle copy of the template placed at `location`, turned to `orientation`, spawned and
    /// recorded as live; none when the name is unknown or every copy is in use (both logged).
    ZOB_SpecialEffect* SpawnEffect(const std::string& effectName, const engine::Vector3& location,
                                   const engine::Quaternion& orientation);
    /// Dequeues the oldest idle copy of the template without spawning it; none (logged) when the
    /// name is unknown, the queue is empty or the copy has no effect component.
    ZOB_SpecialEffect* GetSpecialEffect(const std::string& effectName);
    /// Joined to every copy's DespawnEffect: parks the copy and queues it again by its name less
    /// "(Clone)".
    virtual void DespawnEffect(engine::GameObject* effectObject);
    /// Despawns every live effect; each returns through its own event.
    void DespawnAllEffects();
    /// The template has a queue, idle copies or not.
    bool ContainsEffect(const std::string& effectName) const;
    /// Index of the first template whose name contains `name`; -1 (with a warning) when none does.
    int GetLibraryIndex(const std::string& name) const;
    virtual void CreateEffects();
    void RestartGame() { DespawnAllEffects(); }
    void RegisterInputListeners() {}

    int NumEffectsCreated() const { return numEffectsCreated; }
    /// Idle copies of a template (0 for an unknown name).
    int IdleCount(const std::string& effectName) const;
    int LiveCount() const { return int(liveEffectTable.size()); }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    /// Makes `count` copies of one template and stores its queue; a name already in the table
    /// is refused (the first queue is kept).
    void MakeCopies(const engine::TemplateRef& effectTemplate, int count);
    /// Places, turns and spawns a copy taken from its queue, and records it as live.
    ZOB_SpecialEffect* SpawnTaken(ZOB_SpecialEffect& effect, const engine::Vector3& location,
                                  const engine::Quaternion& orientation);
    /// The template name of a copy: its name less a trailing "(Clone)".
    static std::string_view TemplateNameOf(std::string_view copyName);

    int numEffectsCreated = 0;
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    // Looked up by a copy's name less its suffix without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Queue, NameHash, std::equal_to<>> specialEffectsTable;
    std::map<int, engine::Ref<ZOB_SpecialEffect>> liveEffectTable;

private:
    static engine::Ref<ZOB_EffectsManager> s_Instance;
};

} // namespace game
