// Per-frame dispatch through the world against a plain loop of virtual calls over the same
// objects, and the cost of resuming one routine.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(++n); }
};

constexpr int kComponents = 10000;

void BM_WorldUpdateDispatch(benchmark::State& state) {
    World world;
    world.GetTime().fixedDeltaTime = 1000.0f; // no fixed steps: measure the per-frame pass
    for (int i = 0; i < kComponents; ++i) world.CreateGameObject("c")->AddComponent<Counter>();
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_WorldUpdateDispatch);

void BM_PlainVirtualLoop(benchmark::State& state) {
    World world; // the same objects, called directly
    std::vector<Component*> cs;
    for (int i = 0; i < kComponents; ++i) cs.push_back(world.CreateGameObject("c")->AddComponent<Counter>());
    for (auto _ : state)
        for (Component* c : cs) c->Update();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

class Looper : public Behaviour {
public:
    Routine Loop() {
        for (;;) co_await WaitForNextFrame();
    }
};

void BM_RoutineResume(benchmark::State& state) {
    World world;
    world.GetTime().fixedDeltaTime = 1000.0f;
    const int routines = int(state.range(0));
    for (int i = 0; i < routines; ++i) {
        auto* l = world.CreateGameObject("r")->AddComponent<Looper>();
        l->StartCoroutine(l->Loop());
    }
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_RoutineResume)->Arg(1)->Arg(1000);

} // namespace
