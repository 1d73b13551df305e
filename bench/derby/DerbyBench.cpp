// The derby's effects pool: building a pool of 150 copies (30 small templates x 5) when the
// scene starts, and one spawn-and-despawn cycle during play; and a batted fruit in flight over a
// small field, CPU per fixed step with the whole frame loop.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/EngineSetup.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneSystem.h"
#include "game/app/GameSetup.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/FruitFactory.h"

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

// ---- a batted fruit in flight ------------------------------------------------------------------

constexpr float kStep = 0.005f;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Every engine system a run has (a null renderer, a camera), the Apple's batted fruit from the
// content in a pool of one, and a field: ground, fence, back wall and ten target boxes on the way.
struct FlightScene {
    FlightScene() {
        Screen::SetResolution(1280, 720);
        world.AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        AddEngineSystems(world, {.headless = true, .contentRoot = {}});
        game::AddGameContent(world);
        world.GetTime().fixedDeltaTime = kStep;
        GameObject* camera = world.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 2, -20});
        camera->AddComponent<Camera>();
        auto box = [&](const char* name, const char* tag, Vector3 at, Vector3 size) {
            GameObject* go = world.CreateGameObject(name);
            go->SetTag(tag);
            go->GetTransform().SetPosition(at);
            go->AddComponent<BoxCollider>()->SetSize(size);
        };
        box("Ground", "Ground", {150, -3, 0}, {400, 1, 20});
        box("Fence", "Fence", {300, 5, 0}, {1, 10, 20});
        box("BackWall", "BackWall", {400, 20, 0}, {1, 50, 20});
        for (int i = 0; i < 10; ++i)
            box("Target", "HRD_BonusPointTarget", {20.0f + 25.0f * float(i), i % 2 ? 12.0f : -1.5f, 0}, {2, 2, 2});
        auto* pool = world.CreateGameObject("EffectsPool")->AddComponent<game::HRD_EffectsManager>();
        pool->specialEffectsLibrary = {world.GetSystem<SceneSystem>()->LoadTemplate("derby/p_Ball_Hit_Apple")};
        pool->numEachEffect = {1};
        game::HRD_Manager_HomeRunDerby::SelectedFruit = game::FruitFactory::CreateFruit("apple");
        world.Step(kStep); // the pool makes its copy
        this->pool = pool;
    }
    ~FlightScene() { game::HRD_Manager_HomeRunDerby::ResetStatics(); }

    /// Back at the plate and launched as a good swing launches it: up and out, with spin.
    void Launch() {
        if (fruit) fruit->Despawn();
        fruit = dynamic_cast<game::Ball_Hit*>(pool->SpawnEffect("p_Ball_Hit_Apple", {0, 0, 0}, Quaternion(1, 0, 0, 0)));
        fruit->Body()->AddForce(Vector3(3.2f, 3.6f, 0), ForceMode::Impulse);
        fruit->Body()->AddRelativeTorque(Vector3(0, 0, 500), ForceMode::Impulse);
    }

    World world;
    game::HRD_EffectsManager* pool = nullptr;
    game::Ball_Hit* fruit = nullptr;
};

// One iteration is one frame of one fixed step, timed on the thread's CPU clock. The fruit is
// launched again whenever it is no longer in flight (or after 6 s), outside the timing.
void BM_BattedFruitInFlight(benchmark::State& state) {
    FlightScene scene;
    scene.Launch();
    int steps = 0, launches = 1;
    float farthest = 0;
    for (auto _ : state) {
        if (!scene.fruit->IsActive() || ++steps > 1200) {
            scene.Launch();
            steps = 0;
            ++launches;
        }
        const double t0 = ThreadSeconds();
        scene.world.Step(kStep);
        state.SetIterationTime(ThreadSeconds() - t0);
        farthest = std::max(farthest, scene.fruit->GetTransform().GetPosition().x);
    }
    state.counters["launches"] = launches;
    state.counters["farthest"] = farthest;
}
BENCHMARK(BM_BattedFruitInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
