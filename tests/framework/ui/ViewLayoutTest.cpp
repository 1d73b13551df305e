// Views and layouts: the order of a layout pass, the frame's tolerance, the scale, both layouts
// with their targets, the screen rectangle, and finding or adding a collaborator.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellPositionLayout.h"
#include "framework/ui/VellSizeLayout.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

/// A layout that only says it ran.
class NoteLayout : public VellLayout {
public:
    // Borrowed from the fixture and dereferenced unchecked in Layout, so it must be set before the
    // first pass; Watch does so right after adding the component.
    std::vector<std::string>* journal = nullptr;
    void Layout() override { journal->push_back(GetName() + " layout"); }
};

// Tests that need only a world: each builds its own small tree of objects, runs a pass by calling
// Layout on a view, and compares exact positions or the order of entries in the journal.
class ViewLayoutTest : public test::WorldFixture {
protected:
    // Leaving out the base gives the view a base frame of zero size, which counts as having no
    // base, so its frame contributes no ratio to the scale. Box takes a centre and full sizes, so
    // Box(0, 0, 200, 100) reaches from -100 to 100 on x.
    VellView* ViewOn(GameObject* go, const Bounds& frame, const Bounds& base = Bounds()) {
        auto* v = go->AddComponent<VellView>();
        v->SetFrame(frame);
        v->SetBaseFrame(base);
        return v;
    }
    // Parents the object before a test places it, so the local positions and scales set afterwards
    // are in the parent's units.
    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = Make(name);
        go->GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }
    /// Gives the view a journal line for its own layout and for its end of pass.
    void Watch(VellView* v) {
        auto* l = v->GetGameObject().AddComponent<NoteLayout>();
        l->journal = &journal;
        // The view runs the layouts in this list, so adding the component to the object is not
        // enough by itself.
        v->SetLayoutComponents({Ref<VellLayout>(l)});
        v->viewDidLayout = [this](VellView& s) { journal.push_back(s.GetName() + " did layout"); };
    }
    std::vector<std::string> journal;
};

// The layouts run on the way down the tree, so a child's layout can rely on its parent's being
// done; the end-of-pass callbacks run on the way back up, when everything beneath a view is
// settled.
TEST_F(ViewLayoutTest, APassRunsOwnLayoutsFirstAndReportsInnermostFirst) {
    GameObject* outer = Make("Outer");
    GameObject* middle = Child(outer, "Middle");
    GameObject* plain = Child(outer, "Plain"); // no view: it and what is under it are skipped
    GameObject* hidden = Child(plain, "Hidden");
    GameObject* inner = Child(middle, "Inner");
    // Hidden is watched as well, so its absence from the journal shows that the pass never reached
    // it.
    for (GameObject* go : {outer, middle, inner, hidden}) Watch(ViewOn(go, Box(0, 0, 1, 1)));
    // Only the outermost view is asked; the others are reached by the pass itself.
    outer->GetComponent<VellView>()->Layout();
    EXPECT_EQ(journal, (std::vector<std::string>{"Outer layout", "Middle layout", "Inner layout", "Inner did layout",
                                                 "Middle did layout", "Outer did layout"}));
    // The comparison below is against the whole journal, so the entries of the first pass have to
    // go.
    journal.clear();
    GameObject* bareGo = Make("Bare");
    auto* bare = ViewOn(bareGo, Box(0, 0, 1, 1));
    Watch(ViewOn(Child(bareGo, "Kid"), Box(0, 0, 1, 1)));
    bare->Layout(); // no layout list: its children are still laid out
    EXPECT_EQ(journal, (std::vector<std::string>{"Kid layout", "Kid did layout"}));
}

TEST_F(ViewLayoutTest, FrameChangesOnlyBeyondTheTolerance) {
    auto* v = ViewOn(Make(), Box(10, 10, 20, 20));
    int raised = 0;
    Bounds seen;
    // Attached after ViewOn has set the first frame, so the count starts with the changes made
    // below.
    v->FrameChanged = [&](const Bounds& b) {
        ++raised;
        seen = b;
    };
    Bounds near = Box(10, 10, 20, 20);
    // Near 10 a float's steps are about 1e-6, so adding 5e-6 really does change the stored value;
    // the event stays quiet because of the tolerance, not because of rounding.
    near.center.x += 5e-6f;
    near.extents.y += 5e-6f;
    v->SetFrame(near);
    EXPECT_EQ(raised, 0);
    v->SetFrame(Box(10, 10, 20, 22));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen.extents.y, 11.0f);
    v->SetBaseFrame(Box(0, 0, 5, 5));
    EXPECT_EQ(raised, 1) << "the base frame raises nothing";
}

TEST_F(ViewLayoutTest, ScaleIsFrameOverBaseTimesWorldScaleAndOneWithoutABase) {
    GameObject* parent = Make("Parent");
    parent->GetTransform().SetLocalScale({2, 3, 4});
    GameObject* go = Child(parent, "View");
    // On z the frame equals its base, so 7 / 7 x 4 leaves the parent's scale of 4. On y the base
    // is zero, and the result is a plain 1 instead of a division by zero or the parent's 3.
    auto* v = ViewOn(go, Bounds({0, 0, 0}, {50, 10, 7}), Bounds({0, 0, 0}, {100, 0, 7}));
    EXPECT_EQ(v->Scale(), Vector3(1.0f, 1.0f, 4.0f)) << "x: 0.5 x 2; y: no base size, the world scale unused";
}

// The padding is scaled by the view's own scale: the edge goes to -100 + 4 x 2 = -92, and the
// centre sits 10 x 2 = 20 to the right of it, at -72. The y of 5 stays, since the layout works on
// x alone until told otherwise.
TEST_F(ViewLayoutTest, PositionLayoutToTheParentsLeftEdgeWithPadding) {
    GameObject* parent = Make("Parent");
    ViewOn(parent, Box(0, 0, 200, 100)); // x -100..100
    GameObject* go = Child(parent, "Button");
    go->GetTransform().SetLocalPosition({30, 5, 0});
    go->GetTransform().SetLocalScale({2, 1, 1});
    auto* v = ViewOn(go, Box(0, 0, 20, 10));
    auto* l = go->AddComponent<VellPositionLayout>();
    l->SetViewPoint(VellLayoutPoint::Min);
    l->SetTargetPoint(VellLayoutPoint::Min);
    l->SetPadding(4);
    v->SetLayoutComponents({Ref<VellLayout>(l)});
    v->Layout();
    // Its left edge in parent units (-10 x 2 + x) lands on -100 + 4 x 2.
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(-72, 5, 0));
    // The second half starts from the x of -72 left by the first pass, so the numbers below depend
    // on this order.
    l->SetViewAxis(VellAxis::x | VellAxis::y);
    l->SetLayoutFrame(true);
    l->SetViewPoint(VellLayoutPoint::Max);
    l->SetTargetPoint(VellLayoutPoint::Max);
    v->Layout();
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(-72, 5, 0)) << "a frame layout leaves the object alone";
    // The right edge in parent units, 10 x 2 - 72 on x and 5 + 5 on y, goes to the parent's plus the padding.
    EXPECT_EQ(v->Frame().center, Vector3(100 + 52 + 8, 50 - 10 + 4, 0));
}

TEST_F(ViewLayoutTest, PositionLayoutToAnotherTargetGoesThroughItsTransform) {
    GameObject* other = Make("Other");
    other->GetTransform().SetLocalPosition({100, 0, 0});
    other->GetTransform().SetLocalScale({3, 1, 1});
    // The target's frame is scaled and then shifted by its transform: 10 x 3 + 100 = 130. With
    // neither point set, the layout matches centre to centre, and the label's own centre is at 0.
    auto* target = ViewOn(other, Box(10, 0, 20, 20)); // centre x 10 -> 130 in the common parent's units
    GameObject* go = Make("Label");
    auto* v = ViewOn(go, Box(0, 0, 10, 10));
    auto* l = go->AddComponent<VellPositionLayout>();
    l->SetTarget(target);
    v->SetLayoutComponents({Ref<VellLayout>(l)});
    v->Layout();
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(130, 0, 0));
}

TEST_F(ViewLayoutTest, PositionLayoutWithOneScalePointWarnsAndMovesNothing) {
    GameObject* parent = Make("Parent");
    // A frame of 200 over a base of 100 gives the parent a scale of 2 on x, while y stays at 1.
    ViewOn(parent, Box(0, 0, 200, 100), Box(0, 0, 100, 100));
    GameObject* go = Child(parent, "Badge");
    go->GetTransform().SetLocalPosition({10, 0, 0});
    auto* v = ViewOn(go, Box(5, 0, 10, 10));
    auto* l = go->AddComponent<VellPositionLayout>();
    // Only the view's point is changed here; the target's keeps its default, and that mismatch
    // makes the layout give up before it touches the position.
    l->SetViewPoint(VellLayoutPoint::Scale);
    v->SetLayoutComponents({Ref<VellLayout>(l)});
    v->Layout();
    EXPECT_EQ(log().CountContaining("WARNING: (Badge) VellPositionLayout TargetPoint is not set to 'Scale'. It is currently "
                                    "designed to work with both TargetPoint and ViewPoint being 'Scale'. Aborting position "
                                    "layout . . ."),
              1);
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(10, 0, 0));
    l->SetTargetPoint(VellLayoutPoint::Scale); // both: follow the parent's scale of 2 on x
    v->Layout();
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(25, 0, 0)) << "offset 5 x 2 + 10 x 1 - 5";
}

TEST_F(ViewLayoutTest, SizeLayoutThroughTheFrameOrAsAnAbsoluteScale) {
    GameObject* parent = Make("Parent");
    ViewOn(parent, Box(0, 0, 300, 50), Box(0, 0, 100, 100)); // ratio 3 on x, 0.5 on y
    GameObject* go = Child(parent, "Fill");
    go->GetTransform().SetLocalScale({7, 7, 7});
    auto* v = ViewOn(go, Box(1, 2, 10, 10));
    auto* l = go->AddComponent<VellSizeLayout>();
    // The factor is the parent's ratio times the multiplier, 3 x 2 = 6, and it goes to x only; y
    // and z keep their 7.
    l->SetScaleMultiplier(2);
    v->SetLayoutComponents({Ref<VellLayout>(l)});
    v->Layout();
    EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3(6, 7, 7)) << "set, not multiplied into the old 7";
    l->SetTargetAxis(VellAxis::y | VellAxis::z); // the first of them, y
    l->SetScaleMultiplier(3);
    l->SetViewAxis(VellAxis::x | VellAxis::y);
    // The factor now resizes the frame about its centre and leaves the centre where it was: 10 x
    // 0.5 x 3 = 15 on both view axes.
    l->SetLayoutFrame(true);
    v->Layout();
    EXPECT_EQ(v->Frame().size(), Vector3(15, 15, 0)) << "0.5 x 3";
    EXPECT_EQ(v->Frame().center, Vector3(1, 2, 0));
    // The view axes are still x and y from above, so both scales become 1 while z keeps its 7.
    l->SetTargetAxis(VellAxis(0));
    l->SetLayoutFrame(false);
    v->Layout();
    EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3(1, 1, 7)) << "no target axis: factor 1, multiplier unused";
    auto* lonely = Make("Lonely")->AddComponent<VellSizeLayout>();
    lonely->Layout(); // no view, no target: nothing, silently
    // Counts the lines of the whole test, so the passes above must have been silent too.
    EXPECT_EQ(log().Lines().size(), 0u);
}

// A failed lookup is not remembered, so a view added later is still picked up; a successful one
// is, and survives a change of parent. View() likewise retries after finding nothing.
TEST_F(ViewLayoutTest, TheTargetIsLookedUpUntilFoundThenKept) {
    GameObject* parent = Make("Parent");
    GameObject* go = Child(parent, "Child");
    auto* l = go->AddComponent<VellPositionLayout>();
    EXPECT_EQ(l->Target(), nullptr);
    auto* pv = parent->AddComponent<VellView>();
    EXPECT_EQ(l->Target(), pv);
    GameObject* other = Make("Other");
    go->GetTransform().SetParent(&other->GetTransform(), false);
    other->AddComponent<VellView>();
    EXPECT_EQ(l->Target(), pv) << "kept once found";
    EXPECT_EQ(l->View(), nullptr);
    auto* own = go->AddComponent<VellView>();
    EXPECT_EQ(l->View(), own);
}

TEST_F(ViewLayoutTest, ScreenRectCoversTheScaledFrame) {
    // Has to come before the camera below is made, since a view without a main camera reports an
    // empty rectangle.
    EXPECT_EQ(ViewOn(Make(), Box(0, 0, 10, 10))->ScreenRect(), Rect(0, 0, 0, 0)) << "no main camera";
    Screen::SetResolution(320, 240);
    GameObject* camGo = Make("Camera");
    // The tag is what makes this the main camera that ScreenRect looks for.
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the screen's height of 240, so one unit is one pixel; with the camera at (160, 120) the
    // origin falls on the bottom-left corner, and world positions can be read as pixels.
    cam->orthographicSize = 120;
    camGo->GetTransform().SetPosition({160, 120, -500});
    GameObject* go = Make("Panel");
    go->GetTransform().SetPosition({100, 50, 0});
    go->GetTransform().SetLocalScale({2, 2, 1});
    auto* v = ViewOn(go, Box(5, 0, 20, 10));
    const Rect r = v->ScreenRect();
    EXPECT_NEAR(r.x, 90, 1e-3f) << "100 + 2 x (5 - 10)";
    EXPECT_NEAR(r.y, 40, 1e-3f);
    EXPECT_NEAR(r.width, 40, 1e-3f);
    EXPECT_NEAR(r.height, 20, 1e-3f);
    // The rectangle follows the current transform: at scale 1 the left edge is 100 + 5 - 10 = 95
    // and the width is the frame's own 20.
    go->GetTransform().SetLocalScale({1, 1, 1});
    const Rect one = v->ScreenRect();
    EXPECT_NEAR(one.x, 95, 1e-3f);
    EXPECT_NEAR(one.width, 20, 1e-3f);
}

/// A view of a derived kind, as a radio button is.
class DerivedView : public VellView {};

// The lookup goes by base type, so a derived view satisfies it and no second view is added beside
// it.
TEST_F(ViewLayoutTest, FindOrAddComponentFindsDerivedKinds) {
    GameObject* go = Make();
    auto* derived = go->AddComponent<DerivedView>();
    EXPECT_EQ(VellExtensions::FindOrAddComponent<VellView>(*go), derived);
    EXPECT_EQ(go->GetComponents<VellView>().size(), 1u);
    GameObject* bare = Make();
    auto* added = VellExtensions::FindOrAddComponent<VellPositionLayout>(*bare);
    ASSERT_NE(added, nullptr);
    // The second call has to return the component the first one added; the count below, taken
    // through the base class, would show a duplicate.
    EXPECT_EQ(VellExtensions::FindOrAddComponent<VellPositionLayout>(*bare), added);
    EXPECT_EQ(bare->GetComponents<VellLayout>().size(), 1u);
}

} // namespace
