// The sprite, its flip-book, and the sprite mesh generators' refresh from the atlas item.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/animation/VellAnimationControl.h"
#include "framework/ui/VellGridSpriteMeshGenerator.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellOvalSpriteMeshGenerator.h"
#include "framework/ui/VellRectArraySpriteMeshGenerator.h"
#include "framework/ui/VellRectSpriteMeshGenerator.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteAnimation.h"

using namespace uitest;
using namespace Vellora;

namespace {

using Names = std::vector<std::string>;

// Puts sprites, flip-books and mesh generators on real objects in the fixture's world, changes one
// setting at a time and reads back the state, the callbacks raised or the mesh built. Data runs
// one way: the sprite's index picks a name, the name picks an atlas item, and the generator takes
// size, anchor and UVs from these when it refreshes. SetFrame refreshes and builds within the
// call, so the tests choose the copy flags before they set a frame. Counters and callbacks are
// attached after the set-up they should not count.
class SpriteTest : public UiFixture {};

TEST_F(SpriteTest, IndexAndAnchorRaiseOnChangeOnly) {
    auto* s = Make()->AddComponent<VellSprite>();
    s->SetAtlasNames({"UI/Wide", "UI/Odd", "UI/Square"});
    int index = 0, anchor = 0;
    // Attached after the names are in, so the counts cover just the calls below.
    s->indexChanged = [&](VellSprite&) { ++index; };
    s->anchorPointChanged = [&](VellSprite&) { ++anchor; };
    s->SetAnchorPoint(VellAnchorPoint::TopLeft);
    s->SetAnchorPoint(VellAnchorPoint::TopLeft);
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(s->Atlas()->Size(), Vector2(100, 40));
    // Index 5 lies past the three names. It is stored as given and raises once; the lookup then
    // yields no atlas item and an empty name. -1 behaves the same way.
    s->SetIndex(5);
    s->SetIndex(5);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s->Index(), 5) << "not range-checked";
    EXPECT_FALSE(s->Atlas());
    EXPECT_EQ(s->GetAtlasNameAtIndex(5), "");
    s->SetIndex(-1);
    EXPECT_FALSE(s->Atlas());
    s->SetIndex(2);
    EXPECT_EQ(s->Atlas()->Size(), Vector2(32, 32));
    // Index 2 still names a valid picture here, so an empty Atlas() can come only from the atlas
    // being gone.
    world().DestroyImmediate(atlas);
    EXPECT_FALSE(s->Atlas()) << "no manager, no picture";
}

TEST_F(SpriteTest, SettingANamePadsTheListAndTellsBeforeStoring) {
    auto* s = Make()->AddComponent<VellSprite>();
    std::vector<std::string> seen;
    // The handler reads the name back through the sprite, so it records what is stored at the
    // moment of the raise, which shows whether the event comes before or after the write.
    s->currentAtlasChanged = [&](VellSprite& sp) { seen.push_back(sp.GetAtlasNameAtIndex(sp.Index())); };
    // The index is still 0. Writing slot 4 of an empty list fills slots 0 to 3 with empty names,
    // giving five entries, and stays silent.
    s->SetAtlasNameAtIndex("UI/Odd", 4);
    EXPECT_EQ(s->AtlasNames(), (Names{"", "", "", "", "UI/Odd"}));
    EXPECT_TRUE(seen.empty()) << "index 4 is not the current one";
    s->SetIndex(4);
    s->SetAtlasNameAtIndex("UI/Wide", 4);
    EXPECT_EQ(seen, Names{"UI/Odd"}) << "raised while the old name is still there";
    EXPECT_EQ(s->GetAtlasNameAtIndex(4), "UI/Wide");
    // A negative slot is ignored: there is nothing to pad towards, and the size stays five.
    s->SetAtlasNameAtIndex("UI/Square", -1);
    EXPECT_EQ(s->AtlasNames().size(), 5u);
    // Padding can only lengthen the list; asking for 3 when there are 5 must not cut names off.
    s->PadAtlasNames(3);
    EXPECT_EQ(s->AtlasNames().size(), 5u);
}

TEST_F(SpriteTest, AStartedSpriteGetsAMeshRendererOnlyWithoutAnyRenderer) {
    GameObject* plain = Make("Plain");
    plain->AddComponent<VellSprite>();
    GameObject* drawn = Make("Drawn");
    drawn->AddComponent<SpriteRenderer>();
    drawn->AddComponent<VellSprite>();
    // The sprite looks for a renderer when it starts, so a frame has to run before either object
    // is judged. The SpriteRenderer was added first and is there to be found.
    Step();
    EXPECT_NE(plain->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(drawn->GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(SpriteTest, FlipBookStepsTheIndexAndNeverPassesTheLastName) {
    GameObject* go = Make();
    auto* sprite = go->AddComponent<VellSprite>();
    // Parentheses pick the count constructor: ten copies of one name. The flip-book depends on how
    // many names there are, not on which.
    sprite->SetAtlasNames(Names(10, "UI/Square"));
    auto* control = go->AddComponent<VellAnimationControl>();
    auto* anim = go->AddComponent<VellSpriteAnimation>();
    // Reload writes the pass length into the control: ten names at the default rate of a thirtieth
    // of a second each make a third of a second.
    anim->Reload();
    EXPECT_FLOAT_EQ(control->duration, 0.33333334f);
    struct Case {
        float rate;
        float time; // normalised
        int index;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At 0.45 of the pass 0.15 s have gone, which is four and a half frames of a thirtieth, so
    // index 4. At 1.0 the sum gives ten, one past the end, and the last index 9 is shown. Zero,
    // negative, NaN and infinite rates give no usable frame number and fall back to index 0.
    for (const Case& c : {Case{0.033333335f, 0.45f, 4}, {0.033333335f, 1.0f, 9}, {0.033333335f, 0.0f, 0}, {0.0f, 0.5f, 0},
                          {-1.0f, 0.5f, 0}, {nan, 0.5f, 0}, {std::numeric_limits<float>::infinity(), 0.5f, 0}}) {
        // No case expects 3, so an update that left the index alone would fail in every row.
        sprite->SetIndex(3);
        anim->SetFrameRate(c.rate);
        // Put back after the rate is set, because rate setters can rewrite the duration, as the
        // end of this test shows. The unusable rates are thus tried against a sound pass length.
        control->duration = 0.33333334f;
        control->currentTime = c.time;
        anim->OnAnimationUpdated(*control);
        EXPECT_EQ(sprite->Index(), c.index) << "rate " << c.rate << " at " << c.time;
    }
    sprite->SetAtlasNames(Names(4, "UI/Square"));
    // Both setters end in seconds per name times the number of names: 4 names at 10 per second
    // take 0.4 s, and 4 at 0.5 s each take 2 s.
    anim->SetFramesPerSecond(10);
    EXPECT_FLOAT_EQ(control->duration, 0.4f);
    anim->SetSecondsPerFrame(0.5f);
    EXPECT_FLOAT_EQ(control->duration, 2.0f);
}

TEST_F(SpriteTest, AutoPlayRunsTheFlipBookThroughTheControl) {
    GameObject* go = Make();
    // Kept inactive so that names, rate and auto-play are all in place when the components wake
    // and the pass begins.
    go->SetActive(false);
    auto* sprite = go->AddComponent<VellSprite>();
    sprite->SetAtlasNames(Names(4, "UI/Square"));
    auto* control = go->AddComponent<VellAnimationControl>();
    // With a linear ease the normalised time equals the share of the pass gone by, so each name
    // gets an equal quarter; another curve would bunch the steps.
    control->SetEaseType(VellAnimationControl::Ease::linear);
    auto* anim = go->AddComponent<VellSpriteAnimation>();
    anim->SetAutoPlay(true);
    anim->SetFrameRate(0.25f);
    go->SetActive(true);
    std::vector<int> seen;
    sprite->indexChanged = [&](VellSprite& s) { seen.push_back(s.Index()); };
    // Four names at 0.25 s make one second. Running 0.2 s longer lets the control stop and shows
    // that the index does not move on afterwards. Index 0 is missing from the list because the
    // sprite already stood there.
    StepSeconds(1.2f, 0.05f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "a one-second pass over four names";
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_EQ(sprite->Index(), 3) << "the end of the pass shows the last name, not an empty one";
}

TEST_F(SpriteTest, AutoPlayWithoutAControlSaysSo) {
    GameObject* go = Make("Lonely");
    go->SetActive(false);
    go->AddComponent<VellSprite>();
    // Same set-up as the auto-play test but without the control. The warning carries the object's
    // name so that the faulty object can be found in a scene.
    go->AddComponent<VellSpriteAnimation>()->SetAutoPlay(true);
    go->SetActive(true);
    Step();
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Lonely) VellSpriteAnimation has no VellAnimationControl to play"));
}

// ---- sprite mesh generators -----------------------------------------------------------------

struct AnchorCase {
    // The point of the frame that is laid on the object's origin: TopLeft of a 100 x 40 picture
    // spans x 0 to 100 and y -40 to 0.
    VellAnchorPoint anchor;
    const char* picture;
    Rect frame; // x, y (minimum corner), width, height
};

TEST_F(SpriteTest, TheFrameTakesThePicturesSizeAboutTheAnchor) {
    // The minimum corner is minus the anchor's offset inside the picture. For 101 x 41 the middle
    // offsets become 50 and 20, so MiddleRight starts at x -101 and y -20, while TopMiddle starts
    // at x -50 and y -41.
    const AnchorCase cases[] = {
        {VellAnchorPoint::MiddleMiddle, "UI/Wide", {-50, -20, 100, 40}},
        {VellAnchorPoint::TopLeft, "UI/Wide", {0, -40, 100, 40}},
        {VellAnchorPoint::BottomRight, "UI/Wide", {-100, 0, 100, 40}},
        {VellAnchorPoint::MiddleMiddle, "UI/Odd", {-50, -20, 101, 41}}, // 50.5 and 20.5 round to even
        {VellAnchorPoint::TopMiddle, "UI/Odd", {-50, -41, 101, 41}},
        {VellAnchorPoint::MiddleRight, "UI/Odd", {-101, -20, 101, 41}},
        {VellAnchorPoint(42), "UI/Odd", {-5, -5, 101, 41}}, // outside the enumeration: where it was
    };
    for (const AnchorCase& c : cases) {
        GameObject* go = Make();
        auto* sprite = go->AddComponent<VellSprite>();
        sprite->SetAtlasNames({c.picture});
        sprite->SetAnchorPoint(c.anchor);
        auto* g = go->AddComponent<VellRectSpriteMeshGenerator>();
        // A 10 x 10 start with its corner at -5, -5, which the unknown anchor keeps while the size
        // still changes. In depth, a size of 2 about 3 begins at z 2, and the refresh must leave
        // that alone.
        g->SetFrame(Bounds({0, 0, 3}, {10, 10, 2}));
        const Bounds f = g->Frame();
        EXPECT_EQ(f.min(), Vector3(c.frame.x, c.frame.y, 2)) << int(c.anchor) << " " << c.picture;
        EXPECT_EQ(f.size(), Vector3(c.frame.width, c.frame.height, 2)) << "the depth is kept";
        // The std::string makes this a comparison of characters, not of pointers. The two pictures
        // lie side by side in the top quarter of the atlas, Wide on the left half and Odd on the
        // right.
        EXPECT_EQ(g->UVs(), Rect(c.picture == std::string("UI/Wide") ? 0.0f : 0.5f, 0.75f, 0.5f, 0.25f));
        ASSERT_TRUE(MeshOn(go)) << "the build made the quad";
        EXPECT_EQ(MeshOn(go)->GetBounds().size().x, c.frame.width);
    }
}

TEST_F(SpriteTest, CopyFlagsChooseWhatTheRefreshTakes) {
    GameObject* go = Make();
    auto* sprite = go->AddComponent<VellSprite>();
    sprite->SetAtlasNames({"UI/Wide"});
    sprite->SetAnchorPoint(VellAnchorPoint::BottomLeft);
    auto* g = go->AddComponent<VellRectSpriteMeshGenerator>();
    g->SetCopyAtlasSize(false);
    g->SetFrame(Box(100, 100, 30, 10));
    // Box takes a centre, so this frame began around 100, 100. BottomLeft brings its minimum
    // corner to the origin.
    EXPECT_EQ(g->Frame().min(), Vector3(0, 0, 0)) << "moved about the origin, its own size kept";
    EXPECT_EQ(g->Frame().size(), Vector3(30, 10, 0));
    g->SetCopyAnchorPoint(false);
    // Cleared before SetUVs, since a refresh with the flag on would put the atlas item's UVs back
    // over the ones set by hand.
    g->SetCopyAtlasUVs(false);
    g->SetUVs(Rect(0, 0, 0.1f, 0.1f));
    g->SetFrame(Box(100, 100, 30, 10));
    EXPECT_EQ(g->Frame().center, Vector3(100, 100, 0)) << "no flag: the frame and UVs stay as set";
    EXPECT_EQ(g->UVs(), Rect(0, 0, 0.1f, 0.1f));

    sprite->SetIndex(7); // no picture there
    // With no atlas item the copied size is zero. The anchor flag is still off, so the frame
    // shrinks about its own centre and does not jump to the origin.
    g->SetCopyAtlasSize(true);
    g->GenerateMesh();
    EXPECT_EQ(g->Frame().size(), Vector3(0)) << "collapsed at its centre";
    EXPECT_EQ(g->Frame().center, Vector3(100, 100, 0));
    EXPECT_FALSE(MeshOn(go)) << "so no mesh";
}

TEST_F(SpriteTest, SettersBuildOnAChangeOnly) {
    GameObject* go = Make();
    go->AddComponent<VellSprite>()->SetAtlasNames({"UI/Square"});
    auto* g = go->AddComponent<VellRectSpriteMeshGenerator>();
    // With the flags on, the refresh would replace the frame and UVs with the picture's, and the
    // comparisons below would no longer be against the values set here.
    g->SetCopyAtlasSize(false);
    g->SetCopyAnchorPoint(false);
    g->SetCopyAtlasUVs(false);
    int builds = 0;
    g->generatedMesh = [&](VellMeshGenerator&) { ++builds; };
    g->SetFrame(Box(0, 0, 10, 10));
    g->SetUVs(Rect(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(builds, 2);
    Bounds near = Box(0, 0, 10, 10);
    near.center.y += 5e-6f;
    g->SetFrame(near);
    g->SetUVs(Rect(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(builds, 2) << "within the tolerance, or the same rectangle";
    // The smallest kind of step a float near 0.5 can show. The frame's tolerance swallowed a shift
    // of 5e-6, yet this much smaller UV change still builds.
    g->SetUVs(Rect(0, 0, 0.5f, 0.5000001f));
    EXPECT_EQ(builds, 3) << "UV rectangles compare exactly";
}

TEST_F(SpriteTest, KindsKeepTheirCountsAndBaseSizeInRange) {
    GameObject* go = Make();
    auto* nine = go->AddComponent<VellNineSliceSpriteMeshGenerator>();
    // A border's share of the picture is its width over the base size, so neither zero nor a
    // negative value may remain; both are raised to the smallest positive step.
    nine->SetBaseSize({0, -3});
    EXPECT_EQ(nine->BaseSize(), Vector2(Mathf::Epsilon, Mathf::Epsilon));
    auto* oval = Make()->AddComponent<VellOvalSpriteMeshGenerator>();
    oval->SetSegmentCount(0);
    EXPECT_EQ(oval->SegmentCount(), 1);
    oval->SetProgress(2.5f);
    EXPECT_EQ(oval->Progress(), 2.5f) << "progress is not clamped";
    auto* grid = Make()->AddComponent<VellGridSpriteMeshGenerator>();
    grid->SetRowCount(-2);
    grid->SetColCount(0);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->ColCount(), 1);
}

TEST_F(SpriteTest, NineSliceTakesThePicturesSizeAsItsBase) {
    GameObject* go = Make();
    go->AddComponent<VellSprite>()->SetAtlasNames({"UI/Wide"});
    auto* nine = go->AddComponent<VellNineSliceSpriteMeshGenerator>();
    // Stops the frame from shrinking to the picture, so it can be 200 wide while the base size
    // still comes from the 100 x 40 picture.
    nine->SetCopyAtlasSize(false);
    nine->SetLeft(25);
    nine->SetFrame(Box(0, 0, 200, 40));
    EXPECT_EQ(nine->BaseSize(), Vector2(100, 40));
    ASSERT_TRUE(MeshOn(go));
    // 25 of 100 is a quarter, and the picture is 0.5 wide in the atlas, so the first inner column
    // lies at u 0.125. In the mesh it lies at -100 + 25 = -75, unaffected by the stretch to twice
    // the width.
    ExpectNear(MeshOn(go)->GetUV()[1], {0.125f, 1}, "a quarter of the picture's width, a quarter of its UVs");
    ExpectNear(MeshOn(go)->GetVertices()[1], {-75, 20, 0}, "the border keeps its 25 units");
}

TEST_F(SpriteTest, ArrayOfQuadsFillsItsCellsWithPadding) {
    GameObject* go = Make();
    go->AddComponent<VellSprite>();
    auto* a = go->AddComponent<VellRectArraySpriteMeshGenerator>();
    a->SetCopyAtlasSize(false);
    a->SetCopyAnchorPoint(false);
    a->SetCopyAtlasUVs(false);
    // Counts and padding are given before SetFrame, because that call lays out the cells.
    a->rowCount = [](VellRectArraySpriteMeshGenerator&) { return 2; };
    a->columnCount = [](VellRectArraySpriteMeshGenerator&) { return 3; };
    a->SetPadding({5, 10});
    // Two gaps of 5 leave 90 for three columns, 30 each; one gap of 10 leaves 40 for two rows, 20
    // each. Rows count from the bottom, so the sixth cell is the top right one: x 70 to 100, y 30
    // to 50, vertices 20 to 23.
    a->SetFrame(Box(50, 25, 100, 50)); // x 0..100, y 0..50
    auto m = MeshOn(go);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetVertexCount(), 24);
    EXPECT_EQ(a->RowCount(), 2);
    const auto& v = m->GetVertices();
    ExpectNear(v[20], {70, 50, 0}, "the top-right cell's top left");
    ExpectNear(v[23], {100, 30, 0}, "and its bottom right");
    // Six cells of six indices make 36, so the last cell starts at 30. Its corners run top left,
    // top right, bottom left, bottom right, and both triangles go round clockwise.
    EXPECT_EQ(std::vector<int>(m->GetTriangles().begin() + 30, m->GetTriangles().end()), (std::vector<int>{20, 21, 22, 21, 23, 22}));

    // The callbacks give the counts, and each cell's frame and UVs.
    a->rowCount = [](VellRectArraySpriteMeshGenerator&) { return 1; };
    a->columnCount = [](VellRectArraySpriteMeshGenerator&) { return 2; };
    // Column c starts at x 40c, so the second cell covers x 40 to 50 and y 0 to 10, and its first
    // vertex is the top left at 40, 10.
    a->frameForItemAtRowAndColumn = [](VellRectArraySpriteMeshGenerator&, int, int c) { return Rect(float(c) * 40, 0, 10, 10); };
    a->uvsForItemAtRowAndColumn = [](VellRectArraySpriteMeshGenerator&, int, int c) {
        return c == 0 ? Rect(0.5f, 0.5f, 0.5f, 0.5f) : Rect(0, 0, 0.25f, 0.25f);
    };
    // Assigning a callback is a plain store that builds nothing, hence the explicit build and the
    // fresh look at the mesh after it.
    a->GenerateMesh();
    m = MeshOn(go);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetVertexCount(), 8);
    ExpectNear(m->GetUV()[0], {0.5f, 1}, "the first cell's own UVs");
    ExpectNear(m->GetUV()[5], {0.25f, 0.25f});
    ExpectNear(m->GetVertices()[4], {40, 10, 0}, "the second cell where its callback put it");
}

} // namespace
