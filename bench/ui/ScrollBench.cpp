// The scroll lists' costs: a population of 1,000 to 4,000 button items (linear), one frame of
// momentum with 1,000 items (the list's own step, and a whole world frame without rendering),
// with the heap allocations each makes, and building 1,000 buttons one at a time through the
// button list, which repopulates after each (quadratic by design).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "framework/input/VellGestureManager.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellButtonScrollList.h"
#include "framework/ui/VellButtonSpriteView.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellView.h"

using namespace engine;
using namespace Vellora;

namespace {

// The asset's name and an entry's assetName together form the names used below, such as
// "Scroll/Up". Each entry covers half the texture's width and a quarter of its height.
std::shared_ptr<TextAsset> ButtonAtlas() {
    auto t = std::make_shared<TextAsset>();
    t->name = "Scroll";
    t->text = R"({"textures": [{"assetName": "Up", "w": 100, "h": 40, "l": 0, "r": 0.5, "t": 1, "b": 0.75},
                               {"assetName": "Down", "w": 100, "h": 40, "l": 0.5, "r": 1, "t": 1, "b": 0.75}]})";
    return t;
}

/// A 640 x 360 screen under a 1:1 interface camera with physics and the gesture manager, an atlas
/// of two 100 x 40 buttons, and a vertical list at (320, 180) with a 200 x 300 frame.
struct Scene {
    // The order of these members matters: input refers to a system inside world and script drives
    // input, so world must be built first and destroyed last.
    World world;
    InputSystem& input = world.AddSystem<InputSystem>(640, 360);
    ScriptedInput script{input};
    // Owned by the world through its game object; this is only a way to reach it.
    VellScrollListView* list = nullptr;

    Scene() {
        world.AddSystem<PhysicsSystem>();
        LayerNames::Table layers;
        layers[9] = "ScrollList";
        world.GetLayerNames().Set(layers);
        Screen::SetResolution(640, 360);
        GameObject* cam = world.CreateGameObject("UICamera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({320, 180, -500});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        // Half of the 360 screen height, so one unit is one pixel. With the camera at (320, 180),
        // a scripted touch at (320, 180) falls on the middle of the list.
        camera->orthographicSize = 180;
        auto* gestures = world.CreateGameObject("Gestures")->AddComponent<VellGestureManager>();
        // One camera and one mask, added as a pair; the mask has all 32 bits set, so no layer is
        // left out.
        gestures->raycastCameras.push_back(camera);
        gestures->layerMasks.push_back(0xFFFFFFFFu);
        world.CreateGameObject("Atlas")->AddComponent<VellAtlasManager>()->SetAtlasData({ButtonAtlas()});
        GameObject* go = world.CreateGameObject("List");
        go->GetTransform().SetPosition({320, 180, 0});
        // The list stays inactive while it is set up and filled; Start() activates it. Call
        // AddButtons before Start so that the items are there when it wakes.
        go->SetActive(false);
        list = go->AddComponent<VellScrollListView>();
        // Centred on the object, so in the world the frame covers x from 220 to 420 and y from 30
        // to 330.
        list->View()->SetFrame(Bounds({0, 0, 0}, {200, 300, 0}));
        list->SetScrollsHorizontally(false);
        list->SetYPadding(5);
    }
    void AddButtons(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* go = world.CreateGameObject("Button");
            go->SetActive(false); // named before it builds its first mesh
            go->AddComponent<VellButtonSpriteView>()->Sprite()->SetAtlasNames({"Scroll/Up", "Scroll/Up", "Scroll/Down"});
            go->SetActive(true);
            list->ObjectContents.push_back(go);
        }
    }
    // The two frames let the list and its buttons finish their start-up work, so none of it lands
    // in a measurement.
    void Start() {
        list->GetGameObject().SetActive(true);
        world.StepFrames(2, 1.0f / 60);
    }
};

void BM_PopulateScrollArea(benchmark::State& state) {
    Scene s;
    s.AddButtons(int(state.range(0)));
    s.Start();
    long allocations = 0;
    // A button is 40 high with 5 of padding, so 1,000 of them need at least 45,000 units. Less
    // means the buttons got no size from the atlas, and the timing would describe an empty layout.
    if (s.list->ScrollSize().y < 45.0f * float(state.range(0))) state.SkipWithError("the items have no size");
    for (auto _ : state) {
        // The counter covers the whole program, so the difference is taken tightly around the call
        // to leave out what the benchmark library allocates.
        const long before = benchalloc::Count();
        s.list->PopulateScrollArea();
        allocations += benchalloc::Count() - before;
    }
    // kAvgIterations divides the total by the number of iterations, giving allocations per
    // population.
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PopulateScrollArea)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

/// A list of 1,000 buttons left moving after a pan of three small steps; with no deceleration it
/// keeps its speed (about 2 units a frame) for longer than the benchmark runs.
std::unique_ptr<Scene> Moving() {
    auto s = std::make_unique<Scene>();
    s->AddButtons(1000);
    s->Start();
    s->list->SetDecelerationRate(0);
    // Each input change is followed by its own frame; without that, the press, moves and release
    // would reach the gesture code together and not as a pan over time.
    s->script.Press(0, {320, 180});
    s->world.Step(1.0f / 60);
    // The first move jumps 15 units from the press at 180; the three after it go 3 units each.
    for (float y : {195.0f, 198.0f, 201.0f, 204.0f}) {
        s->script.MoveTo(0, {320, y});
        s->world.Step(1.0f / 60);
    }
    s->script.Release(0);
    // The release takes effect in this frame, so the caller gets a list already running on
    // momentum.
    s->world.Step(1.0f / 60);
    return s;
}

void BM_MomentumFrameOfTheList(benchmark::State& state) {
    auto s = Moving();
    const float start = s->list->Offset().y;
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchalloc::Count();
        // Calls the list directly, without stepping the world, so input, physics and the buttons'
        // own updates stay out of the figure.
        s->list->Update();
        allocations += benchalloc::Count() - before;
    }
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    // Shows that the list really moved: a figure near 0 would mean that it had stopped and that
    // the loop timed an idle list.
    state.counters["units_a_frame"] = benchmark::Counter(double(s->list->Offset().y - start), benchmark::Counter::kAvgIterations);
}
// The count is fixed so the list cannot run out of content: 10,000 frames at about 2 units is
// 20,000, well inside the 45,000 or so that 1,000 buttons take up.
BENCHMARK(BM_MomentumFrameOfTheList)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_MomentumWorldFrameWithoutRendering(benchmark::State& state) {
    auto s = Moving();
    const float start = s->list->Offset().y;
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchalloc::Count();
        // The same motion as above, but through the whole world step, so the difference between
        // the two benchmarks is the cost of everything around the list.
        s->world.Step(1.0f / 60);
        allocations += benchalloc::Count() - before;
    }
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["units_a_frame"] = benchmark::Counter(double(s->list->Offset().y - start), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MomentumWorldFrameWithoutRendering)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_AddButtonsOneAtATime(benchmark::State& state) {
    const int n = int(state.range(0));
    auto material = std::make_shared<Material>();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh scene for each iteration, built off the clock, so the additions start from an
        // empty list. The scene's own list stays inactive and unused here; the builder sits on a
        // separate object.
        auto s = std::make_unique<Scene>();
        auto* builder = s->world.CreateGameObject("Buttons")->AddComponent<VellButtonScrollList>();
        state.ResumeTiming();
        // Laying out all items after each addition handles 1 + 2 + ... + n of them: 31,375 for 250
        // buttons and 500,500 for 1,000, about 16 times the work for 4 times the buttons.
        for (int i = 0; i < n; ++i) builder->AddButtonToScrollList("Scroll/Up", "Scroll/Down", material, nullptr, "Pressed");
        state.PauseTiming();
        // Destroyed here while the clock is paused; left to the end of the loop body, the teardown
        // would run after ResumeTiming and be counted.
        s.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_AddButtonsOneAtATime)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);

} // namespace
