// The KitDemo scene of content/, built through the registry and drawn offscreen with OpenGL:
// the sprite, the sprite text, the canvas text and the buttons each leave pixels where they sit.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/app/Window.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitRegistration.h"
#include "engine/kit/KitToggleButton.h"
#include "engine/kit/PackedSprite.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/ContentBuilder.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/OffscreenWindow.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;
// Marked measures against this colour, so it has to equal what the scene is cleared to; otherwise
// the empty patches would count as drawn.
const Color kBackground{0.1f, 0.1f, 0.15f, 1};

// The window comes first among the bases, so it exists before the world is built and is destroyed
// after it. The tests step the scene, read the picture back into frame and look at single pixels
// or count them with Marked.
class KitDemoSceneTest : public test::OffscreenWindow, public test::WorldFixture {
protected:
    KitDemoSceneTest() : OffscreenWindow(kWidth, kHeight) {}
    void SetUp() override {
        ASSERT_TRUE(window) << "no OpenGL 3.3 context on SDL's offscreen driver: " << reason;
        Screen::SetResolution(kWidth, kHeight);
        input = &world().AddSystem<InputSystem>(kWidth, kHeight);
        auto backend = std::make_unique<GLRenderer>();
        ASSERT_TRUE(backend->IsReady());
        // Taken before the renderer is moved into the RenderSystem; the tests need it to read the
        // pixels back.
        gl = backend.get();
        world().AddSystem<RenderSystem>(std::move(backend));
        SceneSystem& scenes = AddSceneSystem(world(), Application::ContentPath());
        Json doc;
        ASSERT_TRUE(LoadContentJson(scenes.GetContentRoot() + "/scenes/KitDemo.json", "content/scenes/KitDemo.json", doc));
        // Stays open until SetUp returns, and so covers the whole build of the scene.
        World::BuildScope scope(world());
        ContentBuilder builder(world(), scenes.GetRegistry(), scenes.GetResources());
        ASSERT_TRUE(builder.BuildScene(doc, "content/scenes/KitDemo.json")) << (log().Lines().empty() ? "" : log().Lines().back().text);
    }
    // Pixels in a box (screen pixels, origin bottom left) that are not the background.
    int Marked(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Color c = frame->GetPixel(x, y);
                // The differences of the three channels are added up. Rounding to 8 bits shifts a
                // channel by about 0.002, far below the limit of 0.1, so the plain background is
                // not counted.
                if (std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b) > 0.1f) ++n;
            }
        return n;
    }

    InputSystem* input = nullptr;
    GLRenderer* gl = nullptr;
    std::shared_ptr<Texture2D> frame;
};

TEST_F(KitDemoSceneTest, EveryPieceLeavesPixelsWhereItSits) {
    StepFrames(2);
    frame = gl->ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(log().Count(LogLevel::Error), 0) << log().Lines().front().text;
    // The kit camera puts world (0, 0) at the screen's centre (160, 120), a unit a pixel.
    const Color apple = frame->GetPixel(60, 170);
    // World (-100, 50) is the pixel (160 - 100, 120 + 50) = (60, 170).
    EXPECT_GT(apple.r, 0.8f) << "the apple sprite at (-100, 50)";
    EXPECT_LT(apple.b, 0.3f);
    // World (40, 80) is the pixel (200, 200), the middle of this box. Text is judged by a count,
    // since a single pixel might fall between the letters.
    EXPECT_GT(Marked(140, 190, 260, 210), 150) << "the title text at (40, 80)";
    const Color toggle = frame->GetPixel(60, 70);
    EXPECT_GT(toggle.g, 0.6f) << "the toggle at (-100, -50), on";
    EXPECT_LT(toggle.r, 0.3f);
    EXPECT_GT(Marked(200, 10, 310, 40), 80) << "the canvas text in the bottom-right corner";
    const Color ok = frame->GetPixel(180, 70);
    EXPECT_GT(ok.b, 0.8f) << "the canvas button right of centre";
    EXPECT_GT(Marked(205, 70, 235, 90), 20) << "the button's caption";
    // Between the pieces the background shows.
    EXPECT_EQ(Marked(0, 110, 20, 130), 0);
    EXPECT_EQ(Marked(100, 130, 130, 150), 0);
}

TEST_F(KitDemoSceneTest, TappingTheToggleTurnsItOff) {
    Step();
    ScriptedInput script(*input);
    // The same pixel in which the other test finds the green toggle; touches and pixels both count
    // from the bottom left.
    script.Tap(1, {60, 70});
    // The tap is spread over two frames, a press and then a release.
    StepFrames(2);
    auto* toggle = world().Find("SoundToggle")->GetComponent<KitToggleButton>();
    EXPECT_EQ(toggle->GetStateName(), "Off");
    // The state has to reach the sprite as well, and the pixel below shows that it is also drawn.
    EXPECT_EQ(world().Find("SoundToggle")->GetComponent<PackedSprite>()->GetCurrentFrame(), "Button_Off");
    frame = gl->ReadPixels();
    const Color c = frame->GetPixel(60, 70);
    // 120 / 255 is about 0.47, so red and green may lie between 0.42 and 0.52. The toggle when on,
    // with green above 0.6 and red below 0.3, fails both.
    EXPECT_NEAR(c.r, 120.0f / 255, 0.05f);
    EXPECT_NEAR(c.g, 120.0f / 255, 0.05f);
}

} // namespace
