// Instantiating a 1,000-object template: building, reading fields, resolving references and
// waking, then destroying the copy (outside the timed part).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/scene/SceneSystem.h"

namespace {

using namespace engine;

// The component the template's cells carry. Its four data fields are registered by name in each
// benchmark, and those names must match the keys MakeTemplate writes; woken is not registered and
// only counts Awake calls.
class BenchMover : public Behaviour {
public:
    float speed = 0;
    Vector3 dir{0};
    Ref<GameObject> target;
    std::vector<int> steps;
    void Awake() override { ++woken; }
    int woken = 0;
};

// A root with 999 children in rows of 10 nested one level, each with a component whose
// reference points at its row's head.
Json MakeTemplate() {
    Json root = {{"name", "Big"}, {"children", Json::array()}};
    for (int row = 0; row < 111; ++row) {
        // The id is what the cells' "ref" values name: each cell in row 5 refers to "row5", so
        // instantiating has a reference to resolve for each cell.
        Json head = {{"name", "Row"}, {"id", "row" + std::to_string(row)}, {"position", {row, 0, 0}}, {"children", Json::array()}};
        // The second condition caps the tree at 1,000 objects. With 111 rows of one head and eight
        // cells it is just met: 1 + 111 * 9 = 1000, and the last cell tests 999 < 1000.
        for (int i = 0; i < 8 && 1 + row * 9 + i + 1 < 1000; ++i)
            head["children"].push_back({{"name", "Cell"},
                                        {"position", {0, i, 0}},
                                        {"components",
                                         {{{"type", "BenchMover"},
                                           {"speed", i * 0.5},
                                           {"dir", {0, 1, 0}},
                                           {"target", {{"ref", "row" + std::to_string(row)}}},
                                           {"steps", {1, 2, 3}}}}}});
        root["children"].push_back(std::move(head));
    }
    return root;
}

// Counts the node itself plus its descendants, so a node without "children" gives 1. Components
// are not counted.
int CountTree(const Json& n) {
    int c = 1;
    if (n.contains("children"))
        for (const Json& ch : n["children"]) c += CountTree(ch);
    return c;
}

void BM_InstantiateTemplate1000(benchmark::State& state) {
    World world;
    SceneSystem& scenes = world.AddSystem<SceneSystem>(world);
    // Registered before the first Instantiate, which has to turn the type name "BenchMover" in the
    // template into a component.
    scenes.GetRegistry()
        .Register<BenchMover>("BenchMover")
        .Field("speed", &BenchMover::speed)
        .Field("dir", &BenchMover::dir)
        .Field("target", &BenchMover::target)
        .Field("steps", &BenchMover::steps);
    Template t("bench/big", MakeTemplate());
    const int objects = CountTree(t.GetRoot());
    for (auto _ : state) {
        GameObject* go = scenes.Instantiate(t);
        benchmark::DoNotOptimize(go);
        // Removing the copy is kept off the clock, and doing it every iteration keeps the world
        // from growing, so late iterations face the same world as early ones.
        state.PauseTiming();
        world.DestroyImmediate(go);
        world.Step(0.0f); // frees the destroyed objects
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_InstantiateTemplate1000)->Unit(benchmark::kMillisecond);

void BM_CloneLiveObject1000(benchmark::State& state) {
    World world;
    SceneSystem& scenes = world.AddSystem<SceneSystem>(world);
    scenes.GetRegistry()
        .Register<BenchMover>("BenchMover")
        .Field("speed", &BenchMover::speed)
        .Field("dir", &BenchMover::dir)
        .Field("target", &BenchMover::target)
        .Field("steps", &BenchMover::steps);
    Template t("bench/big", MakeTemplate());
    // Stays alive for the whole run as the source of the copies, so the world holds 1,000 objects
    // before each clone and 2,000 after it.
    GameObject* original = scenes.Instantiate(t);
    for (auto _ : state) {
        // Passing the object rather than a Template selects the overload that copies a live
        // object, so the JSON tree is not the source here.
        GameObject* go = scenes.Instantiate(*original);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        world.DestroyImmediate(go);
        // A step of zero time, there to free the destroyed copy before the clock resumes.
        world.Step(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneLiveObject1000)->Unit(benchmark::kMillisecond);

} // namespace
