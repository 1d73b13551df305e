// Loading a scene file of N objects at once (single mode, so each load also unloads the copy
// before it) and stepping its first frame (where the colliders join the simulation and the
// objects start), at 2,500 and 100,000 objects: the second should cost about 40 times the first.
// The scene: rows of ten drawn boxes under a root, each box with a collider, in a world with the
// render and physics systems, as a level is built.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/TempFolder.h"

namespace {

using namespace engine;

// A content folder holding one scene, "Field", of `objects` objects.
void WriteContent(const std::string& root, int objects) {
    namespace fs = std::filesystem;
    fs::create_directories(root + "/scenes");
    std::ofstream(root + "/build.json") << R"({"scenes": ["Field"]})";
    Json rows = Json::array();
    for (int made = 0, row = 0; made < objects; ++row) {
        Json head = {{"name", "Row"}, {"position", {0, 0, row * 2}}, {"children", Json::array()}};
        ++made;
        for (int i = 0; i < 9 && made < objects; ++i, ++made)
            head["children"].push_back({{"name", "Box"},
                                        {"position", {i * 2, 0, 0}},
                                        {"components",
                                         {{{"type", "MeshFilter"}, {"mesh", "Cube"}},
                                          {{"type", "MeshRenderer"}},
                                          {{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}});
        rows.push_back(std::move(head));
    }
    std::ofstream(root + "/scenes/Field.json") << Json{{"objects", std::move(rows)}}.dump();
}

void BM_LoadScene(benchmark::State& state) {
    const int objects = int(state.range(0));
    test::TempFolder content;
    WriteContent(content.Path(), objects);
    World world;
    world.AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
    world.AddSystem<PhysicsSystem>();
    SceneSystem& scenes = world.AddSystem<SceneSystem>(world, content.Path());
    const float frame = world.GetTime().fixedDeltaTime;
    for (auto _ : state) {
        const bool loaded = scenes.LoadScene("Field");
        benchmark::DoNotOptimize(loaded);
        world.Step(frame); // one physics step: frees what the load before destroyed
    }
    state.counters["objects"] = objects;
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_LoadScene)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
