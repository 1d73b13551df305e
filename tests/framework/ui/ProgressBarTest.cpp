// The progress bar: its value, its two children, the clamp that reveals the fill, the frame that
// follows the background, and a bar made from a template having its frame at once.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/app/EngineSetup.h"
#include "engine/scene/SceneSystem.h"
#include "framework/ui/UiComponents.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

// Apart from the template test, each test gets its bar from Bar, writes a property and reads the
// result at once: no test here steps the clock, so values, frame and fill mesh have to be up to
// date when the setter returns. Fill looks the mesh up on the foreground child at each call, which
// is why tests ask for it again after a change.
class ProgressBarTest : public UiFixture {
protected:
    /// A bar on layer 8 whose children show the 100 x 40 picture at its own size.
    VellProgressBarView* Bar() {
        GameObject* go = Make("Bar");
        // The layer is set before the component is added, because the bar makes its children
        // itself and they are expected to carry layer 8 as well.
        go->SetLayer(8);
        // Inactive until both sprites have their atlas names, so the bar wakes with its pictures
        // in place. The children can already be reached in this state.
        go->SetActive(false);
        auto* bar = go->AddComponent<VellProgressBarView>();
        bar->BarBackgroundSprite()->Sprite()->SetAtlasNames({"UI/Wide"});
        bar->BarForegroundSprite()->Sprite()->SetAtlasNames({"UI/Wide"});
        go->SetActive(true);
        return bar;
    }
    static std::shared_ptr<Mesh> Fill(VellProgressBarView* bar) { return MeshOn(&bar->BarForegroundSprite()->GetGameObject()); }
};

TEST_F(ProgressBarTest, TheValueIsClampedAndOnlyAChangeCounts) {
    VellProgressBarView* bar = Bar();
    int changed = 0;
    bar->valueChanged = [&](VellProgressBarView&) { ++changed; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float write, stored;
        int changes;
    };
    // The cases share one bar and run in order, each starting from the value the last one left.
    // 0.5000001f is a different float from 0.5f, yet it neither replaces the stored value nor
    // counts, so the comparison has a tolerance. NaN leaves 0.5 in place, while infinity is
    // clamped to 1 like any large number.
    for (const Case& c : {Case{1.5f, 1, 1}, {-0.2f, 0, 1}, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}, {0.5000001f, 0.5f, 0},
                          {nan, 0.5f, 0}, {std::numeric_limits<float>::infinity(), 1, 1}}) {
        changed = 0;
        bar->SetProgressBarValue(c.write);
        EXPECT_EQ(bar->ProgressBarValue(), c.stored) << c.write;
        EXPECT_EQ(changed, c.changes) << c.write;
    }
    EXPECT_EQ(log().CountContaining("WARNING: (Bar) VellProgressBarView value is not a number and is ignored"), 1);
}

TEST_F(ProgressBarTest, ANewBarMakesItsTwoChildren) {
    VellProgressBarView* bar = Bar();
    Transform& t = bar->GetTransform();
    ASSERT_EQ(t.GetChildCount(), 2);
    Transform* back = t.Find("BarBackgroundSprite");
    Transform* front = t.Find("BarForegroundSprite");
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->GetLocalPosition(), Vector3(0, 0, 0));
    // The half unit on z keeps the fill and the background out of the same plane.
    EXPECT_EQ(front->GetLocalPosition(), Vector3(0, 0, -0.5f));
    for (Transform* c : {back, front}) {
        GameObject& go = c->GetGameObject();
        EXPECT_NE(go.GetComponent<VellSpriteView>(), nullptr);
        // One generator per child matters because the modifier check below takes a single one from
        // the foreground; a second could draw the fill without the clamp.
        EXPECT_EQ(go.GetComponents<VellSpriteMeshGenerator>().size(), 1u);
        EXPECT_NE(go.GetComponent<VellNineSliceSpriteMeshGenerator>(), nullptr);
        EXPECT_EQ(go.GetLayer(), 8) << "drawn by whichever camera draws the bar";
    }
    const auto& modifiers = front->GetGameObject().GetComponent<VellSpriteMeshGenerator>()->MeshModifiers();
    ASSERT_EQ(modifiers.size(), 1u);
    EXPECT_EQ(modifiers[0].Get(), bar->ProgressClampModifier());
    EXPECT_EQ(bar->View()->Frame().size(), Vector3(100, 40, 0)) << "the frame follows the background";
}

TEST_F(ProgressBarTest, TheClampKeepsTheValuesShareOfTheFrameFromTheLeft) {
    VellProgressBarView* bar = Bar();
    ASSERT_TRUE(Fill(bar));
    // A bar at 0 still has a fill mesh, one of zero width, so callers need not handle a missing
    // mesh.
    EXPECT_EQ(Fill(bar)->GetBounds().size().x, 0.0f) << "value 0: nothing shows";
    EXPECT_EQ(Fill(bar)->GetBounds().min().x, -50.0f) << "at the frame's left edge";
    bar->SetProgressBarValue(0.6f);
    auto fill = Fill(bar);
    // The frame runs from -50 to 50, so 60 % of its 100 units ends at -50 + 60 = 10.
    EXPECT_NEAR(fill->GetBounds().max().x, 10.0f, 1e-4f);
    // A fill squeezed to 60 % would still show the picture's full right edge here. Cutting the
    // texture coordinate along with the width is what makes it a reveal.
    EXPECT_NEAR(fill->GetUV()[2].x, 0.3f, 1e-5f) << "the right edge shows 60 % of the picture, unstretched";
    bar->SetProgressBarValue(1);
    EXPECT_EQ(Fill(bar)->GetBounds().size().x, 100.0f);
    EXPECT_EQ(bar->ProgressClampModifier()->Frame().min(), Vector3(-50, -20, 0));
}

TEST_F(ProgressBarTest, TheFrameFollowsTheBackgroundWithOffsetAndPaddingUnlessToldNot) {
    VellProgressBarView* bar = Bar();
    int laidOut = 0;
    bar->didLayout = [&](VellProgressBarView&) { ++laidOut; };
    bar->SetViewAreaOffset({5, 0, 0});
    bar->SetViewAreaPadding({10, 4, 0});
    bar->BarBackgroundSprite()->Sprite()->SetAnchorPoint(VellAnchorPoint::BottomLeft); // a new background mesh
    // Anchored at its bottom left, the 100 x 40 mesh spans (0, 0) to (100, 40) with its centre at
    // (50, 20); the offset of 5 moves the centre to 55.
    EXPECT_EQ(bar->View()->Frame().center, Vector3(55, 20, 0));
    // Padding is added once to each dimension, not once per side: 100 + 10 and 40 + 4.
    EXPECT_EQ(bar->View()->Frame().size(), Vector3(110, 44, 0));
    EXPECT_GE(laidOut, 1);

    bar->SetCopyViewArea(false);
    bar->View()->SetFrame(Box(0, 0, 200, 40));
    // A display update is a chance for the bar to copy the background again, so the frame is
    // checked after one.
    bar->UpdateDisplay();
    EXPECT_EQ(bar->View()->Frame().size().x, 200.0f) << "the frame set from outside stays";
    bar->SetProgressBarValue(0.5f);
    // The 200 wide frame starts at -100, and half of it ends at 0. With the old 110 wide frame the
    // clamp would end elsewhere.
    EXPECT_EQ(bar->ProgressClampModifier()->Frame().max().x, 0.0f) << "and the clamp uses it";
    bar->SetEnabled(false);
    // Cleared after the switch-off, so that just the explicit layout below can count.
    laidOut = 0;
    bar->View()->Layout();
    EXPECT_EQ(laidOut, 0) << "a disabled bar hears no layout";
}

TEST_F(ProgressBarTest, ABarFromATemplateHasItsFrameRightAfterInstantiation) {
    test::TempFolder content;
    std::filesystem::create_directories(std::filesystem::path(content.Path()) / "templates");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded. The template is uneven on purpose of the checks below: a value of 2 is
    // out of range, the two pictures differ in size, and one child lists a MeshRenderer while the
    // other does not.
    std::ofstream(std::filesystem::path(content.Path()) / "templates" / "bar.json") << R"({
        "name": "LoadingBar", "components": [{"type": "VellProgressBarView", "progressBarValue": 2}],
        "children": [
            {"name": "BarBackgroundSprite", "components": [
                {"type": "VellSpriteView"}, {"type": "VellSprite", "atlasNames": ["UI/Wide"]},
                {"type": "VellNineSliceSpriteMeshGenerator", "left": 4, "right": 4}, {"type": "MeshRenderer"}]},
            {"name": "BarForegroundSprite", "components": [
                {"type": "VellSpriteView"}, {"type": "VellSprite", "atlasNames": ["UI/Square"]},
                {"type": "VellNineSliceSpriteMeshGenerator"}]}]})";
    SceneSystem& scenes = engine::AddSceneSystem(world(), content.Path());
    // The component types have to be registered before the template that names them is loaded.
    RegisterUiComponents(scenes.GetRegistry());
    TemplateRef t = scenes.LoadTemplate("templates/bar");
    ASSERT_TRUE(t);
    GameObject* copy = scenes.Instantiate(*t);
    // On failure the last log line is shown; the test for an empty log keeps back() from being
    // called on nothing.
    ASSERT_TRUE(copy) << (log().Lines().empty() ? "" : log().Lines().back().text);
    auto* bar = copy->GetComponent<VellProgressBarView>();
    EXPECT_EQ(bar->View()->Frame().size(), Vector3(100, 40, 0)) << "a loading screen divides by it";
    EXPECT_EQ(bar->ProgressBarValue(), 1.0f) << "a value from a file is kept in range";
    // The foreground shows the 32 wide square, so a full fill is 32 and is not stretched to the
    // 100 wide frame.
    EXPECT_EQ(Fill(bar)->GetBounds().size().x, 32.0f) << "the whole fill at 1";
    for (const char* child : {"BarBackgroundSprite", "BarForegroundSprite"}) {
        GameObject& go = copy->GetTransform().Find(child)->GetGameObject();
        EXPECT_EQ(go.GetComponents<MeshRenderer>().size(), 1u) << child << ": a listed companion is not doubled";
        EXPECT_EQ(go.GetComponents<MeshFilter>().size(), 1u) << child;
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
