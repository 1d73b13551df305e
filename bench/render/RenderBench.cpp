// CPU time of one frame of 2,000 textured quads sharing one material, through the null and the
// OpenGL (offscreen) back ends. The OpenGL case waits for the frame to finish each iteration so
// the queue cannot grow; the time the driver's own threads spend is not in the CPU column.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

constexpr int kQuads = 2000;

// The back end is moved into the render system, so a caller that wants to query it later must keep
// a raw pointer from before this call. The returned reference belongs to the world and must not
// outlive it.
RenderSystem& BuildScene(World& world, std::unique_ptr<RenderBackend> backend) {
    Screen::SetResolution(1280, 720);
    RenderSystem& rs = world.AddSystem<RenderSystem>(std::move(backend));
    GameObject* cam = world.CreateGameObject("Cam");
    cam->GetTransform().SetPosition({0, 0, -10});
    Camera* c = cam->AddComponent<Camera>();
    c->orthographic = true;
    // Half the height of the view: y runs from -25 to 25 and, at 1280 x 720, x from about -44 to
    // 44, which takes in the whole grid below.
    c->orthographicSize = 25;
    auto tex = std::make_shared<Texture2D>(64, 64, Color{1, 0.5f, 0.2f, 1});
    auto mat = Material::Create(ShaderKind::UnlitTexture, Color::White(), tex);
    auto quad = Mesh::CreateQuad();
    for (int i = 0; i < kQuads; ++i) {
        GameObject* go = world.CreateGameObject("Q");
        // 50 columns by 40 rows: quad 0 sits at (-25, -20) and quad 1999 at (24, 19).
        go->GetTransform().SetPosition({float(i % 50) - 25.0f, float(i / 50) - 20.0f, 0});
        go->AddComponent<MeshFilter>()->SetSharedMesh(quad);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    }
    return rs;
}

void BM_NullRenderer2000Quads(benchmark::State& state) {
    World world;
    RenderSystem& rs = BuildScene(world, std::make_unique<NullRenderer>());
    for (auto _ : state) rs.Render(world);
    state.counters["batches"] = rs.GetLastBatchCount();
}
BENCHMARK(BM_NullRenderer2000Quads)->Unit(benchmark::kMicrosecond);

void BM_GLRenderer2000Quads(benchmark::State& state) {
    // Set before the window opens, because SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.visible = false;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) {
        state.SkipWithError("no OpenGL context on SDL's offscreen driver");
        return;
    }
    {
        // This inner scope ends the world, and the renderer it owns, while the window is still
        // open, since the renderer's OpenGL objects need a current context to be released.
        World world;
        auto gl = std::make_unique<GLRenderer>();
        // Taken before the move below empties gl; the pointer is good for as long as the world
        // lives.
        GLRenderer* renderer = gl.get();
        if (!renderer->IsReady()) {
            state.SkipWithError("the OpenGL renderer did not start");
            return;
        }
        RenderSystem& rs = BuildScene(world, std::move(gl));
        for (auto _ : state) {
            rs.Render(world);
            // Blocks until the commands of this frame are done, so each iteration carries its own
            // frame and not a backlog from earlier ones.
            glFinish();
        }
        state.counters["draw_calls"] = renderer->GetLastDrawCalls();
    }
}
BENCHMARK(BM_GLRenderer2000Quads)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
