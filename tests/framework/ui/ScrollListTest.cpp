// The scroll list view and the button list: the population (rows and columns, sizes, centres,
// the pinned axis, an object without an item), the range and the top, the frame camera found or
// made (mask, depth, registration, warnings), items hit and clipped through that camera, the
// colliders during a scroll, and the builders.
#include <cmath>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/app/EngineSetup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/TempFolder.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/UiComponents.h"
#include "framework/ui/VellButtonScrollList.h"
#include "framework/ui/VellButtonSpriteView.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

using Strings = std::vector<std::string>;
// The layer that the fixture names "ScrollList", so lists find it by name and make their camera
// draw it.
constexpr int kListLayer = 9;

/// An item of a fixed size that records where it was put and its colliders' switch.
class Item : public Behaviour, public IVellScrollViewItem {
public:
    Vector3 size{30, 40, 0};
    bool colliders = true;
    Vector3 GetItemSize() override { return size; }
    // The position is local, and the list makes each item a child of its scroller, so it is
    // measured in the scroller's space.
    void PositionItem(const Vector3& pos) override { GetTransform().SetLocalPosition(pos); }
    void EnableColliders(bool on) override { colliders = on; }
};

// Target for the buttons' calls. Each button passes its index as text, so the recorded strings
// tell which buttons were pressed and in what order.
class Receiver : public Behaviour {
    FD_MESSAGES(Receiver)
public:
    Strings calls;
    void Pressed(std::string text) { calls.push_back(text); }
};

const MessageTable& Receiver::Messages() {
    static const auto t = MessageTable::For<Receiver>().On("Pressed", &Receiver::Pressed).Build();
    return t;
}

// A list is set up in two steps: List returns it inactive, the test fills ObjectContents, and
// Started activates it and steps one frame, in which the items are laid out. Contents added after
// that need a call to PopulateScrollArea.
class ScrollListTest : public TouchFixture {
protected:
    ScrollListTest() {
        LayerNames::Table names;
        names[kListLayer] = "ScrollList";
        world().GetLayerNames().Set(names);
    }
    GameObject* Thing(const std::string& name, Vector3 size = {30, 40, 0}) {
        GameObject* go = Make(name);
        go->AddComponent<Item>()->size = size;
        return go;
    }
    // Local to the parent, so after the layout this is the place within the scroller.
    static Vector3 At(GameObject* go) { return go->GetTransform().GetLocalPosition(); }
    /// A list at (200, 150) in world units, its frame centred on it; not yet started.
    VellScrollListView* List(Vector2 frame, bool vertical, float padding) {
        GameObject* go = Make("List");
        go->GetTransform().SetPosition({200, 150, 0});
        go->SetActive(false);
        auto* list = go->AddComponent<VellScrollListView>();
        list->View()->SetFrame(Box(0, 0, frame.x, frame.y));
        list->SetScrollsVertically(vertical);
        // Exactly one axis scrolls, and the padding goes to that same axis.
        list->SetScrollsHorizontally(!vertical);
        (vertical ? list->SetYPadding(padding) : list->SetXPadding(padding));
        return list;
    }
    VellScrollListView* Started(VellScrollListView* list) {
        list->GetGameObject().SetActive(true);
        Step();
        return list;
    }
};

TEST_F(ScrollListTest, ItemsAreStackedFromTheTopLeftAndSizeTheContent) {
    struct Row {
        const char* what;
        bool vertical;
        Vector2 frame;
        Vector2 size;
        Vector3 first, second, third;
    };
    // Places count from the content's lower left corner. Three items of 40 with 5 before each and
    // 5 at the end make 3 * 45 + 5 = 140, so the first centre is at 140 - 5 - 20 = 115 and the
    // next are 45 lower. The tall frame raises the content to 200, which moves the first to 175.
    // The row adds widths instead: 3 * 35 + 5 = 110, with centres 35 apart from 20 on.
    const Row rows[] = {
        {"a column in a short frame", true, {50, 100}, {50, 140}, {15, 115, 0}, {15, 70, 0}, {15, 25, 0}},
        {"a column in a tall frame", true, {50, 200}, {50, 200}, {15, 175, 0}, {15, 130, 0}, {15, 85, 0}},
        {"a row", false, {50, 100}, {110, 100}, {20, 80, 0}, {55, 80, 0}, {90, 80, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        VellScrollListView* list = List(r.frame, r.vertical, 5);
        GameObject* a = Thing("A");
        GameObject* b = Thing("B");
        GameObject* c = Thing("C");
        list->ObjectContents = {a, nullptr, b, c};
        Started(list);
        ExpectNear(list->ScrollSize(), r.size, "content size");
        ASSERT_EQ(list->Contents().size(), 3u) << "the empty entry skipped";
        EXPECT_EQ(a->GetTransform().GetParent(), list->Scroller());
        ExpectNear(At(a), r.first, "first");
        ExpectNear(At(b), r.second, "second");
        ExpectNear(At(c), r.third, "third");

        // The first item's top-left corner sits at the frame's, inset by the padding.
        const Vector3 corner = list->Scroller()->GetLocalPosition() + At(a) + Vector3(-15, 20, 0);
        const Bounds frame = list->View()->Frame();
        // Padding applies along the scrolling axis alone, so a column touches the frame's left
        // edge and a row its top edge.
        ExpectNear(corner, {frame.min().x + (r.vertical ? 0 : 5), frame.max().y - (r.vertical ? 5 : 0), 0}, "at the top");
        if (!r.vertical) {
            const float o = list->ScrollerOrigin().y;
            // The axis that does not scroll has all four limits on the scroller's origin, so
            // neither a pan nor the bounce can shift it.
            for (float v : {list->MinOffset().y, list->MaxOffset().y, list->MinBounce().y, list->MaxBounce().y}) EXPECT_FLOAT_EQ(v, o);
        } else {
            // The short column can move 140 - 100 = 40 in all. This is half of what a plain scroll
            // area allows, which goes the full overflow in both directions.
            EXPECT_NEAR(list->MaxOffset().y - list->MinOffset().y, r.size.y - r.frame.y, 1e-4f) << "the range spans the overflow";
        }
        world().DestroyImmediate(&list->GetGameObject());
    }
}

TEST_F(ScrollListTest, AnObjectWithoutAnItemIsDroppedWithAnErrorAndTheRestAreStillLaidOut) {
    VellScrollListView* list = List({50, 100}, true, 5);
    // The object without an item stands in the middle, so a layout that gave up at the error would
    // miss the last two.
    GameObject* items[5] = {Thing("A"), Thing("B"), Make("Plain"), Thing("D"), Thing("E")};
    list->ObjectContents.assign(std::begin(items), std::end(items));
    Started(list);
    EXPECT_TRUE(log().Has(LogLevel::Error, "Plain does not have a script that implements IScrollViewItem"));
    // The faulty object is taken out of the list's own contents too, so it is not met again by the
    // next layout.
    EXPECT_EQ(list->ObjectContents.size(), 4u);
    EXPECT_EQ(list->Contents().size(), 4u);
    EXPECT_FLOAT_EQ(list->ScrollSize().y, 4 * 45 + 5) << "sized from the four";
    EXPECT_EQ(items[4]->GetTransform().GetParent(), list->Scroller()) << "the last is laid out too";
    // The content is 185 high, so the first item's top is at 180. The fourth is three steps of 45
    // lower and its centre another 20 down, at 25.
    ExpectNear(At(items[4]), {15, 180 - 3 * 45 - 20, 0});
    EXPECT_EQ(items[2]->GetTransform().GetParent(), nullptr);

    // An empty list sizes itself to the end padding, raised to the frame.
    list->ObjectContents.clear();
    // Clearing the contents changes nothing on screen until the list is populated again.
    list->PopulateScrollArea();
    EXPECT_TRUE(list->Contents().empty());
    EXPECT_FLOAT_EQ(list->ScrollSize().y, 100) << "the end padding alone, raised to the frame";
}

TEST_F(ScrollListTest, AListOfZeroScaleLaysOutWithoutProducingNaN) {
    VellScrollListView* list = List({50, 100}, true, 5);
    list->GetTransform().SetLocalScale({0, 0, 0});
    GameObject* second = Thing("B");
    list->ObjectContents = {Thing("A"), second};
    Started(list);
    const Vector2 values[] = {list->MinOffset(), list->MaxOffset(), list->MinBounce(), list->MaxBounce(), list->Offset(),
                              Vector2(list->ScrollerOrigin())};
    for (const Vector2& v : values) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    EXPECT_TRUE(std::isfinite(At(second).y));
}

TEST_F(ScrollListTest, TheFrameCameraDrawsTheListLayersOverEveryOtherCameraAndJoinsTheGestureManager) {
    struct Row {
        bool named;
        int guiLayer;
        std::uint32_t mask;
    };
    // GuiLayerMask is a layer number, not a mask, and numbers outside 0 to 31 wrap around: 40
    // lands on bit 8 and -1 on bit 31. When no layer is called ScrollList, bit 31 takes the place
    // of bit 9.
    for (const Row& r : {Row{true, 0, (1u << 9) | 1u}, Row{false, 8, (1u << 31) | (1u << 8)}, Row{true, -1, (1u << 9) | (1u << 31)},
                         Row{true, 40, (1u << 9) | (1u << 8)}}) {
        SCOPED_TRACE(testing::Message() << r.named << " " << r.guiLayer);
        LayerNames::Table names;
        if (r.named) names[kListLayer] = "ScrollList";
        // Replaces the fixture's table, so the unnamed row really has no such layer.
        world().GetLayerNames().Set(names);
        log().Clear();
        camera->depth = 3;
        VellScrollListView* list = List({50, 100}, true, 5);
        list->GuiLayerMask = r.guiLayer;
        // Read anew for each row, so the check does not depend on what the earlier lists left
        // behind.
        const size_t listed = gestures->raycastCameras.size();
        Started(list);
        Camera* cam = list->FrameCamera();
        ASSERT_TRUE(cam);
        EXPECT_EQ(cam->GetGameObject().GetName(), "ScrollListFrameCamera");
        EXPECT_EQ(cam->GetTransform().GetParent(), &list->GetTransform());
        EXPECT_TRUE(cam->orthographic);
        EXPECT_FLOAT_EQ(cam->farClipPlane, 500);
        EXPECT_EQ(cam->cullingMask, r.mask);
        EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth) << "it must not wipe what the interface drew";
        // The interface camera was set to depth 3 above; a lower or equal depth could leave the
        // list beneath the interface.
        EXPECT_GT(cam->depth, 3);
        ASSERT_EQ(gestures->raycastCameras.size(), listed + 1);
        EXPECT_EQ(gestures->raycastCameras.back().Get(), cam);
        // Cameras and masks are matched by position, so both lists have to grow together. The same
        // mask for drawing and for touches means that what this camera shows is also what it lets
        // a finger hit.
        EXPECT_EQ(gestures->layerMasks.back(), r.mask);
        EXPECT_EQ(log().Count(LogLevel::Warning), r.named ? 0 : 1);
        // Placed on the frame, half its height, over the list's pixels.
        EXPECT_EQ(cam->GetTransform().GetLocalPosition(), Vector3(0, 0, -250));
        // An orthographic size is half the visible height, here half of the frame's 100.
        EXPECT_FLOAT_EQ(cam->orthographicSize, 50);
        EXPECT_EQ(list->ScreenRect(), Rect(175, 100, 50, 100));
        ExpectNear(cam->GetPixelRect(), Rect(175, 100, 50, 100));
        world().DestroyImmediate(&list->GetGameObject());
    }
}

TEST_F(ScrollListTest, AnOwnCameraIsUsedAsItIsAndNoGestureManagerIsAWarning) {
    VellScrollListView* list = List({50, 100}, true, 5);
    GameObject* own = Make("Own");
    own->GetTransform().SetParent(&list->GetTransform(), false);
    auto* cam = own->AddComponent<Camera>();
    // Distinct from each mask the list would work out itself, so an overwritten value would show.
    cam->cullingMask = 7;
    const size_t listed = gestures->raycastCameras.size();
    Started(list);
    EXPECT_EQ(list->FrameCamera(), cam);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->cullingMask, 7u);
    // A camera brought along is not registered either; whoever supplies it has to add it to the
    // gesture manager for touches to pass through it.
    EXPECT_EQ(gestures->raycastCameras.size(), listed);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 50) << "still sized when the list starts";
    ExpectNear(cam->GetPixelRect(), Rect(175, 100, 50, 100));

    // From here on the fixture's pointer to the manager is dangling and must not be used.
    world().DestroyImmediate(&gestures->GetGameObject());
    VellScrollListView* lone = Started(List({50, 100}, true, 5));
    EXPECT_TRUE(lone->FrameCamera());
    EXPECT_TRUE(log().Has(LogLevel::Warning, "No VellGestureManager found in scene. Scroll List will not function correctly."));
}

class ButtonListTest : public ScrollListTest {
protected:
    /// A vertical button list at (200, 150) with a 100 x 90 frame: two Wide buttons (100 x 40)
    /// with padding 5 fill it, a third lies below it. Items and the list are on their own layer,
    /// which the interface camera leaves out.
    VellButtonScrollList* Buttons(int count) {
        // Takes the list's layer away from the interface camera. With it, that camera would reach
        // the button below the frame as well, and the clipping could not be tested.
        gestures->layerMasks[0] = ~(1u << kListLayer);
        GameObject* go = Make("Buttons");
        go->SetLayer(kListLayer);
        go->GetTransform().SetPosition({200, 150, 0});
        receiver = Make("Receiver")->AddComponent<Receiver>();
        auto* b = go->AddComponent<VellButtonScrollList>();
        for (int i = 0; i < count; ++i) {
            // The index goes along as text and comes back in the receiver's calls.
            b->AddButtonToScrollList("UI/Wide", "UI/Odd", material, &receiver->GetGameObject(), "Pressed", std::to_string(i));
            // Set on each button as it is built, since its layer decides which camera can draw and
            // hit it.
            b->ScrollList()->ObjectContents.back()->SetLayer(kListLayer);
        }
        b->SetScrollView(Box(0, 0, 100, 90));
        b->SetScrollListSize(true, 5);
        Step();
        return b;
    }
    std::shared_ptr<Material> material = std::make_shared<Material>();
    Receiver* receiver = nullptr;
};

TEST_F(ButtonListTest, BuiltButtonsShowTheirFramesCallTheirTargetAndAreHitOnlyInsideTheList) {
    VellButtonScrollList* b = Buttons(3);
    VellScrollListView* list = b->ScrollList();
    EXPECT_EQ(list->GetGameObject().GetName(), "ScrollList");
    EXPECT_EQ(list->GetTransform().GetParent(), &b->GetTransform());
    EXPECT_EQ(b->ButtonCount(), 3);
    GameObject* first = list->ObjectContents[0].Get();
    EXPECT_EQ(first->GetName(), "Button");
    auto* button = first->GetComponent<VellButtonSpriteView>();
    // Three frames are made from two names: the first name fills the first two places and the
    // second name the last.
    EXPECT_EQ(button->Sprite()->AtlasNames(), (Strings{"UI/Wide", "UI/Wide", "UI/Odd"}));
    EXPECT_EQ(first->GetComponent<MeshRenderer>()->GetSharedMaterial(), material);
    EXPECT_EQ(button->Trigger()->MethodToRun(), "Pressed");
    EXPECT_TRUE(MeshOn(first)) << "its mesh was made";

    // World = screen here: the frame spans y 105 to 195, the buttons' centres are 170, 125, 80.
    Tap({200, 170});
    Tap({200, 125});
    Tap({200, 80}); // the third, below the frame: clipped, no camera reaches it
    EXPECT_EQ(receiver->calls, (Strings{"0", "1"}));
}

TEST_F(ButtonListTest, CollidersAreOffWhileAPanScrollsAndAHiddenButtonStaysOff) {
    VellButtonScrollList* b = Buttons(3);
    VellScrollListView* list = b->ScrollList();
    auto collider = [&](int i) { return list->ObjectContents[size_t(i)]->GetComponent<BoxCollider>(); };
    // Hides the third button before the pan, so that the end of the scroll has one collider it
    // must not switch back on.
    list->ObjectContents[2]->GetComponent<MeshRenderer>()->SetEnabled(false);
    script.Press(0, {200, 170});
    Step();
    // 15 pixels turn the press on the first button into a pan. From then on the colliders are off,
    // so the lift cannot count as a press on whatever is under the finger.
    script.MoveTo(0, {200, 185});
    Step();
    EXPECT_TRUE(list->UserInteraction());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(collider(i)->IsEnabled()) << i;
    script.MoveTo(0, {200, 195});
    Step();
    script.Release(0);
    Step();
    EXPECT_TRUE(collider(0)->IsEnabled());
    EXPECT_TRUE(collider(1)->IsEnabled());
    EXPECT_FALSE(collider(2)->IsEnabled()) << "its sprite is not drawn";
    EXPECT_TRUE(receiver->calls.empty()) << "the pan pressed nothing";
    // The list starts at its lower limit, which shows the top of the content, and dragging upwards
    // raises the offset.
    EXPECT_GT(list->Offset().y, list->MinOffset().y) << "the pan scrolled up";
}

TEST_F(ButtonListTest, AResetShowsOnlyNewButtonsWhileTheCountGoesOn) {
    VellButtonScrollList* b = Buttons(3);
    VellScrollListView* list = b->ScrollList();
    Ref<GameObject> old = list->ObjectContents[0].Get();
    b->ResetScrollList();
    // No frame is stepped in between. This differs from the radio list, whose old buttons last
    // until the end of the frame.
    EXPECT_FALSE(old) << "destroyed at once";
    // The count tells how many buttons were added and not how many are there, so a reset leaves it
    // at 3 and the next one makes it 4.
    EXPECT_EQ(b->ButtonCount(), 3);
    GameObject* lone = Thing("Lone");
    b->AddButtonToScrollList(lone);
    EXPECT_EQ(b->ButtonCount(), 4);
    ASSERT_EQ(list->Contents().size(), 1u);
    EXPECT_EQ(list->Scroller()->GetChildCount(), 1);

    // The count is the list's own at enable, and 0 while disabled.
    b->SetEnabled(false);
    EXPECT_EQ(b->ButtonCount(), 0);
    b->SetEnabled(true);
    // The re-enable counts what the list holds, just the one object, and so drops the buttons that
    // the reset removed.
    EXPECT_EQ(b->ButtonCount(), 1);

    // Copies of a template, as many as the count asks for; none without a template.
    test::TempFolder content;
    RegisterUiComponents(engine::AddSceneSystem(world(), content.Path()).GetRegistry());
    GameObject* model = Make("Model");
    model->AddComponent<VellButtonSpriteView>()->Sprite()->SetAtlasNames({"UI/Wide"});
    b->Init(2, model);
    // The two copies join the object already there, 1 + 2 = 3; Init does not clear the list.
    EXPECT_EQ(list->ObjectContents.size(), 3u);
    EXPECT_EQ(list->ObjectContents.back()->GetName(), "Model(Clone)");
    EXPECT_EQ(list->Contents().size(), 3u);
    // A null template adds nothing, keeps the present contents and logs no error.
    b->Init(2, nullptr);
    EXPECT_EQ(list->ObjectContents.size(), 3u);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
