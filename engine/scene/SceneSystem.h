#pragma once
/// The scene system: a world system that owns the component registry, the resource cache and
/// the build list, loads scenes (at once or asynchronously) and instantiates templates and live
/// objects. Install one per world: `world.AddSystem<SceneSystem>(world)`; the static faces
/// SceneManager and Resources, and the free Instantiate functions, find it through
/// World::Current().
///
/// An immediate load completes at once, inside the call. An asynchronous load reads its file in
/// the scene phase (frame begin) of the next frame and activates, once allowed, in the scene
/// phase of a later frame; loads activate one at a time, in the order they were asked for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentBuilder.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace engine {

class SceneSystem final : public WorldSystem {
public:
    /// `contentRoot` empty: Application::ContentPath(). Engine components and the built-in
    /// resource loaders (text, JSON, templates, and the engine's own kinds: EngineResources.h)
    /// are registered here.
    explicit SceneSystem(World& world, std::string contentRoot = {});
    ~SceneSystem() override;

    ComponentRegistry& GetRegistry() { return m_registry; }
    ResourceCache& GetResources() { return m_resources; }
    /// Points at another content folder (tests); forgets the build list and cached resources.
    void SetContentRoot(std::string root);
    const std::string& GetContentRoot() const { return m_resources.GetContentRoot(); }

    // ---- build file (content/build.json: {"scenes": ["Boot", "MainMenuScene", ...],
    //      "layers": {"Interface": 8, ...}}); the layer names reach the world's LayerNames -----
    const std::vector<std::string>& GetBuildList();
    /// -1 when the name is not in the build list.
    int GetBuildIndex(std::string_view name);

    // ---- loading ---------------------------------------------------------------------------
    /// Loads at once; false (after one error line) for an unknown scene or a broken file, and
    /// then the world is as it was.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// None (after one error line) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Frames an asynchronous load takes to read its file (1, at least), its progress rising
    /// evenly to 0.9 meanwhile: tests stand in for slow storage with it.
    void SetReadFrames(int frames) { m_readFrames = frames < 1 ? 1 : frames; }
    /// Disables then destroys the scene's objects and forgets it; the last scene stays.
    bool UnloadScene(const Scene& scene);

    Scene GetActiveScene() const;
    bool SetActiveScene(const Scene& scene);
    int GetSceneCount() const { return int(m_scenes.size()); }
    Scene GetSceneAt(int index) const;
    Scene GetSceneByName(std::string_view name) const;

    // ---- templates and copies --------------------------------------------------------------------
    /// A template by content path without extension ("tests/templates/ball"); none when absent.
    TemplateRef LoadTemplate(std::string_view contentPath);
    /// A copy of the template named "<name>(Clone)", woken inside this call; none (after one
    /// error line, nothing left in the world) when the template's content is broken. Without a
    /// pose the root keeps the template's local pose under `parent`.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
    /// A copy of a live object and its children through the registry's field lists; references
    /// inside the tree point into the copy, references out of it keep their targets. Without a
    /// parent the copy takes the original's world pose; with one, its local pose.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    void OnFrameBegin(World& world) override;

private:
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        long requestedFrame = 0;
        long readFrame = -1;
        bool read = false;
        int framesReading = 0;
        Json doc;
    };
    struct Target {
        std::string name;
        int buildIndex = -1;
    };
    void ReadBuildFile();
    void ReadScenes(const Json& doc, const std::string& display);
    void ReadLayers(const Json& doc, const std::string& display);
    bool ResolveTarget(std::string_view name, int buildIndex, bool byIndex, Target& out);
    bool ReadSceneFile(const std::string& name, Json& doc);
    bool Activate(const std::string& name, int buildIndex, LoadSceneMode mode, const Json& doc);
    std::shared_ptr<AsyncOperation> StartAsync(const Target& t, LoadSceneMode mode);
    GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position, const Quaternion* rotation);
    GameObject* Finish(GameObject* root, Transform* parent, const Vector3* position, const Quaternion* rotation);
    void RegisterBuiltInLoaders();

    World& m_world;
    ComponentRegistry m_registry;
    ResourceCache m_resources;
    ContentBuilder m_builder;
    std::vector<std::string> m_buildList;
    LayerNames::Table m_layerNames;
    bool m_buildListRead = false;
    std::vector<Scene> m_scenes;
    std::vector<PendingLoad> m_pending;
    int m_nextHandle;
    int m_readFrames = 1;
};

} // namespace engine
