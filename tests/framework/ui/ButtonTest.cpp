// Control sprite views, buttons, text buttons and labels, touched through the interface camera:
// frames by control state, one activation per tap, the trigger area, the caption's frame and
// place, and the scroll-list item operations.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellButtonSpriteView.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellLabel.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellTextButton.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

using Strings = std::vector<std::string>;

// Stands in for a game object's script that a trigger calls by method name. It writes to the same
// list as the button's event handler, so the order of the two can be compared.
class Receiver : public Behaviour {
    FD_MESSAGES(Receiver)
public:
    // Borrowed from the test and used unchecked, so it must be set before the first message
    // arrives.
    Strings* out = nullptr;
    void Pressed(std::string text) { out->push_back("target " + text); }
};

const MessageTable& Receiver::Messages() {
    // The table is built on the first call and shared by all receivers. The text "Pressed" is what
    // the trigger's method name has to match.
    static const auto t = MessageTable::For<Receiver>().On("Pressed", &Receiver::Pressed).Build();
    return t;
}

class ButtonTest : public TouchFixture {
protected:
    /// A button at (200, 150) whose frames by state are Wide (normal), none (over), Odd (pressed), Square (disabled).
    template <class B = VellButtonSpriteView>
    B* Button(const std::string& name = "Button") {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition({200, 150, 0});
        // The sprite gets its names while the object is inactive, so the first mesh is already
        // made from UI/Wide.
        go->SetActive(false);
        B* b = go->AddComponent<B>();
        b->Sprite()->SetAtlasNames({"UI/Wide", "", "UI/Odd", "UI/Square"});
        go->SetActive(true);
        return b;
    }
    /// A text button or label 200 x 60 on a nine-slice background, its caption reading "ab".
    template <class B>
    B* Captioned() {
        GameObject* go = Make("Captioned");
        go->SetActive(false);
        auto* generator = go->AddComponent<VellNineSliceSpriteMeshGenerator>();
        // Without this the generator would take its size from the 100 x 40 picture and the 200 x
        // 60 frame set next would not last.
        generator->SetCopyAtlasSize(false);
        generator->SetFrame(Box(0, 0, 200, 60));
        B* b = go->AddComponent<B>();
        b->Sprite()->SetAtlasNames({"UI/Wide"});
        b->XPadding = 10;
        b->YPadding = 5;
        go->SetActive(true);
        return b;
    }
    static VellBitmapFontText* CaptionOf(Component* owner, const char* child) {
        // The caption is looked up by its child name, so a caption that was not made, or was made
        // under another name, comes back as null.
        Transform* t = owner->GetTransform().Find(child);
        return t ? t->GetGameObject().GetComponent<VellBitmapFontText>() : nullptr;
    }
};

TEST_F(ButtonTest, TheControlsStatePicksTheFrame) {
    VellButtonSpriteView* b = Button();
    VellSprite* sprite = b->Sprite();
    EXPECT_EQ(sprite->Index(), 0) << "its own index until the first change of state";
    script.Press(0, {200, 150});
    // The scripted touch takes effect when the frame runs, so a check made before Step would still
    // see the old state.
    Step();
    EXPECT_EQ(sprite->Index(), 2) << "pressed";
    // The new index also brought a new mesh: the view's frame now has the size of UI/Odd instead
    // of the 100 x 40 of UI/Wide.
    EXPECT_EQ(b->View()->Frame().size(), Vector3(101, 41, 0)) << "the pressed picture's mesh";
    script.Release(0);
    Step();
    // Index 1, the frame for over, has an empty name, so landing there after a touch would leave
    // the button without a picture.
    EXPECT_EQ(sprite->Index(), 0) << "released: normal, never over";

    b->SetEnableSpriteStates(false);
    script.Press(0, {200, 150});
    Step();
    EXPECT_EQ(sprite->Index(), 0) << "states off: the frame stays";
    script.Release(0);
    Step();
    b->SetEnableSpriteStates(true);
    // The state is set on the control directly, with no touch involved; the button hears of it and
    // moves to the fourth name.
    b->Control()->SetState(VellControlState::Disabled);
    EXPECT_EQ(sprite->Index(), 3);
    b->SetEnabled(false);
    // The control itself still changes state, but the disabled button no longer listens, so the
    // sprite stays at the disabled frame.
    b->Control()->SetState(VellControlState::Normal);
    EXPECT_EQ(sprite->Index(), 3) << "a disabled button hears no state";
}

TEST_F(ButtonTest, ATapActivatesOnceAfterTheTargetAndADragOffNever) {
    VellButtonSpriteView* b = Button();
    Strings calls;
    auto* receiver = Make("Receiver")->AddComponent<Receiver>();
    receiver->out = &calls;
    b->Trigger()->SetScriptToCall(&receiver->GetGameObject());
    b->Trigger()->SetMethodToRun("Pressed");
    b->Trigger()->SetStringToPass("play");
    b->ButtonActivated.Subscribe([&](VellButtonSpriteView& sender) { calls.push_back("activated " + sender.GetName()); });
    Tap({200, 150});
    // The comparison fixes the order as well as the count: the trigger's target is called first,
    // then the subscribers of the button.
    EXPECT_EQ(calls, (Strings{"target play", "activated Button"}));
    calls.clear();
    // The button covers x from 150 to 250 and y from 130 to 170, so (380, 280) is well outside it.
    Drag({{200, 150}, {380, 280}});
    EXPECT_TRUE(calls.empty()) << "pressed, dragged off, released elsewhere";
    // The touch ends inside the button again at (210, 150), but leaving it already ended the
    // press, and coming back does not start a new one.
    Drag({{200, 150}, {380, 280}, {210, 150}});
    EXPECT_TRUE(calls.empty()) << "dragged off and back: the press was lost";
    Tap({20, 20});
    EXPECT_TRUE(calls.empty()) << "beside the button";
    // Adding the button brings one control and one trigger; doubled ones could answer the same tap
    // twice.
    EXPECT_EQ(b->GetGameObject().GetComponents<VellControl>().size(), 1u);
    EXPECT_EQ(b->GetGameObject().GetComponents<VellControlTrigger>().size(), 1u);
}

TEST_F(ButtonTest, TheTriggerAreaFollowsEachMeshWithItsOffsetAndPadding) {
    VellButtonSpriteView* b = Button();
    BoxCollider* area = b->TriggerArea();
    EXPECT_EQ(area->GetCenter(), Vector3(0, 0, 0));
    EXPECT_EQ(area->GetSize(), Vector3(100, 40, 0));
    b->SetTriggerAreaOffset({0, 5, 0});
    b->SetTriggerAreaPadding({10, 10, 0});
    // Starts at a size no collider has, so a handler that did not run would be noticed.
    Vector3 seenByHandlers(-1);
    b->generatedMesh.Subscribe([&](VellSpriteView&) { seenByHandlers = area->GetSize(); });
    b->MeshGenerator()->GenerateMesh();
    EXPECT_EQ(area->GetCenter(), Vector3(0, 5, 0));
    // The padding is added once to the whole size, not once per side: 100 + 10 by 40 + 10.
    EXPECT_EQ(area->GetSize(), Vector3(110, 50, 0));
    // The old size also shows that setting the offset and the padding does not refit the area by
    // itself; the next mesh does.
    EXPECT_EQ(seenByHandlers, Vector3(100, 40, 0)) << "fitted after the mesh's handlers ran";

    b->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    // Called by hand, because GenerateMesh would put a new mesh in place and the case without one
    // would not be reached.
    b->OnGeneratedMesh(*b->MeshGenerator());
    // The padding of 10 is not added to a missing mesh, or an invisible button could still be
    // touched.
    EXPECT_EQ(area->GetSize(), Vector3(0, 0, 0)) << "no mesh: no size";
    EXPECT_EQ(area->GetCenter(), Vector3(0, 5, 0)) << "and the centre stays";
    b->SetCopyTriggerArea(false);
    b->MeshGenerator()->GenerateMesh();
    // With copying off, a real mesh of 100 x 40 no longer reaches the collider, so the zero size
    // from above remains.
    EXPECT_EQ(area->GetSize(), Vector3(0, 0, 0));
}

TEST_F(ButtonTest, TheCaptionSitsInFrontInsideThePaddings) {
    for (bool label : {false, true}) {
        SCOPED_TRACE(label ? "label" : "text button");
        // The casts give both branches the common base type, so the checks below run the same for
        // either control.
        VellSpriteView* owner = label ? static_cast<VellSpriteView*>(Captioned<VellLabel>()) : Captioned<VellTextButton>();
        VellBitmapFontText* caption = CaptionOf(owner, label ? "LabelText" : "ButtonText");
        ASSERT_TRUE(caption) << "made on the first mesh";
        // The paddings come off both sides: 200 - 2 x 10 by 60 - 2 x 5.
        EXPECT_EQ(caption->Frame().size(), Vector3(180, 50, 0));
        EXPECT_EQ(caption->Frame().center, Vector3(0, 0, 0));
        // A second enabling must neither make another caption nor push the existing one a further
        // unit forward.
        owner->SetEnabled(false);
        owner->SetEnabled(true);
        EXPECT_EQ(caption->GetTransform().GetLocalPosition(), Vector3(0, 0, -1)) << "one unit towards the viewer";
        EXPECT_EQ(owner->GetTransform().GetChildCount(), 1);
        caption->SetFontAsset(font);
        caption->SetText("ab");
        auto mesh = MeshOn(&caption->GetGameObject());
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->GetVertexCount(), 8);
        EXPECT_NE(owner->ClampMeshModifier(), nullptr) << "held";
        // The modifier is kept for cropping the caption. In the generator's list it would act on
        // the background's mesh as well.
        EXPECT_TRUE(owner->MeshGenerator()->MeshModifiers().empty()) << "and not listed";
        world().DestroyImmediate(&owner->GetGameObject());
    }
}

TEST_F(ButtonTest, TheButtonCentresItsCaptionAndTheLabelLeavesItsJustificationToItsOwner) {
    VellTextButton* button = Captioned<VellTextButton>();
    VellLabel* label = Captioned<VellLabel>();
    EXPECT_EQ(button->ButtonText()->Horizontal(), VellText::HorizontalJustification::Center);
    label->LabelText()->SetHorizontal(VellText::HorizontalJustification::Right);
    // Both captions are moved to the right before the cycle, so any difference afterwards comes
    // from what the two controls do when enabled.
    button->ButtonText()->SetHorizontal(VellText::HorizontalJustification::Right);
    for (VellSpriteView* v : {static_cast<VellSpriteView*>(button), static_cast<VellSpriteView*>(label)}) {
        v->SetEnabled(false);
        v->SetEnabled(true);
    }
    EXPECT_EQ(label->LabelText()->Horizontal(), VellText::HorizontalJustification::Right) << "set once, kept";
    EXPECT_EQ(button->ButtonText()->Horizontal(), VellText::HorizontalJustification::Center) << "re-centred";
}

TEST_F(ButtonTest, PositionItemPutsTheFramesCentreOnThePoint) {
    VellButtonSpriteView* b = Button();
    // The frame of 80 x 40 is chosen for easy sums, and copying the picture's size would overwrite
    // it.
    b->MeshGenerator()->SetCopyAtlasSize(false);
    b->View()->SetFrame(Box(0, 0, 80, 40));
    struct Case {
        // A plain int, so that 42, which is no listed anchor, can be cast and tried; it places
        // like the centre, number 4.
        int anchor;
        Vector3 at;
    };
    const Case cases[] = {{0, {60, 70, 3}},  {1, {100, 70, 3}}, {2, {140, 70, 3}}, {3, {60, 50, 3}},  {4, {100, 50, 3}},
                          {5, {140, 50, 3}}, {6, {60, 30, 3}},  {7, {100, 30, 3}}, {8, {140, 30, 3}}, {42, {100, 50, 3}}};
    for (const Case& c : cases) {
        b->Sprite()->SetAnchorPoint(VellAnchorPoint(c.anchor));
        // The object ends up where the anchor lies on a frame centred on the point. For the top
        // left that is (100 - 40, 50 + 20), or (60, 70), and z is passed on unchanged.
        b->PositionItem({100, 50, 3});
        EXPECT_EQ(b->GetTransform().GetLocalPosition(), c.at) << "anchor " << c.anchor;
    }
    EXPECT_EQ(b->GetItemSize(), Vector3(80, 40, 0));

    VellLabel* label = Captioned<VellLabel>();
    label->Sprite()->SetAnchorPoint(VellAnchorPoint::TopLeft);
    label->View()->SetFrame(Box(0, 0, 80, 40));
    label->SetEnabled(false); // the view no longer follows the generator: the view's frame places, the generator's sizes
    label->MeshGenerator()->SetFrame(Box(0, 0, 30, 20));
    label->PositionItem({100, 50, 0});
    // Placed by half of the view's 80 x 40. Half of the generator's 30 x 20 would have given (85,
    // 60).
    EXPECT_EQ(label->GetTransform().GetLocalPosition(), Vector3(60, 70, 0));
    EXPECT_EQ(label->GetItemSize(), Vector3(30, 20, 0));
}

TEST_F(ButtonTest, CollidersComeBackOnlyOnAShownButton) {
    VellButtonSpriteView* b = Button();
    BoxCollider* collider = b->TriggerArea();
    MeshRenderer* renderer = b->GetComponent<MeshRenderer>();
    b->EnableColliders(false);
    EXPECT_FALSE(collider->IsEnabled());
    // The renderer decides whether the button counts as shown, so turning it off is enough to keep
    // the collider from coming back.
    renderer->SetEnabled(false);
    b->EnableColliders(true);
    EXPECT_FALSE(collider->IsEnabled()) << "a hidden button stays untouchable";
    renderer->SetEnabled(true);
    b->EnableColliders(true);
    EXPECT_TRUE(collider->IsEnabled());
    Tap({200, 150});
    EXPECT_EQ(b->Sprite()->Index(), 0);
    b->EnableColliders(false);
    int activated = 0;
    // Subscribed after the first tap, so the counter sees nothing but the tap made with the
    // collider off.
    b->ButtonActivated.Subscribe([&](VellButtonSpriteView&) { ++activated; });
    Tap({200, 150});
    EXPECT_EQ(activated, 0) << "no collider, no touch";

    VellLabel* label = Captioned<VellLabel>();
    // The label brings no switching of its own, so a collider is added by hand to show that the
    // call leaves it alone.
    auto* labelCollider = label->GetGameObject().AddComponent<BoxCollider>();
    label->EnableColliders(false);
    EXPECT_TRUE(labelCollider->IsEnabled()) << "a label switches nothing";
}

// As a scene builds them: the label wakes before its child caption, whose clamp modifier is held
// only once it is enabled; the caption is drawn then, not before.
TEST_F(ButtonTest, ALabelBuiltWithItsClampedCaptionLeavesTheDrawingToTheCaption) {
    // Declared outside the block, since the checks need it after the scope has closed and the
    // objects have woken.
    VellBitmapFontText* text = nullptr;
    {
        World::BuildScope scope(world());
        GameObject* go = Make("Built");
        go->AddComponent<VellLabel>()->Sprite()->SetAtlasNames({"UI/Wide"});
        // The name has to be the one the label looks for, so that it adopts this child instead of
        // making a second caption.
        GameObject* child = Make("LabelText");
        child->GetTransform().SetParent(&go->GetTransform(), false);
        text = child->AddComponent<VellBitmapFontText>();
        text->SetFontAsset(font);
        text->SetText("ab");
        text->ClampTextToFrame = true;
    }
    // A caption drawn before it held its clamp modifier would have logged the missing component
    // error, so a clean log shows that the label did not draw it early.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    // No paddings are set here, so the frame is the full 100 x 40 of the label's picture.
    EXPECT_EQ(text->Frame().size(), Vector3(100, 40, 0)) << "the frame was given all the same";
    ASSERT_TRUE(MeshOn(&text->GetGameObject()));
    EXPECT_EQ(MeshOn(&text->GetGameObject())->GetVertexCount(), 8);
}

} // namespace
