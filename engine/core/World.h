#pragma once
/// The world: owns every game object and the clocks, random source, routines and platform
/// systems, and runs the frame. Like a GUI context, the live world is reachable as
/// World::Current() so that the static faces of the engine (Time, Random, ...) and the game's
/// static singletons find it; there is one live world at a time.
///
/// One frame, top to bottom (World::Step is the only place these moments are called):
///   systems: input, frame begin (audio, services, scene activation)
///   start pass
///   fixed steps x n: fixed-step handlers -> systems' physics step -> systems' contacts -> fixed-step routines
///   start pass (for what the fixed steps made)
///   per-frame handlers -> routines (next frame, seconds, real seconds, conditions) -> after-frame handlers
///   systems: render -> interface pass -> end-of-frame routines -> deferred destroys
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class World;

/// A platform system (physics, audio, renderer, input, services) plugged into the frame loop.
/// The world owns its systems and calls them in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnInput(World&) {}
    virtual void OnFrameBegin(World&) {}
    virtual void OnFixedStep(World&, float /*fixedDeltaTime*/) {}
    virtual void OnContacts(World&) {}
    virtual void OnRender(World&) {}
    virtual void OnInterfacePass(World&) {}
    /// Called when a component is destroyed, before its memory goes (drop what refers to it).
    virtual void OnComponentDestroyed(World&, Component&) {}
};

class World {
public:
    static constexpr int kPersistentScene = -1;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }

    // ---- objects --------------------------------------------------------------------------
    /// A new active object at the origin, in the active scene (woken at once unless a build
    /// scope is open, see BuildScope).
    GameObject* CreateGameObject(std::string name = "New Game Object");
    /// Destroyed at the end of this frame (or after `delaySeconds` of game time): disabled,
    /// then destroyed, children included.
    void Destroy(Object* target, float delaySeconds = 0.0f);
    /// Disabled and destroyed now; handles read none at once, the memory goes at frame end.
    void DestroyImmediate(Object* target);
    /// Keeps an object (a root, or the root of the given object) across single-mode scene loads.
    void DontDestroyOnLoad(GameObject* go);

    /// Objects built together (a scene, a template) wake only when the outermost open scope for
    /// them closes, in the order they were made: every waking before any start.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        /// Drops everything built in this scope without waking it (content that failed to load).
        void Abandon();
        const std::vector<GameObject*>& Objects() const { return m_objects; }

    private:
        friend class World;
        World& m_world;
        std::vector<GameObject*> m_objects;
        BuildScope* m_outer;
        bool m_abandoned = false;
    };

    /// First active object with that name; none when absent.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : m_objects)
            if (go && !go->m_destroying && (includeInactive || go->IsActiveInHierarchy()))
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : m_objects)
            if (go && !go->m_destroying && (includeInactive || go->IsActiveInHierarchy())) go->GetComponents(out);
        return out;
    }
    /// Every live object, in creation order (roots and children alike).
    std::vector<GameObject*> GetAllObjects() const;
    std::vector<GameObject*> GetRootObjects(int scene) const;

    // ---- scenes (membership only; loading lives in the scene manager) -----------------------
    int GetActiveScene() const { return m_activeScene; }
    void SetActiveScene(int scene) { m_activeScene = scene; }
    /// Disables then destroys every object of the scene (immediately); used by scene loads.
    void DestroySceneObjects(int scene);

    // ---- frame ---------------------------------------------------------------------------
    /// Runs one frame of `realDeltaSeconds` (tests choose it; the runner measures it).
    void Step(float realDeltaSeconds);
    void StepFrames(int frames, float realDeltaSeconds) {
        for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
    }
    TimeState& GetTime() { return m_time; }
    RandomSource& GetRandom() { return m_random; }
    /// The names of this world's layers (see LayerMask.h).
    LayerNames& GetLayerNames() { return m_layerNames; }
    /// Resets the since-load clock (the scene manager calls it when a scene loads).
    void ResetLevelTime() { m_time.timeSinceLevelLoad = 0; }

    /// Ends the run after this frame; the program exits with `exitCode` (the first request's).
    void RequestQuit(int exitCode = 0) {
        if (!m_quitRequested) m_exitCode = exitCode;
        m_quitRequested = true;
    }
    bool IsQuitRequested() const { return m_quitRequested; }
    int GetExitCode() const { return m_exitCode; }
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    /// Calls every component's quit handler once.
    void SendApplicationQuit();

    // ---- systems ---------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        m_systems.push_back(std::move(s));
        m_systemCache.clear();
        return ref;
    }
    /// The first system of that class; none when absent. Remembered per class, so that a call
    /// every frame costs a lookup, not a cast of every system.
    template <class T>
    T* GetSystem() const {
        const std::type_info* key = &typeid(T);
        for (const auto& [type, system] : m_systemCache)
            if (type == key) return static_cast<T*>(system);
        T* found = nullptr;
        for (const auto& s : m_systems)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        m_systemCache.emplace_back(key, found);
        return found;
    }

    /// The world's list of the enabled components of class T that have joined it (see
    /// ComponentList.h); made on first use.
    template <class T>
    ComponentList<T>& Enlisted() {
        const std::type_info* key = &typeid(T);
        for (const auto& [type, list] : m_enlisted)
            if (type == key) return static_cast<ComponentList<T>&>(*list);
        m_enlisted.emplace_back(key, std::make_unique<ComponentList<T>>());
        return static_cast<ComponentList<T>&>(*m_enlisted.back().second);
    }

    /// Interface pass helper: calls OnGUI on every enabled component that has one.
    void DispatchOnGUI();
    /// An enabled, started component has an OnGUI for DispatchOnGUI to call.
    bool HasInterfaceHandlers() const;

    // ---- routines (used by Component) ---------------------------------------------------------
    Coroutine StartRoutine(Component& host, Routine routine, std::string name);
    void StopRoutines(const Component& host, std::string_view name);
    void StopRoutine(const Coroutine& routine);
    void StopAllRoutines(const Component& host);
    int RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    // lifecycle
    void WakeObject(GameObject& go);
    void ActivateTree(GameObject& go);   // object just became active in the hierarchy
    void DeactivateTree(GameObject& go); // object just stopped being active in the hierarchy
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunStartPass();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ProcessDeferredDestroys();
    void Compact();
    template <class F>
    void Dispatch(int list, F&& call);

    // routines
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void Kill(const std::shared_ptr<RoutineState>& s);
    /// A routine ended: its host, when still there, hosts one fewer.
    void Retire(RoutineState& s);
    void ResumeWaiting(WaitKind kind);
    bool IsWaitSatisfied(const RoutineState& s) const;

    static World* s_current;
    World* m_previous = nullptr;

    TimeState m_time;
    RandomSource m_random;
    LayerNames m_layerNames;
    double m_fixedAccumulator = 0;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;      // destroyed, freed at frame end
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::vector<Component*> m_lists[kCallbackListCount];
    bool m_listsDirty = false;
    std::vector<Ref<Component>> m_pendingStart;
    struct PendingDestroy {
        std::shared_ptr<detail::Anchor> target;
        double at;
    };
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::vector<std::shared_ptr<RoutineState>> m_dueScratch;
    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    mutable std::vector<std::pair<const std::type_info*, WorldSystem*>> m_systemCache;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<ComponentListBase>>> m_enlisted;
    BuildScope* m_buildScope = nullptr;
    int m_activeScene = 0;
    bool m_quitRequested = false;
    int m_exitCode = 0;
};

} // namespace engine
