// The ToolkitDemo scene of content/, built through the registry and drawn offscreen with OpenGL
// under its interface camera: the quad, the nine-slice panel, the three-quarter oval and the bar
// at 0.6 each leave their pixels where they sit, and the background shows between them; the
// controls draw their captions in the bitmap font, and scripted touches flip the toggle and
// drag the slider's thumb. The button list and the radio list draw their items through their
// own cameras, clipped to their frames; a drag scrolls them, and a tap reaches a radio button.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/ContentBuilder.h"
#include "engine/app/EngineSetup.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/OffscreenWindow.h"
#include "engine/testing/WorldFixture.h"
#include "framework/FrameworkComponents.h"
#include "framework/ui/UiComponents.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellRadioButtonScrollList.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSliderSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 360;
const Color kBackground{0.1f, 0.1f, 0.15f, 1};

class ToolkitDemoSceneTest : public test::OffscreenWindow, public test::WorldFixture {
protected:
    ToolkitDemoSceneTest() : OffscreenWindow(kWidth, kHeight) {}
    void SetUp() override {
        ASSERT_TRUE(window) << "no OpenGL 3.3 context on SDL's offscreen driver: " << reason;
        Screen::SetResolution(kWidth, kHeight);
        // The scene's back key and its gesture manager listen to the input; touches hit colliders.
        script = std::make_unique<ScriptedInput>(world().AddSystem<InputSystem>(kWidth, kHeight));
        world().AddSystem<PhysicsSystem>();
        auto backend = std::make_unique<GLRenderer>();
        ASSERT_TRUE(backend->IsReady());
        gl = backend.get();
        world().AddSystem<RenderSystem>(std::move(backend));
        SceneSystem& scenes = engine::AddSceneSystem(world(), Application::ContentPath());
        Vellora::RegisterFrameworkComponents(scenes.GetRegistry());
        Vellora::RegisterUiComponents(scenes.GetRegistry());
        Json doc;
        ASSERT_TRUE(LoadContentJson(scenes.GetContentRoot() + "/scenes/ToolkitDemo.json", "content/scenes/ToolkitDemo.json", doc));
        World::BuildScope scope(world());
        ContentBuilder builder(world(), scenes.GetRegistry(), scenes.GetResources());
        ASSERT_TRUE(builder.BuildScene(doc, "content/scenes/ToolkitDemo.json"))
            << (log().Lines().empty() ? "" : log().Lines().back().text);
    }
    static bool Near(const Color& c, float r, float g, float b, float tol = 0.08f) {
        return std::abs(c.r - r) < tol && std::abs(c.g - g) < tol && std::abs(c.b - b) < tol;
    }
    // Pixels in a box (screen pixels, origin bottom left) that are not the background.
    int Marked(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!Near(frame->GetPixel(x, y), kBackground.r, kBackground.g, kBackground.b, 0.05f)) ++n;
        return n;
    }
    ::testing::AssertionResult Is(int x, int y, float r, float g, float b) {
        const Color c = frame->GetPixel(x, y);
        if (Near(c, r / 255, g / 255, b / 255)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << c.r * 255 << ", " << c.g * 255 << ", "
                                             << c.b * 255;
    }

    /// Pixels in a box whose colour is near (r, g, b) out of 255.
    int Coloured(int x0, int y0, int x1, int y1, float r, float g, float b) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Near(frame->GetPixel(x, y), r / 255, g / 255, b / 255, 0.1f)) ++n;
        return n;
    }
    void Draw() {
        Step();
        frame = gl->ReadPixels();
        ASSERT_TRUE(frame);
    }

    GLRenderer* gl = nullptr;
    std::unique_ptr<ScriptedInput> script;
    std::shared_ptr<Texture2D> frame;
};

// The caption's colour: the font's white glyphs under the text material's tint.
constexpr float kInk[3] = {25.5f, 38.25f, 102};

TEST_F(ToolkitDemoSceneTest, EveryPieceLeavesItsPixelsWhereItSits) {
    StepFrames(2);
    frame = gl->ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(log().Count(LogLevel::Error), 0) << log().Lines().front().text;
    EXPECT_EQ(log().Count(LogLevel::Warning), 0) << log().Lines().front().text;
    // The interface camera makes a unit a pixel with the origin at the bottom-left corner.
    EXPECT_TRUE(Is(60, 180, 220, 40, 40)) << "the quad at (60, 180), its picture's own 32 x 32";
    EXPECT_TRUE(Is(45, 180, 150, 20, 20)) << "and its rim";
    EXPECT_EQ(Marked(40, 160, 42, 200), 0) << "nothing left of its 32 pixels";

    // The 32-pixel panel stretched to 120 x 60 keeps its 8-pixel border.
    EXPECT_TRUE(Is(200, 180, 230, 230, 240)) << "the panel's middle";
    EXPECT_TRUE(Is(145, 180, 40, 80, 220)) << "its left border";
    EXPECT_TRUE(Is(152, 180, 230, 230, 240)) << "past the border's 8 pixels";
    EXPECT_TRUE(Is(255, 180, 40, 80, 220)) << "its right border";
    EXPECT_TRUE(Is(200, 205, 40, 80, 220)) << "its top border";

    // Three quarters of a disc, clockwise from the top: the top-left quarter is empty.
    EXPECT_TRUE(Is(75, 85, 250, 200, 40)) << "top right";
    EXPECT_TRUE(Is(75, 55, 250, 200, 40)) << "bottom right";
    EXPECT_TRUE(Is(45, 55, 250, 200, 40)) << "bottom left";
    EXPECT_EQ(Marked(38, 74, 56, 92), 0) << "top left";

    // The bar at 0.6: the fill covers the left 72 of its 120 pixels, x 140 to 212.
    EXPECT_TRUE(Is(180, 70, 60, 200, 80)) << "the fill";
    EXPECT_TRUE(Is(208, 70, 60, 200, 80)) << "just inside the fill's edge";
    EXPECT_TRUE(Is(216, 70, 110, 110, 120)) << "just past it, the background sprite";
    EXPECT_TRUE(Is(240, 70, 110, 110, 120));
    EXPECT_TRUE(Is(259, 70, 70, 70, 80)) << "the background's own border";

    // Between the pieces the screen's background shows.
    EXPECT_EQ(Marked(95, 150, 130, 210), 0);
    EXPECT_EQ(Marked(100, 30, 130, 110), 0);
    EXPECT_EQ(Marked(140, 100, 260, 140), 0);
    EXPECT_EQ(Marked(0, 0, 20, 20), 0);
}

TEST_F(ToolkitDemoSceneTest, AChangedValueMovesTheFillEdge) {
    Step();
    auto* bar = world().Find("ProgressBar")->GetComponent<Vellora::VellProgressBarView>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->ProgressBarValue(), 0.6f);
    bar->SetProgressBarValue(0.25f);
    Step();
    frame = gl->ReadPixels();
    EXPECT_TRUE(Is(165, 70, 60, 200, 80)) << "the fill now ends at x 170";
    EXPECT_TRUE(Is(180, 70, 110, 110, 120));
}

TEST_F(ToolkitDemoSceneTest, CaptionsAreDrawnInTheBitmapFontOnTheirBackgrounds) {
    StepFrames(2);
    Draw();
    EXPECT_EQ(log().Count(LogLevel::Error), 0) << log().Lines().front().text;
    // "Play" on the 140 x 40 button at (420, 300): ink in its middle, the fill around it.
    const int ink = Coloured(395, 290, 445, 310, kInk[0], kInk[1], kInk[2]);
    EXPECT_GT(ink, 80) << "the glyphs' pixels";
    EXPECT_LT(ink, 600) << "strokes, not a block";
    EXPECT_TRUE(Is(360, 300, 250, 200, 90)) << "the button's fill left of the caption";
    EXPECT_EQ(Coloured(355, 285, 385, 315, kInk[0], kInk[1], kInk[2]), 0) << "the caption is centred, not left";
    EXPECT_EQ(Coloured(350, 281, 490, 285, kInk[0], kInk[1], kInk[2]), 0) << "nor below the glyphs";
    EXPECT_GT(Coloured(545, 290, 595, 310, kInk[0], kInk[1], kInk[2]), 80) << "the label's \"Score\"";
    EXPECT_GT(Coloured(495, 90, 625, 110, kInk[0], kInk[1], kInk[2]), 60) << "the field's \"Fruit\"";
    EXPECT_TRUE(Is(420, 100, 230, 90, 140)) << "the joystick's thumb on its background";
    EXPECT_TRUE(Is(420, 125, 80, 90, 110)) << "the background around it";
}

TEST_F(ToolkitDemoSceneTest, AScriptedTapFlipsTheTogglesFrame) {
    StepFrames(2);
    Draw();
    EXPECT_TRUE(Is(380, 220, 200, 60, 60)) << "off";
    script->Press(0, {380, 220});
    Step();
    script->Release(0);
    Step();
    Draw();
    EXPECT_TRUE(Is(380, 220, 70, 210, 90)) << "on";
    auto* toggle = world().Find("AdsToggle")->GetComponent<Vellora::VellToggleSpriteButton>();
    EXPECT_TRUE(toggle->IsToggled());
}

TEST_F(ToolkitDemoSceneTest, ADragMovesTheSlidersThumb) {
    StepFrames(2);
    Draw();
    EXPECT_TRUE(Is(520, 220, 240, 240, 250)) << "the thumb in the middle";
    EXPECT_TRUE(Is(580, 220, 110, 110, 120)) << "the empty track on the right";
    script->Press(0, {520, 220});
    Step();
    script->MoveTo(0, {580, 220});
    Step();
    script->Release(0);
    Draw();
    auto* slider = world().Find("VolumeSlider")->GetComponent<Vellora::VellSliderSpriteView>();
    EXPECT_NEAR(slider->SliderValue(), 0.8f, 1e-4f);
    EXPECT_TRUE(Is(580, 220, 240, 240, 250)) << "the thumb followed the finger";
    EXPECT_TRUE(Is(520, 220, 60, 140, 240)) << "the fill now reaches past the middle";
    EXPECT_TRUE(Is(600, 220, 110, 110, 120)) << "and the track beyond the thumb is empty";
}

// The lists' colours: the button list's fill, the radio labels' fill, the toggle off and on.
constexpr float kListButton[3] = {40, 170, 170};
constexpr float kRadioLabel[3] = {190, 160, 230};

// The button list's frame spans x 10 to 130 and y 220 to 350; its 100 x 30 buttons, 5 apart,
// start 5 below the top. The radio list's frame spans x 140 to 300 at the same height.
TEST_F(ToolkitDemoSceneTest, ListItemsBeyondTheirFramesLeaveNoPixels) {
    StepFrames(2);
    Draw();
    EXPECT_EQ(log().Count(LogLevel::Warning), 0) << log().Lines().front().text;
    EXPECT_GT(Coloured(24, 300, 116, 340, kListButton[0], kListButton[1], kListButton[2]), 1000) << "the first buttons";
    EXPECT_GT(Coloured(24, 221, 116, 236, kListButton[0], kListButton[1], kListButton[2]), 500)
        << "the fourth, cut at the frame's bottom";
    EXPECT_EQ(Coloured(0, 150, 140, 219, kListButton[0], kListButton[1], kListButton[2]), 0) << "nothing of it or the rest below";
    EXPECT_GT(Coloured(166, 300, 294, 340, kRadioLabel[0], kRadioLabel[1], kRadioLabel[2]), 1000) << "the first radio labels";
    // The fifth spans y 200 to 226, the sixth 170 to 196 (the panel below has edges of its own).
    EXPECT_EQ(Coloured(140, 211, 300, 219, kRadioLabel[0], kRadioLabel[1], kRadioLabel[2]), 0) << "the fifth is cut";
    EXPECT_EQ(Coloured(262, 150, 300, 219, kRadioLabel[0], kRadioLabel[1], kRadioLabel[2]), 0) << "and the sixth";
    EXPECT_TRUE(Is(152, 333, 200, 60, 60)) << "the first radio button's toggle, off";
    EXPECT_GT(Coloured(170, 325, 230, 340, kInk[0], kInk[1], kInk[2]), 40) << "its label's text";
}

TEST_F(ToolkitDemoSceneTest, ADragScrollsTheListAndContentPulledPastTheTopSpringsBack) {
    StepFrames(2);
    Draw();
    // Gaps between the buttons at y 310 to 315, 275 to 280 and 240 to 245.
    EXPECT_EQ(Marked(28, 312, 28, 312), 0);
    EXPECT_EQ(Marked(28, 317, 28, 317), 1);
    script->Press(0, {28, 290});
    Step();
    for (float y = 305; y <= 345; y += 10) {
        script->MoveTo(0, {28, y});
        Step();
    }
    Draw();
    EXPECT_EQ(Marked(28, 317, 28, 317), 0) << "40 up, a gap is at y 315 to 320";
    EXPECT_EQ(Marked(28, 312, 28, 312), 1);
    script->Release(0);
    StepFrames(60);

    // Back at the top, then pulled down past it: the pull is damped, and it springs back.
    auto* list = world().Find("ButtonList")->GetComponentInChildren<Vellora::VellScrollListView>();
    ASSERT_TRUE(list);
    list->ScrollToTop();
    Draw();
    EXPECT_EQ(Marked(28, 335, 28, 335), 1) << "the first button";
    script->Press(0, {28, 300});
    Step();
    for (float y = 285; y >= 245; y -= 10) {
        script->MoveTo(0, {28, y});
        Step();
    }
    Draw();
    EXPECT_EQ(Marked(28, 335, 28, 335), 0) << "pulled below the top";
    EXPECT_GT(Marked(28, 300, 28, 312), 0) << "the first button moved down, less than the finger";
    EXPECT_LT(list->Offset().y, list->MinOffset().y - 20);
    EXPECT_GT(list->Offset().y, list->MinOffset().y - 40);
    script->Release(0);
    StepFrames(30, 0.1f);
    Draw();
    EXPECT_NEAR(list->Offset().y, list->MinOffset().y, 0.5f);
    EXPECT_EQ(Marked(28, 335, 28, 335), 1) << "back at the top";
    EXPECT_EQ(Marked(28, 346, 28, 346), 0) << "with its padding above";
}

TEST_F(ToolkitDemoSceneTest, ATapOnARadioButtonRecordsActiveUnderItsId) {
    StepFrames(2);
    auto* radios = world().Find("RadioList")->GetComponent<Vellora::VellRadioButtonScrollList>();
    ASSERT_TRUE(radios);
    EXPECT_EQ(radios->ButtonCount(), 6);
    script->Press(0, {152, 303});
    Step();
    script->Release(0);
    Draw();
    const Vellora::ToggleButtonState* state = radios->ButtonStates().Find(1);
    ASSERT_TRUE(state) << "the second button reported";
    EXPECT_EQ(*state, Vellora::ToggleButtonState::Active);
    EXPECT_EQ(radios->ButtonStates().size(), 1u);
    EXPECT_TRUE(Is(152, 303, 70, 210, 90)) << "its toggle shows on";
    EXPECT_TRUE(Is(152, 333, 200, 60, 60)) << "the first stays off";
}

} // namespace
