// The toggle sprite button under scripted touches: flips and their events, the frames while
// pressed and dragged off, one call of the trigger's target per tap, the flip from code, the
// handlers it keeps on its sprite view, the frame override and the crop.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

using Strings = std::vector<std::string>;

// Drives a toggle with scripted touches and watches it from three sides: the sprite index it
// shows, the state change events it raises and the messages its trigger sends to a target object.
// A tap flips the state, shows that state's picture and raises the event before the target is
// called. The picture change rebuilds the mesh, and the toggle hears of that through its sprite
// view and refits its touch area. The fixture wires all this up once per test and starts recording
// events after the toggle is awake.
class Target : public Behaviour {
    FD_MESSAGES(Target)
public:
    // Has to be set before the first message arrives; Toggled reads it without a null check.
    VellToggleSpriteButton* toggle = nullptr;
    Strings calls;
    // Notes the toggle's state at the moment of the call, which shows whether the flip came before
    // the message.
    void Toggled(std::string text) { calls.push_back(text + (toggle->IsToggled() ? " on" : " off")); }
};

const MessageTable& Target::Messages() {
    // Built once and shared. It ties the method name given to the trigger as text to the member
    // function.
    static const auto t = MessageTable::For<Target>().On("Toggled", &Target::Toggled).Build();
    return t;
}

class ToggleTest : public TouchFixture {
protected:
    ToggleTest() {
        GameObject* go = Make("Toggle");
        go->GetTransform().SetPosition({200, 150, 0});
        go->SetActive(false);
        // As a scene lists them: the sprite view builds its mesh before the toggle listens.
        go->AddComponent<VellSpriteView>()->Sprite()->SetAtlasNames({"UI/Wide", "UI/Odd"});
        toggle = go->AddComponent<VellToggleSpriteButton>();
        // Set before waking, so the touch area can be fitted on enabling to a mesh that already
        // exists.
        toggle->CopyTriggerArea = true;
        go->SetActive(true);
        toggle->ToggleButtonStateChange.Subscribe([this](VellToggleSpriteButton&, const ToggleButtonStateChangeArgs& a) {
            // Written as old state, arrow, new state: "0>1" is off to on.
            events.push_back(std::to_string(int(a.PreviousState)) + ">" + std::to_string(int(a.NewState)));
        });
    }
    // The toggle shows its state through the sprite's index: 0 is the off picture, 1 the on
    // picture.
    int Frame() const { return toggle->SpriteView()->Sprite()->Index(); }

    VellToggleSpriteButton* toggle = nullptr;
    Strings events;
};

TEST_F(ToggleTest, TapsFlipTheStateAndShowItsFrame) {
    EXPECT_EQ(toggle->TriggerArea()->GetSize(), Vector3(100, 40, 0)) << "fitted to the mesh built before it listened";
    // Press and release get a frame each, so the pressed picture can be read before the release
    // flips the state.
    script.Press(0, {200, 150});
    Step();
    EXPECT_EQ(Frame(), 1) << "pressed: the on frame";
    script.Release(0);
    Step();
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(toggle->IsToggled());
    EXPECT_EQ(toggle->TriggerArea()->GetSize(), Vector3(101, 41, 0)) << "the on frame's mesh";
    Tap({200, 150});
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(events, (Strings{"0>1", "1>0"}));

    events.clear();
    // Ends 180 across and 130 up from the centre, far outside a half size of 50 x 20. The press
    // showed index 1, and leaving puts index 0 back without a flip.
    Drag({{200, 150}, {380, 280}});
    EXPECT_EQ(Frame(), 0) << "dragged off: the off state's frame again";
    EXPECT_TRUE(events.empty());
    // Changes the stored state and nothing else. The drag that follows makes the toggle draw from
    // it, hence index 1, and the tap after that flips from on to off.
    toggle->SetIsToggled(true);
    EXPECT_EQ(Frame(), 0) << "a written state shows nothing";
    EXPECT_TRUE(events.empty());
    Drag({{200, 150}, {380, 280}});
    EXPECT_EQ(Frame(), 1) << "dragged off an on toggle";
    Tap({200, 150});
    EXPECT_EQ(events, (Strings{"1>0"})) << "flipped from the written state";

    toggle->Control()->SetState(VellControlState::Disabled);
    Tap({200, 150});
    EXPECT_EQ(events.size(), 1u) << "a disabled control is ignored";
}

TEST_F(ToggleTest, ANamedTargetIsCalledOnceAfterTheFlipAndNotFromCode) {
    auto* target = Make("Target")->AddComponent<Target>();
    target->toggle = toggle;
    toggle->Trigger()->SetScriptToCall(&target->GetGameObject());
    toggle->Trigger()->SetMethodToRun("Toggled");
    toggle->Trigger()->SetStringToPass("ads");
    Tap({200, 150});
    Tap({200, 150});
    EXPECT_EQ(target->calls, (Strings{"ads on", "ads off"}));
    // Runs the same flip as a tap, with picture and event, but a null trigger leaves no target to
    // message. The event list therefore gains an entry while the calls stay at two.
    toggle->TriggerActivated(nullptr);
    EXPECT_EQ(target->calls.size(), 2u) << "code flips without a target";
    EXPECT_TRUE(toggle->IsToggled());
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(events, (Strings{"0>1", "1>0", "0>1"}));
    toggle->SetEnabled(false);
    Tap({200, 150});
    EXPECT_EQ(target->calls.size(), 2u) << "a disabled toggle's trigger calls nothing either";
}

TEST_F(ToggleTest, ReconnectingKeepsOneHandlerBesideOthersOnTheSpriteView) {
    VellSpriteView* sv = toggle->SpriteView();
    int others = 0;
    sv->generatedMesh.Subscribe([&](VellSpriteView&) { ++others; });
    // Repeated so that a handler added twice, or one taken from somebody else, would show in the
    // counts.
    for (int i = 0; i < 3; ++i) {
        toggle->SetEnabled(false);
        EXPECT_EQ(sv->generatedMesh.HandlerCount(), 1) << "ours is gone, the other stays";
        toggle->SetEnabled(true);
    }
    EXPECT_EQ(sv->generatedMesh.HandlerCount(), 2);
    // Spoiled on purpose: the size can return to 100 x 40 only if the toggle's handler runs on the
    // next build.
    toggle->TriggerArea()->SetSize({1, 1, 1});
    sv->MeshGenerator()->GenerateMesh();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(toggle->TriggerArea()->GetSize(), Vector3(100, 40, 0)) << "ours heard it";
}

TEST_F(ToggleTest, OverridingTheFrameStopsCopyingTheAtlasSizeWithOneWarning) {
    toggle->OverrideSpriteFrame = true;
    VellSpriteView* sv = toggle->SpriteView();
    // A layout pass makes the toggle apply the override, which cannot work while the picture's
    // size is copied, so it clears that flag and warns. The second pass finds the flag cleared and
    // has nothing to say.
    sv->View()->Layout();
    sv->View()->SetFrame(Box(0, 0, 60, 30));
    sv->View()->Layout();
    EXPECT_EQ(log().CountContaining("WARNING: (Toggle) disabling togglebutton Sprites CopyAtlasSize to enable the mesh frame "
                                    "to match the togglebutton view frame."),
              1);
    EXPECT_FALSE(sv->MeshGenerator()->CopyAtlasSize());
    // Switches to the 101 x 41 picture. With the size no longer copied, the rebuilt mesh keeps the
    // view's 60 x 30.
    Tap({200, 150});
    EXPECT_EQ(MeshOn(&toggle->GetGameObject())->GetBounds().size(), Vector3(60, 30, 0)) << "the on frame at the view's size";
}

TEST_F(ToggleTest, ClampMeshListsTheModifierOnceAndCrops) {
    toggle->ClampMesh(Box(0, 0, 50, 40));
    // Replaces the first crop rather than adding to it. Centred on -25 and 50 wide it covers x -50
    // to 0, the left half of the mesh; together with the first crop of -25 to 25 it would leave
    // just -25 to 0.
    toggle->ClampMesh(Box(-25, 0, 50, 40));
    VellSpriteMeshGenerator* g = toggle->SpriteView()->MeshGenerator();
    ASSERT_EQ(g->MeshModifiers().size(), 1u);
    EXPECT_EQ(g->MeshModifiers()[0].Get(), toggle->SpriteView()->ClampMeshModifier());
    const Bounds b = MeshOn(&toggle->GetGameObject())->GetBounds();
    EXPECT_EQ(b.min().x, -50.0f);
    EXPECT_EQ(b.max().x, 0.0f);
}

} // namespace
