// The derby's effects pool: building a pool of 150 copies (30 small templates x 5) when the
// scene starts, and one spawn-and-despawn cycle during play.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/scene/SceneSystem.h"
#include "game/app/GameSetup.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace {

using namespace engine;

constexpr int kTemplates = 30;
constexpr int kCopies = 5;

// Small effects as the derby has them: a renderer and the effect; every third one bursts
// particles and every fifth one spins.
std::vector<TemplateRef> MakeLibrary() {
    std::vector<TemplateRef> library;
    for (int i = 0; i < kTemplates; ++i) {
        Json components = Json::array({{{"type", "MeshRenderer"}}});
        Json effect = {{"type", "ZOB_SpecialEffect"}, {"maxLife", 1.5}};
        if (i % 3 == 0) {
            components.push_back({{"type", "ParticleSystem"}, {"id", "burst"}, {"playOnAwake", false}});
            effect["isOneShot"] = true;
            effect["numSubEffects"] = 8;
            effect["myParticleEmitters"] = {{{"ref", "burst"}}};
        }
        if (i % 5 == 0)
            components.push_back(
                {{"type", "ZOB_RotatingMovement"}, {"rotationVelocity", {0, 0, 360}}, {"rotationAxis", {0, 0, 1}}});
        components.push_back(effect);
        const std::string name = "p_Bench_" + std::to_string(i);
        library.push_back(std::make_shared<Template>("bench/" + name, Json{{"name", name}, {"components", components}}));
    }
    return library;
}

struct PoolScene {
    PoolScene() : scenes(world.AddSystem<SceneSystem>(world)) {
        game::AddGameContent(world);
        pool = world.CreateGameObject("EffectsPool")->AddComponent<game::HRD_EffectsManager>();
        pool->specialEffectsLibrary = MakeLibrary();
        pool->numEachEffect.assign(kTemplates, kCopies);
    }
    World world;
    SceneSystem& scenes;
    game::HRD_EffectsManager* pool;
};

void BM_BuildPool150(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<PoolScene>();
        state.ResumeTiming();
        scene->pool->CreateEffects(); // what the pool's start does
        state.PauseTiming();
        if (scene->pool->NumEffectsCreated() != kTemplates * kCopies) state.SkipWithError("the pool is short");
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["copies"] = kTemplates * kCopies;
}
BENCHMARK(BM_BuildPool150)->Unit(benchmark::kMillisecond);

// Timed by hand in batches between frames: a frame clears what the spawns and despawns leave for
// it (ended routines, handler lists), as play does every frame.
void BM_SpawnDespawnCycle(benchmark::State& state) {
    PoolScene scene;
    scene.world.Step(1.0f / 60); // the pool starts
    std::vector<std::string> names;
    for (int i = 0; i < kTemplates; ++i) names.push_back("p_Bench_" + std::to_string(i));
    constexpr int kBatch = 16;
    const Quaternion identity(1, 0, 0, 0);
    size_t next = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            game::ZOB_SpecialEffect* e = scene.pool->SpawnEffect(names[next], {1, 2, 3}, identity);
            next = (next + 1) % names.size();
            benchmark::DoNotOptimize(e);
            e->Despawn();
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kBatch);
        scene.world.Step(1.0f / 60);
    }
    if (scene.pool->LiveCount() != 0) state.SkipWithError("an effect stayed live");
}
BENCHMARK(BM_SpawnDespawnCycle)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
