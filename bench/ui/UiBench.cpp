// The toolkit's hot paths: clamping a mesh of many quads to half its width (at two sizes, to show
// the work grows with the mesh and not with its square), one progress-bar value change (the clamp
// and the rebuilt fill), one nine-slice build from its atlas item, and the bitmap font: laying out
// and meshing a multiline text of 1,000 and 4,000 glyphs with a font of 2,000 kerning pairs, and
// parsing that font.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Resources.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellFontData.h"
#include "framework/ui/VellFontManager.h"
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

/// Printable ASCII, 8 x 12 glyphs advancing 10 on a 256 x 128 texture, and 2,000 kerning pairs
/// among the lower-case letters (every pair of them, then repeats, which the first one shadows).
std::shared_ptr<TextAsset> KernedFont() {
    auto t = std::make_shared<TextAsset>();
    t->name = "Kerned";
    std::string& s = t->text;
    s = "info face=\"Kerned\" size=12\ncommon lineHeight=16 base=12 scaleW=256 scaleH=128 pages=1\n";
    for (int c = 32; c < 127; ++c) {
        const int i = c - 32;
        const std::string letter = c == ' ' ? "space" : c == '"' ? "\"" : std::string(1, char(c));
        s += "char id=" + std::to_string(c) + " x=" + std::to_string(i % 25 * 10) + " y=" + std::to_string(i / 25 * 14) +
             " width=8 height=12 xoffset=0 yoffset=2 xadvance=" + std::string(c == ' ' ? "5" : "10") +
             " page=0 chnl=15 letter=\"" + letter + "\"\n";
    }
    s += "kernings count=2000\n";
    for (int k = 0; k < 2000; ++k) {
        const int first = 'a' + k % 26, second = 'a' + k / 26 % 26;
        s += "kerning first=" + std::to_string(first) + " second=" + std::to_string(second) + " amount=" +
             std::to_string(-(k % 3)) + "\n";
    }
    return t;
}

/// Words of one to nine letters, `glyphs` letters in all, with a line feed every twelve words.
std::string Prose(int glyphs) {
    std::string text;
    for (int n = 0, word = 0; n < glyphs; ++word) {
        const int length = std::min(1 + word * 7 % 9, glyphs - n);
        for (int i = 0; i < length; ++i) text += char('a' + (n + i * 5) % 26);
        n += length;
        if (n < glyphs) text += word % 12 == 11 ? '\n' : ' ';
    }
    return text;
}

void BM_BitmapFontTextUpdateMesh(benchmark::State& state) {
    World world;
    const std::shared_ptr<TextAsset> font = KernedFont();
    world.CreateGameObject("Fonts")->AddComponent<VellFontManager>()->SetFontList({font});
    GameObject* go = world.CreateGameObject("Text");
    go->SetActive(false);
    auto* text = go->AddComponent<VellBitmapFontText>();
    text->SetFontAsset(font);
    text->SetFrame(Bounds({0, 0, 0}, {400, 0, 0})); // 400 wide, as many lines as it takes
    text->SetText(Prose(int(state.range(0))));
    go->SetActive(true);
    for (auto _ : state) text->UpdateMesh();
    state.counters["quads"] = double(go->GetComponent<MeshFilter>()->GetSharedMesh()->GetVertexCount() / 4);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BitmapFontTextUpdateMesh)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_ParseKernedFont(benchmark::State& state) {
    const std::shared_ptr<TextAsset> font = KernedFont();
    for (auto _ : state) {
        VellFontData data(font.get());
        benchmark::DoNotOptimize(data.KerningAmount('a', 'b'));
    }
}
BENCHMARK(BM_ParseKernedFont)->Unit(benchmark::kMicrosecond);

} // namespace
