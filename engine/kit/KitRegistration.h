#pragma once
/// Makes the interface kits known to content: the sprite kit's, the canvas's and the debug
/// interface's components with their fields, and the loaders of their resources (atlases,
/// canvas sprites from PNG files, TrueType fonts).
namespace engine {

class ComponentRegistry;

void RegisterKitComponents(ComponentRegistry& registry);
/// Through Resources::RegisterLoader: needs the live world's scene system.
void RegisterKitLoaders();

} // namespace engine
