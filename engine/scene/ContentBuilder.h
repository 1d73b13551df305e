#pragma once
/// Builds live objects from scene and template JSON through the component registry, and writes
/// live object trees back to the same JSON (used to clone). Callers hold a World::BuildScope
/// around a build and abandon it when the build fails, so nothing half-built stays.
///
/// An object in a file:
///     {"id": "bat", "name": "Bat", "tag": "Player", "layer": 8, "active": true,
///      "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///      "components": [{"type": "Swing", "id": "swing", "enabled": true, "speed": 3,
///                      "target": {"ref": "ball"}, "effect": "templates/p_Effect_Splat"}],
///      "children": [ ...objects... ]}
/// or an instance of a template, whose object-level keys override the template's root:
///     {"template": "templates/p_Ball", "id": "ball", "position": [0, 0, 5]}
/// A "layer" is a number from 0 to 31 or a name of the build file's "layers" table.
/// A scene file is {"objects": [ ...root objects... ]}; a template file is one root object.
/// Ids are local to their file; template and resource paths are relative to content/.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Template.h"

namespace engine {

class ContentBuilder {
public:
    ContentBuilder(World& world, const ComponentRegistry& registry, ResourceCache& resources)
        : m_world(world), m_registry(registry), m_resources(resources) {}

    /// Builds every object of a scene document; false after logging its one error.
    bool BuildScene(const Json& doc, const std::string& display);
    /// Builds a template's tree under no parent; none after logging its one error. `externals`
    /// is what a clone's JSON refers to outside itself.
    GameObject* BuildTemplate(const Template& t, const std::vector<std::shared_ptr<void>>* externals = nullptr);
    /// The JSON of a live tree, as a template root. With `externals` (a clone), references out of
    /// the tree and shared handles are kept by index in it, and rotations exactly.
    Json WriteTree(const GameObject& root, std::vector<std::shared_ptr<void>>* externals) const;

private:
    friend struct FileReader;
    World& m_world;
    const ComponentRegistry& m_registry;
    ResourceCache& m_resources;
};

} // namespace engine
