#pragma once
/// Makes the interface kits known to content: the sprite kit's, the canvas's and the debug
/// interface's components with their fields, and the loaders of their resources (atlases,
/// canvas sprites from PNG files). AddSceneSystem (engine/app/EngineSetup) calls both.
namespace engine {

class ComponentRegistry;
class ResourceCache;

void RegisterKitComponents(ComponentRegistry& registry);
void RegisterKitLoaders(ResourceCache& cache);

} // namespace engine
