#pragma once
/// The static face of scene loading, over the live world's SceneSystem (see SceneSystem.h for
/// when loads complete). Without a scene system every call logs an error and does nothing.
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneSystem;

struct SceneManager {
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(const Scene& scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(const Scene& scene);
    static int sceneCount();
    static int sceneCountInBuildSettings();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);

    /// Raised when a scene has loaded, after its objects woke and before any of them starts.
    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    /// Raised when a scene's objects have been destroyed (by a single-mode load or an unload).
    static inline Event<Scene> sceneUnloaded;

    /// The live world's scene system; none (after an error line) when it has none.
    static SceneSystem* System();
};

} // namespace engine
