// fruit-derby: the engine's systems, the game's and the samples' content, then the scene at
// build index 0 of content/ (or --scene). A start in any other scene first makes the persistent
// managers the boot scene would have made; --autoplay plays every derby game by itself.
#include "engine/app/EngineSetup.h"
#include "engine/app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "game/app/DerbyAutoplay.h"
#include "game/app/GameSetup.h"
#include "game/frontend/DEBUGGamePlayLoader.h"
#include "samples/SampleSetup.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    if (!engine::ParseRunOptions(argc, argv, options)) return 2;
    bool booted = false;
    engine::Runner runner(options);
    runner.SetSetup([&](engine::World& world) {
        engine::AddEngineSystems(world, {.headless = options.headless, .contentRoot = {}});
        game::AddGameContent(world);
        samples::AddSampleContent(world);
        if (options.autoplay) game::DerbyAutoplay::AttachToDerbyLoads(world);
        if (options.scene.empty()) {
            booted = engine::SceneManager::LoadScene(0);
        } else {
            game::StartOutsideTheBootScene(world, options.scene);
            booted = engine::SceneManager::LoadScene(options.scene);
        }
        if (!booted) world.RequestQuit(1); // the error is logged by the loader
    });
    runner.SetEventHook([](const SDL_Event& e) {
        if (engine::World* w = engine::World::Current()) engine::RouteEngineEvent(*w, e);
    });
    const int code = runner.Run();
    return booted ? code : 1;
}
