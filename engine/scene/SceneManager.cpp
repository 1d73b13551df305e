/*
 * Forwards the static calls for scenes, resources and copies to the scene system of the current
 * world. The system is looked up anew on each call and not stored, so calls follow a change of
 * world. Without a system the lookup logs the error, and the caller gets a neutral answer: false,
 * zero, none or an invalid Scene.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

SceneSystem* SceneManager::System() {
    World* w = World::Current();
    SceneSystem* s = w ? w->GetSystem<SceneSystem>() : nullptr;
    // A missing world and a world without the system end here alike, so callers need only one test
    // for none.
    FAIL_IF_V(!s, nullptr, "ERROR: (SceneManager) the world has no scene system");
    return s;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneSystem* s = System();
    // False means either no system or a refused load; the log line tells which.
    return s && s->LoadScene(name, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    SceneSystem* s = System();
    return s && s->LoadScene(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneSystem* s = System();
    return s ? s->LoadSceneAsync(name, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    SceneSystem* s = System();
    return s ? s->LoadSceneAsync(buildIndex, mode) : nullptr;
}

bool SceneManager::UnloadScene(const Scene& scene) {
    SceneSystem* s = System();
    return s && s->UnloadScene(scene);
}

Scene SceneManager::GetActiveScene() {
    SceneSystem* s = System();
    // The default Scene has handle -2 and isLoaded false, so IsValid answers false.
    return s ? s->GetActiveScene() : Scene{};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    SceneSystem* s = System();
    return s && s->SetActiveScene(scene);
}

int SceneManager::sceneCount() {
    SceneSystem* s = System();
    return s ? s->GetSceneCount() : 0;
}

int SceneManager::sceneCountInBuildSettings() {
    SceneSystem* s = System();
    // The first call may read build.json, because the list is read on demand.
    return s ? int(s->GetBuildList().size()) : 0;
}

Scene SceneManager::GetSceneAt(int index) {
    SceneSystem* s = System();
    return s ? s->GetSceneAt(index) : Scene{};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    SceneSystem* s = System();
    return s ? s->GetSceneByName(name) : Scene{};
}

// ---- Resources -------------------------------------------------------------------------------

ResourceCache* Resources::Cache() {
    World* w = World::Current();
    SceneSystem* s = w ? w->GetSystem<SceneSystem>() : nullptr;
    // Looked up here and not through SceneManager::System so that the error line names Resources.
    FAIL_IF_V(!s, nullptr, "ERROR: (Resources) the world has no scene system");
    return &s->GetResources();
}

void Resources::UnloadUnusedAssets() {
    if (ResourceCache* c = Cache()) c->Clear();
}

// ---- Instantiate -----------------------------------------------------------------------------

GameObject* Instantiate(const TemplateRef& t, Transform* parent) {
    // Tested before anything else because the template is dereferenced below.
    FAIL_IF_V(!t, nullptr, "ERROR: (Instantiate) the template to copy is none");
    SceneSystem* s = SceneManager::System();
    return s ? s->Instantiate(*t, parent) : nullptr;
}

GameObject* Instantiate(const TemplateRef& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    FAIL_IF_V(!t, nullptr, "ERROR: (Instantiate) the template to copy is none");
    SceneSystem* s = SceneManager::System();
    return s ? s->Instantiate(*t, position, rotation, parent) : nullptr;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    SceneSystem* s = SceneManager::System();
    // A reference cannot be none, but the object may already be destroyed; the scene system's
    // Clone refuses that case.
    return s ? s->Instantiate(original, parent) : nullptr;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    SceneSystem* s = SceneManager::System();
    return s ? s->Instantiate(original, position, rotation, parent) : nullptr;
}

} // namespace engine
