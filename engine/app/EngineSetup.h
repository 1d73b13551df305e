#pragma once
/// Puts every platform system into a fresh world, in the order the frame calls them: input,
/// scenes (with every engine component and resource loader), physics, audio, HTTP, the
/// desktop stand-ins of the phone services and the character-assembly service with its
/// placeholder characters. The runner calls it before the game's own set-up;
/// tests build only the systems they need.
#include <string>

union SDL_Event;

namespace engine {

class SceneSystem;
class World;

struct EngineSetupOptions {
    bool headless = false;     ///< services answer by themselves (no one is there to click)
    std::string contentRoot;   ///< empty: Application::ContentPath()
};

void AddEngineSystems(World& world, const EngineSetupOptions& options);
/// The scene system with every component and resource loader of the engine known: the scene
/// layer's own, the interface kits' (sprite kit, canvas, debug interface) and the app's
/// (QuitOnBackKey). They meet here, at the top of the engine, so no lower folder includes a
/// higher one. Tests that read content make their scene system with it.
SceneSystem& AddSceneSystem(World& world, std::string contentRoot = {});
/// Hands one window event to the systems that read them (input, the on-screen keyboard).
void RouteEngineEvent(World& world, const SDL_Event& event);

} // namespace engine
