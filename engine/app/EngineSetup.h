#pragma once
/// Puts every platform system into a fresh world, in the order the frame calls them: input,
/// scenes (with every engine component and resource loader), physics, audio, HTTP and the
/// desktop stand-ins of the phone services. The runner calls it before the game's own set-up;
/// tests build only the systems they need.
#include <string>

union SDL_Event;

namespace engine {

class World;

struct EngineSetupOptions {
    bool headless = false;     ///< services answer by themselves (no one is there to click)
    std::string contentRoot;   ///< empty: Application::ContentPath()
};

void AddEngineSystems(World& world, const EngineSetupOptions& options);
/// Hands one window event to the systems that read them (input, the on-screen keyboard).
void RouteEngineEvent(World& world, const SDL_Event& event);

} // namespace engine
