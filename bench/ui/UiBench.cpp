// The toolkit's hot paths: clamping a mesh of many quads to half its width (at two sizes, to show
// the work grows with the mesh and not with its square), one progress-bar value change (the clamp
// and the rebuilt fill), and one nine-slice build from its atlas item.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellMeshGenerator.h"
#include "framework/ui/VellMeshModifier.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteView.h"

using namespace engine;
using namespace Vellora;

namespace {

/// A row of `quads` separate 10 x 10 quads, x from 0 to 10 x quads.
std::shared_ptr<Mesh> Row(int quads) {
    std::vector<Vector3> v(std::size_t(quads) * 4), n(v.size());
    std::vector<Vector2> uv(v.size());
    std::vector<int> t(std::size_t(quads) * 6);
    for (int i = 0; i < quads; ++i)
        VellMeshGenerator::InsertRect(v, n, uv, t, i * 4, i * 6, Bounds({i * 10.0f + 5, 5, 0}, {10, 10, 0}),
                                      Rect(0, 0, 1, 1));
    return VellMeshGenerator::MakeMesh(std::move(v), std::move(t), std::move(uv), std::move(n));
}

void BM_ClampQuadsToHalfTheirWidth(benchmark::State& state) {
    const int quads = int(state.range(0));
    auto mesh = Row(quads);
    const std::vector<Vector3> vertices = mesh->GetVertices();
    const std::vector<Vector2> uvs = mesh->GetUV();
    const float width = quads * 10.0f;
    const Bounds half({width / 4, 5, 0}, {width / 2, 20, 0});
    for (auto _ : state) {
        state.PauseTiming();
        mesh->SetVertices(vertices);
        mesh->SetUV(uvs);
        state.ResumeTiming();
        VellMeshModifier::ClampMesh(mesh.get(), half);
    }
    state.counters["vertices"] = double(vertices.size());
    state.SetComplexityN(quads);
}
BENCHMARK(BM_ClampQuadsToHalfTheirWidth)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

std::shared_ptr<TextAsset> Atlas() {
    auto t = std::make_shared<TextAsset>();
    t->name = "Bench";
    t->text = R"({"textures": [{"assetName": "Back", "w": 32, "h": 16, "l": 0, "r": 0.5, "t": 1, "b": 0.75},
                               {"assetName": "Fill", "w": 32, "h": 16, "l": 0.5, "r": 1, "t": 1, "b": 0.75}]})";
    return t;
}

void BM_ProgressBarValueChange(benchmark::State& state) {
    World world;
    world.CreateGameObject("Atlas")->AddComponent<VellAtlasManager>()->SetAtlasData({Atlas()});
    GameObject* go = world.CreateGameObject("Bar");
    go->SetActive(false);
    auto* bar = go->AddComponent<VellProgressBarView>();
    for (auto [sprite, name] : {std::pair{bar->BarBackgroundSprite(), "Bench/Back"}, {bar->BarForegroundSprite(), "Bench/Fill"}}) {
        sprite->Sprite()->SetAtlasNames({name});
        auto* nine = dynamic_cast<VellNineSliceSpriteMeshGenerator*>(sprite->MeshGenerator());
        nine->SetCopyAtlasSize(false);
        nine->SetFrame(Bounds({0, 0, 0}, {200, 20, 0}));
        nine->SetLeft(4);
        nine->SetRight(4);
    }
    go->SetActive(true);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        bar->SetProgressBarValue(high ? 0.7f : 0.3f);
    }
}
BENCHMARK(BM_ProgressBarValueChange)->Unit(benchmark::kMicrosecond);

void BM_NineSliceGenerateMesh(benchmark::State& state) {
    World world;
    world.CreateGameObject("Atlas")->AddComponent<VellAtlasManager>()->SetAtlasData({Atlas()});
    GameObject* go = world.CreateGameObject("Panel");
    go->AddComponent<VellSprite>()->SetAtlasNames({"Bench/Back"});
    auto* nine = go->AddComponent<VellNineSliceSpriteMeshGenerator>();
    nine->SetTop(4);
    nine->SetBottom(4);
    nine->SetLeft(4);
    nine->SetRight(4);
    for (auto _ : state) nine->GenerateMesh();
}
BENCHMARK(BM_NineSliceGenerateMesh)->Unit(benchmark::kMicrosecond);

} // namespace
