/*
 * Loads and unloads scenes, and makes copies of templates and live objects, for one world. A load
 * resolves its target against the build list, reads the JSON, then goes through Activate, which
 * builds the objects inside a build scope and wakes them when the scope closes. Asynchronous loads
 * wait in a queue that OnFrameBegin advances, and end in the same Activate. Copies use the same
 * builder and scope, a live object being first written out as a temporary template. The scene list
 * here and the active handle in the world must change together.
 */
#include "engine/scene/SceneSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Check.h"
#include "engine/core/Transform.h"
#include "engine/scene/EngineResources.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Handles count up from one past the world's starting handle, or from 1 if that is negative, so a
// loaded scene never shares the starting scene's handle. An empty root falls back to the
// application's content path.
SceneSystem::SceneSystem(World& world, std::string contentRoot)
    : m_world(world),
      m_resources(contentRoot.empty() ? Application::ContentPath() : std::move(contentRoot)),
      m_builder(world, m_registry, m_resources),
      m_nextHandle(std::max(world.GetActiveScene(), 0) + 1) {
    RegisterEngineComponents(m_registry);
    RegisterBuiltInLoaders();
    RegisterEngineResourceLoaders(m_resources);
    // The scene the world starts in, where objects made before any load live.
    m_scenes.push_back(Scene{world.GetActiveScene(), "", -1, "", true});
    // The world asks for its layer names when it first needs one, as the build list is read.
    world.GetLayerNames().SetReader([this](LayerNames& names) {
        ReadBuildFile();
        names.Set(m_layerNames);
    });
}

// The reader set in the constructor captures this object, so the world must drop it before the
// object goes.
SceneSystem::~SceneSystem() { m_world.GetLayerNames().SetReader(nullptr); }

void SceneSystem::RegisterBuiltInLoaders() {
    m_resources.RegisterLoader<Template>({".json"}, [](const ContentFile& f) -> std::shared_ptr<Template> {
        Json j;
        if (!LoadContentJson(f.fullPath, f.display, j)) return nullptr;
        if (!j.is_object()) {
            LogContentError(f.display, "/", "expected an object");
            return nullptr;
        }
        // Cuts the five characters of ".json", the one extension registered for this type:
        // "tests/templates/ball.json" becomes "tests/templates/ball".
        return std::make_shared<Template>(f.path.substr(0, f.path.size() - 5), std::move(j));
    });
    // Order matters where files share a stem: with both intro.txt and intro.json present, a
    // TextAsset reads the .txt, while a JsonAsset of the same path reads the .json. The cache key
    // includes the type, so the two do not collide.
    m_resources.RegisterLoader<TextAsset>({".txt", ".json", ".csv", ".xml", ".md", ".bytes", ".fnt"},
                                          [](const ContentFile& f) -> std::shared_ptr<TextAsset> {
                                              auto t = std::make_shared<TextAsset>();
                                              t->name = f.name;
                                              if (ReadWholeFile(f.fullPath, t->text)) return t;
                                              LogContentError(f.display, "", "cannot read the file");
                                              return nullptr;
                                          });
    m_resources.RegisterLoader<JsonAsset>({".json"}, [](const ContentFile& f) -> std::shared_ptr<JsonAsset> {
        auto j = std::make_shared<JsonAsset>();
        j->name = f.name;
        if (!LoadContentJson(f.fullPath, f.display, j->json)) return nullptr;
        return j;
    });
}

// Everything derived from the old root is dropped: cached resources, build list and layer names.
// Clearing the read flag makes the next request read build.json under the new root.
void SceneSystem::SetContentRoot(std::string root) {
    m_resources.SetContentRoot(std::move(root));
    m_buildList.clear();
    m_layerNames = LayerNames::Table{};
    m_buildListRead = false;
    m_world.GetLayerNames().Reset();
}

// ---- build list ------------------------------------------------------------------------------

const std::vector<std::string>& SceneSystem::GetBuildList() {
    ReadBuildFile();
    return m_buildList;
}

void SceneSystem::ReadBuildFile() {
    if (m_buildListRead) return;
    m_buildListRead = true; // a broken file is reported once, then its lists read as empty
    const std::string display = ContentDisplayName("build.json");
    Json doc;
    if (!LoadContentJson(GetContentRoot() + "/build.json", display, doc)) return;
    if (!doc.is_object()) {
        LogContentError(display, "/", "expected an object");
        return;
    }
    // The two sections are independent: an error in one leaves the other to be read normally.
    ReadScenes(doc, display);
    ReadLayers(doc, display);
}

// All or nothing: names gather in a local list and are stored only when every entry passes, so one
// bad entry leaves the build list empty. Dropping just the bad entry would shift the build indices
// after it, since an index is the position in this list.
void SceneSystem::ReadScenes(const Json& doc, const std::string& display) {
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array()) {
        LogContentError(display, "/scenes", "expected a list");
        return;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& n = (*scenes)[i];
        const std::string at = "/scenes/" + std::to_string(i);
        if (!n.is_string() || !IsSafeContentPath(n.get<std::string>())) {
            LogContentError(display, at, "expected a scene name");
            return;
        }
        if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end()) {
            LogContentError(display, at, "\"" + n.get<std::string>() + "\" is listed twice");
            return;
        }
        names.push_back(n.get<std::string>());
    }
    m_buildList = std::move(names);
}

void SceneSystem::ReadLayers(const Json& doc, const std::string& display) {
    auto layers = doc.find("layers");
    if (layers == doc.end()) return; // no names: every layer goes by its number
    if (!layers->is_object()) {
        LogContentError(display, "/layers", "expected an object of layer names and numbers");
        return;
    }
    LayerNames::Table names;
    for (auto it = layers->begin(); it != layers->end(); ++it) {
        const std::string at = "/layers/" + JsonPointerKey(it.key());
        int layer = -1;
        // An empty string marks an unnamed slot in the table, so it cannot serve as a name.
        if (it.key().empty()) {
            LogContentError(display, at, "expected a layer name");
            return;
        }
        // The type test comes first, so the conversion runs only on an integer; the range test
        // then keeps the table index below within bounds.
        if (!it->is_number_integer() || (layer = it->get<int>()) < 0 || layer >= LayerNames::kLayerCount) {
            LogContentError(display, at, "expected a layer from 0 to 31");
            return;
        }
        // A filled slot means an earlier key took this number: with {"a": 3, "b": 3} the second
        // key fails, and none of the names are kept.
        if (!names[size_t(layer)].empty()) {
            LogContentError(display, at, "layer " + std::to_string(layer) + " is named twice");
            return;
        }
        names[size_t(layer)] = it.key();
    }
    m_layerNames = names;
}

// Names must match exactly. With the list ["menu", "level1"], "level1" gives 1 and an unlisted
// name gives -1.
int SceneSystem::GetBuildIndex(std::string_view name) {
    const auto& list = GetBuildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : int(it - list.begin());
}

// ---- loading ---------------------------------------------------------------------------------

bool SceneSystem::ResolveTarget(std::string_view name, int buildIndex, bool byIndex, Target& out) {
    // Either way of asking ends in a Target with both name and index, so the later steps need not
    // know which was given. The name is ignored when byIndex is set, and the index otherwise.
    const auto& list = GetBuildList();
    if (byIndex) {
        FAIL_IF_V(buildIndex < 0 || buildIndex >= int(list.size()), false,
                  "ERROR: (SceneManager) no scene at build index " + std::to_string(buildIndex));
        out = Target{list[size_t(buildIndex)], buildIndex};
        return true;
    }
    int index = GetBuildIndex(name);
    FAIL_IF_V(index < 0, false, "ERROR: (SceneManager) no scene \"" + std::string(name) + "\" in the build list");
    out = Target{std::string(name), index};
    return true;
}

bool SceneSystem::ReadSceneFile(const std::string& name, Json& doc) {
    const std::string rel = "scenes/" + name + ".json";
    return LoadContentJson(GetContentRoot() + "/" + rel, ContentDisplayName(rel), doc);
}

// Builds the new scene before touching the old ones, so a failed build returns with the scene list
// and the loaded scenes' objects still in place. On success the order is: destroy old objects,
// update the list, raise sceneUnloaded, wake the new objects, raise sceneLoaded.
bool SceneSystem::Activate(const std::string& name, int buildIndex, LoadSceneMode mode, const Json& doc) {
    // The handle is used up even if the build fails, so a later scene cannot be confused with the
    // abandoned one.
    const Scene scene{m_nextHandle++, name, buildIndex, "scenes/" + name + ".json", true};
    const int previous = m_world.GetActiveScene();
    std::vector<Scene> unloaded;
    m_world.SetActiveScene(scene.handle); // what the build makes belongs to the new scene
    {
        World::BuildScope scope(m_world);
        if (!m_builder.BuildScene(doc, ContentDisplayName(scene.path))) {
            // The scope is abandoned before the return closes it, and the previous scene becomes
            // active again.
            scope.Abandon();
            m_world.SetActiveScene(previous);
            return false;
        }
        if (mode == LoadSceneMode::Single) {
            // Every scene but the kept objects', including any handle the list does not know.
            std::set<int> handles;
            // Gathers handles from the list and from root objects, then removes the two that must
            // survive. With scenes 1 and 2 listed, a kept object present and 3 being loaded, only
            // 1 and 2 are destroyed.
            for (const Scene& s : m_scenes) handles.insert(s.handle);
            for (GameObject* go : m_world.GetAllObjects())
                if (!go->GetTransform().GetParent()) handles.insert(go->GetScene());
            handles.erase(World::kPersistentScene);
            // The new scene's objects already exist at this point and would be destroyed with the
            // rest.
            handles.erase(scene.handle);
            for (int h : handles) m_world.DestroySceneObjects(h);
            // The old entries are set aside because their events wait until the new scene is in
            // the list; handlers that ask for the loaded scenes then find it.
            unloaded = std::move(m_scenes);
            m_scenes.clear();
            m_world.ResetLevelTime();
        } else {
            // An additive load leaves the active scene as it was, and restores it before the new
            // objects wake.
            m_world.SetActiveScene(previous);
        }
        m_scenes.push_back(scene);
        for (Scene& s : unloaded) {
            s.isLoaded = false;
            SceneManager::sceneUnloaded.Raise(s);
        }
    } // the new scene wakes here: every waking before any start
    SceneManager::sceneLoaded.Raise(scene, mode);
    return true;
}

bool SceneSystem::LoadScene(std::string_view name, LoadSceneMode mode) {
    Target t;
    Json doc;
    // Target and file are both checked before Activate, so an unknown name or unreadable file
    // changes nothing in the world.
    if (!ResolveTarget(name, -1, false, t) || !ReadSceneFile(t.name, doc)) return false;
    return Activate(t.name, t.buildIndex, mode, doc);
}

bool SceneSystem::LoadScene(int buildIndex, LoadSceneMode mode) {
    Target t;
    Json doc;
    if (!ResolveTarget({}, buildIndex, true, t) || !ReadSceneFile(t.name, doc)) return false;
    return Activate(t.name, t.buildIndex, mode, doc);
}

// Only queues the request; no file is read here. The frame number is kept so that OnFrameBegin
// starts on it in a later frame.
std::shared_ptr<AsyncOperation> SceneSystem::StartAsync(const Target& t, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad p;
    p.op = op;
    p.name = t.name;
    p.buildIndex = t.buildIndex;
    p.mode = mode;
    p.requestedFrame = m_world.GetTime().frameCount;
    m_pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Target t;
    if (!ResolveTarget(name, -1, false, t)) return nullptr;
    return StartAsync(t, mode);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    Target t;
    if (!ResolveTarget({}, buildIndex, true, t)) return nullptr;
    return StartAsync(t, mode);
}

// Moves queued loads on by one step per frame. With m_readFrames at 3 and a request in frame 10,
// frames 11 and 12 report progress 0.3 and 0.6, frame 13 reads the file and reports 0.9, and frame
// 14 is the earliest that can activate. Reading goes on for every queued load, even while the
// first is held back.
void SceneSystem::OnFrameBegin(World& world) {
    const long frame = world.GetTime().frameCount;
    for (PendingLoad& p : m_pending) {
        if (p.read || frame <= p.requestedFrame) continue;
        if (++p.framesReading < m_readFrames) {
            p.op->m_progress = 0.9f * float(p.framesReading) / float(m_readFrames);
            continue;
        }
        p.read = true;
        p.readFrame = frame;
        if (ReadSceneFile(p.name, p.doc)) {
            p.op->m_progress = 0.9f;
        } else {
            p.op->m_progress = 1.0f;
            p.op->m_done = p.op->m_failed = true;
        }
    }
    // Loads whose file could not be read leave the queue here, so they do not block those behind
    // them.
    std::erase_if(m_pending, [](const PendingLoad& p) { return p.op->m_done; });
    // One activation per frame, in request order: a held load keeps the later ones waiting.
    if (m_pending.empty()) return;
    PendingLoad& front = m_pending.front();
    // The strict comparison puts activation at least one frame after the read, so progress 0.9 can
    // be seen before the scene appears.
    if (!front.read || frame <= front.readFrame || !front.op->m_allowActivation) return;
    // Taken out of the queue before activation, because handlers raised by Activate may request
    // another load; growing the queue would leave a reference into it dangling.
    PendingLoad p = std::move(front);
    m_pending.erase(m_pending.begin());
    const bool ok = Activate(p.name, p.buildIndex, p.mode, p.doc);
    // Set after Activate returns, so during the sceneLoaded event the operation does not yet count
    // as done.
    p.op->m_progress = 1.0f;
    p.op->m_failed = !ok;
    p.op->m_done = true;
}

// The scene is matched by handle alone, so an old copy of the value still works. The last scene is
// refused, which keeps the list from becoming empty.
bool SceneSystem::UnloadScene(const Scene& scene) {
    auto it = std::find(m_scenes.begin(), m_scenes.end(), scene);
    FAIL_IF_V(it == m_scenes.end(), false, "ERROR: (SceneManager) the scene to unload is not loaded");
    FAIL_IF_V(m_scenes.size() == 1, false, "ERROR: (SceneManager) cannot unload the only loaded scene");
    // Copied because erasing ends the iterator's life, and the event below still needs the entry.
    Scene gone = *it;
    m_scenes.erase(it);
    m_world.DestroySceneObjects(gone.handle);
    // The world must not stay on a handle that is gone, so the first scene left in the list takes
    // over; the size test above guarantees there is one.
    if (m_world.GetActiveScene() == gone.handle) m_world.SetActiveScene(m_scenes.front().handle);
    gone.isLoaded = false;
    SceneManager::sceneUnloaded.Raise(gone);
    return true;
}

Scene SceneSystem::GetActiveScene() const {
    const int h = m_world.GetActiveScene();
    for (const Scene& s : m_scenes)
        if (s.handle == h) return s;
    // The active handle may be absent from the list, as while Activate is still building. The
    // answer then carries the handle but is not valid.
    return Scene{h, "", -1, "", false};
}

bool SceneSystem::SetActiveScene(const Scene& scene) {
    auto it = std::find(m_scenes.begin(), m_scenes.end(), scene);
    FAIL_IF_V(it == m_scenes.end(), false, "ERROR: (SceneManager) only a loaded scene can be the active one");
    m_world.SetActiveScene(scene.handle);
    return true;
}

Scene SceneSystem::GetSceneAt(int index) const {
    FAIL_IF_V(index < 0 || index >= int(m_scenes.size()), Scene{},
              "ERROR: (SceneManager) no loaded scene at index " + std::to_string(index));
    return m_scenes[size_t(index)];
}

Scene SceneSystem::GetSceneByName(std::string_view name) const {
    for (const Scene& s : m_scenes)
        if (s.name == name) return s;
    return Scene{};
}

// ---- templates and copies --------------------------------------------------------------------

TemplateRef SceneSystem::LoadTemplate(std::string_view contentPath) { return m_resources.LoadContent<Template>(contentPath); }

// Applies the parent first and the pose second, so that joining the parent cannot shift a
// requested position or rotation. A null pointer leaves that part as the builder made it.
GameObject* SceneSystem::Finish(GameObject* root, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    Transform& t = root->GetTransform();
    if (parent) t.SetParent(parent, false);
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
    return root;
}

GameObject* SceneSystem::Instantiate(const Template& tmpl, Transform* parent) {
    // Declared outside the scope because the result is read only after the copy has woken.
    Ref<GameObject> made;
    {
        World::BuildScope scope(m_world);
        GameObject* root = m_builder.BuildTemplate(tmpl);
        if (!root) {
            scope.Abandon();
            return nullptr;
        }
        // Name, parent and pose are set before the scope closes, so components already find them
        // in place when they wake.
        root->SetName(tmpl.GetName() + "(Clone)");
        made = Finish(root, parent, nullptr, nullptr);
    } // wakes here, inside the call
    return made.Get();
}

GameObject* SceneSystem::Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                                     Transform* parent) {
    Ref<GameObject> made;
    {
        World::BuildScope scope(m_world);
        GameObject* root = m_builder.BuildTemplate(tmpl);
        if (!root) {
            scope.Abandon();
            return nullptr;
        }
        root->SetName(tmpl.GetName() + "(Clone)");
        // The requested pose replaces the one the template gives its root.
        made = Finish(root, parent, &position, &rotation);
    }
    return made.Get();
}

GameObject* SceneSystem::Instantiate(const GameObject& original, Transform* parent) {
    if (parent) return Clone(original, parent, nullptr, nullptr); // the local pose, under the new parent
    // Without a parent, the original's overall position and rotation are passed on, since its
    // local pose alone would misplace the copy. An original at local (1, 0, 0) under an unrotated,
    // unscaled parent at (10, 0, 0) is copied to (11, 0, 0).
    const Vector3 p = original.GetTransform().GetPosition();
    const Quaternion r = original.GetTransform().GetRotation();
    return Clone(original, nullptr, &p, &r);
}

GameObject* SceneSystem::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                     Transform* parent) {
    return Clone(original, parent, &position, &rotation);
}

// The shared path for copies of live objects; a null position or rotation keeps the written local
// value.
GameObject* SceneSystem::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    FAIL_IF_V(!original.IsAlive(), nullptr, "ERROR: (Instantiate) the object to copy has been destroyed");
    // Written out and read back through the field lists, so a copy holds exactly what content
    // could describe; what lies outside the tree is kept by handle.
    std::vector<std::shared_ptr<void>> externals;
    // WriteTree fills the externals and BuildTemplate reads them back, so both must be given the
    // same list, and it must live until the build ends.
    Template copy("clone of " + original.GetName(), m_builder.WriteTree(original, &externals));
    Ref<GameObject> made;
    {
        World::BuildScope scope(m_world);
        GameObject* root = m_builder.BuildTemplate(copy, &externals);
        if (!root) {
            scope.Abandon();
            return nullptr;
        }
        // The suffix is added to whatever name the original has, so a copy of "Ball(Clone)" is
        // named "Ball(Clone)(Clone)".
        root->SetName(original.GetName() + "(Clone)");
        made = Finish(root, parent, position, rotation);
    }
    return made.Get();
}

} // namespace engine
