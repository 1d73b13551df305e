// The sprite view's wiring of view, sprite and generator: what it adds, when it builds, how the
// view follows the mesh, what a disabled sprite view still hears, and the guard against a layout
// and a copied picture size resizing each other for ever.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellRectSpriteMeshGenerator.h"
#include "framework/ui/VellSizeLayout.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

/// Counts the passes of the view it sits on.
class CountingLayout : public VellLayout {
public:
    // Tests zero this after set-up, so it holds the passes caused by the step under test.
    int passes = 0;
    void Layout() override { ++passes; }
};

class SpriteViewTest : public UiFixture {
protected:
    /// An inactive object with a sprite view showing `picture`, configured before it wakes.
    VellSpriteView* Inactive(const std::string& picture, GameObject* parent = nullptr) {
        GameObject* go = Make("Sprite");
        // Joined to its parent before it wakes, so a layout that reads the parent has it from the
        // first build on.
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        go->SetActive(false);
        auto* sv = go->AddComponent<VellSpriteView>();
        sv->Sprite()->SetAtlasNames({picture});
        // Subscribed while the object is inactive; otherwise the build that enabling sets off
        // would go uncounted.
        sv->generatedMesh.Subscribe([this](VellSpriteView&) { ++builds; });
        return sv;
    }
    // Raises of generatedMesh by sprite views made through Inactive. Tests reset it when the
    // set-up has built meshes of its own.
    int builds = 0;
};

TEST_F(SpriteViewTest, EnablingAddsEveryCollaboratorAndBuildsOnce) {
    VellSpriteView* sv = Inactive("UI/Wide");
    GameObject& go = sv->GetGameObject();
    EXPECT_NE(go.GetComponent<MeshFilter>(), nullptr) << "companions come with it, also on an inactive object";
    EXPECT_NE(go.GetComponent<MeshRenderer>(), nullptr);
    go.SetActive(true);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(go.GetComponent<VellView>(), nullptr);
    EXPECT_NE(go.GetComponent<VellRectSpriteMeshGenerator>(), nullptr);
    // The sprite came with the sprite view before activation. Enabling must find that one and the
    // existing mesh filter, not add a second of each.
    EXPECT_EQ(go.GetComponents<VellSprite>().size(), 1u);
    EXPECT_EQ(go.GetComponents<MeshFilter>().size(), 1u);
    // Nobody set a frame here: 100 x 40 came from the picture to the generator, and from its mesh
    // to the view.
    EXPECT_EQ(sv->View()->Frame().size(), Vector3(100, 40, 0)) << "the view took the mesh's frame";
    ASSERT_TRUE(MeshOn(&go));
}

TEST_F(SpriteViewTest, AnotherGeneratorReplacesTheOldOneAtOnce) {
    VellSpriteView* sv = Inactive("UI/Square");
    sv->GetGameObject().SetActive(true);
    GameObject& go = sv->GetGameObject();
    // A Ref turns empty when its component is destroyed, so it can be asked after the swap, where
    // a plain pointer would dangle.
    Ref<VellSpriteMeshGenerator> old(sv->MeshGenerator());
    // For a moment the object carries two generators. SetMeshGenerator settles which one stays and
    // removes the other before it returns.
    auto* nine = go.AddComponent<VellNineSliceSpriteMeshGenerator>();
    sv->SetMeshGenerator(nine);
    EXPECT_FALSE(old) << "destroyed within the call";
    EXPECT_EQ(go.GetComponents<VellSpriteMeshGenerator>(), std::vector<VellSpriteMeshGenerator*>{nine});
    builds = 0;
    nine->GenerateMesh();
    EXPECT_EQ(builds, 1) << "the new generator reports to the sprite view";
}

TEST_F(SpriteViewTest, ANewIndexRebuildsOnceAndTheViewFollowsOnce) {
    VellSpriteView* sv = Inactive("UI/Wide");
    sv->Sprite()->SetAtlasNames({"UI/Wide", "UI/Square"});
    auto* counter = sv->GetGameObject().AddComponent<CountingLayout>();
    // Installed before activation, so the view already runs this layout when the first mesh
    // arrives; the counts are then zeroed.
    sv->View()->SetLayoutComponents({Ref<VellLayout>(counter)});
    sv->GetGameObject().SetActive(true);
    builds = 0;
    counter->passes = 0;
    int indexChanged = 0;
    sv->spriteIndexChanged = [&](VellSpriteView&) { ++indexChanged; };
    // One change goes round a ring: the sprite tells the sprite view, the generator builds at 32 x
    // 32, the view takes that frame and lays out, and its new frame is offered back to the
    // generator. Each count of one shows that the ring stops there.
    sv->Sprite()->SetIndex(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(counter->passes, 1);
    EXPECT_EQ(indexChanged, 1);
    EXPECT_EQ(sv->View()->Frame().size(), Vector3(32, 32, 0));
    sv->View()->SetFrame(sv->View()->Frame());
    EXPECT_EQ(builds, 1) << "the same frame builds nothing";
}

TEST_F(SpriteViewTest, ADisabledSpriteViewStillPassesFramesToItsGenerator) {
    VellSpriteView* sv = Inactive("UI/Wide");
    sv->GetGameObject().SetActive(true);
    // Were the size still copied, the generator would go back to the picture's 100 x 40 and the 60
    // x 30 below could not hold.
    sv->MeshGenerator()->SetCopyAtlasSize(false);
    sv->SetEnabled(false);
    sv->View()->SetFrame(Box(0, 0, 60, 30));
    EXPECT_EQ(sv->MeshGenerator()->Frame().size(), Vector3(60, 30, 0));
    builds = 0;
    sv->Sprite()->SetIndex(0);
    sv->Sprite()->SetAnchorPoint(VellAnchorPoint::TopLeft);
    EXPECT_EQ(builds, 0) << "the sprite's slots are cleared while disabled";
    EXPECT_FALSE(sv->Sprite()->anchorPointChanged);
    sv->SetEnabled(true);
    EXPECT_EQ(builds, 1) << "enabling builds again";
    // TopLeft laid on the origin puts a 60 x 30 frame's minimum at 0, -30. The sprite kept the
    // anchor while nobody listened, and the build on enabling reads it.
    EXPECT_EQ(sv->MeshGenerator()->Frame().min(), Vector3(0, -30, 0)) << "with the anchor it missed";
    sv->Sprite()->SetAnchorPoint(VellAnchorPoint::BottomLeft);
    EXPECT_EQ(builds, 2) << "and the sprite's slots are wired again";
}

TEST_F(SpriteViewTest, ConnectingTakesTheViewsSlotAndDisconnectingEmptiesIt) {
    GameObject* go = Make("Sprite");
    go->SetActive(false);
    auto* view = go->AddComponent<VellView>();
    int other = 0;
    // This slot holds a single function, unlike events with Subscribe, so the sprite view's
    // connection overwrites the handler.
    view->viewDidLayout = [&](VellView&) { ++other; };
    auto* sv = go->AddComponent<VellSpriteView>();
    go->SetActive(true);
    int mine = 0;
    // The sprite view's own event, raised in turn when the view it is connected to has laid out.
    sv->viewDidLayout = [&](VellSpriteView&) { ++mine; };
    view->Layout();
    EXPECT_EQ(other, 0) << "replaced";
    EXPECT_EQ(mine, 1);
    sv->SetEnabled(false);
    EXPECT_FALSE(view->viewDidLayout) << "lost, not given back";
    // The slot that stays is the path by which a disabled sprite view still hands the view's
    // frames to its generator.
    EXPECT_TRUE(view->FrameChanged) << "the frame slot stays";
}

TEST_F(SpriteViewTest, HandlersLeftInSlotsGoQuietOnceTheSpriteViewIsGone) {
    VellSpriteView* sv = Inactive("UI/Wide");
    sv->GetGameObject().SetActive(true);
    // Taken beforehand, since the sprite view can no longer be asked for them once it is
    // destroyed. The three components live on beside it.
    VellSprite* sprite = sv->Sprite();
    VellView* view = sv->View();
    VellSpriteMeshGenerator* generator = sv->MeshGenerator();
    world().DestroyImmediate(sv); // its handlers stay behind in the view's frame slot
    // This and the next two calls go through each component the sprite view listened to. A handler
    // that still reached for it would touch a dead object.
    view->SetFrame(Box(0, 0, 1, 1));
    sprite->SetIndex(3);
    generator->GenerateMesh();
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(SpriteViewTest, ALayoutFightingTheCopiedSizeSettlesAndWarnsOnce) {
    GameObject* parent = Make("Parent");
    auto* pv = parent->AddComponent<VellView>();
    // Twice the base frame's width, which is the factor the child's layout applies: it makes 100
    // into 200, the generator copies 100 back, and so on without end unless the sprite view breaks
    // off.
    pv->SetFrame(Box(0, 0, 200, 40));
    pv->SetBaseFrame(Box(0, 0, 100, 40));
    VellSpriteView* sv = Inactive("UI/Wide", parent);
    auto* stretch = sv->GetGameObject().AddComponent<VellSizeLayout>();
    stretch->SetLayoutFrame(true); // doubles the view's width while the generator copies the picture's
    sv->View()->SetLayoutComponents({Ref<VellLayout>(stretch)});
    sv->GetGameObject().SetActive(true);
    EXPECT_EQ(log().CountContaining("WARNING: (Sprite) VellSpriteView layout and sprite frame keep resizing each other"), 1);
    EXPECT_GE(builds, 1) << "every new mesh still reaches the owners";
    EXPECT_EQ(sv->View()->Frame().size().x, 200.0f) << "the view keeps the layout's frame";
    // A new anchor builds again and can restart the contest, but the warning must not repeat with
    // every change.
    sv->Sprite()->SetAnchorPoint(VellAnchorPoint::TopLeft);
    EXPECT_EQ(log().CountContaining("keep resizing each other"), 1) << "said once";
}

} // namespace
