// The slider and the joysticks under scripted drags: values from where the touch is, the
// thumb and the fill that follow, releases, touches begun elsewhere, disabled controls, the
// frames and touch areas taken from the meshes, and the joysticks' limits and triggers.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellRoundSpriteJoyStick.h"
#include "framework/ui/VellSliderSpriteView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellSquareSpriteJoyStick.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

// Builds a slider, drives it with one scripted finger and counts its valueChanged calls in
// `changes`, which tests set back to zero before the part they measure.
class SliderTest : public TouchFixture {
protected:
    /// A slider at (200, 150): tracks 300 x 20, a 32 x 32 thumb, a touch area 40 wider than the track.
    VellSliderSpriteView* Slider(bool horizontal = true) {
        GameObject* go = Make("Slider");
        go->GetTransform().SetPosition({200, 150, 0});
        // The slider is set up while inactive and switched on last, so it first becomes active
        // with its tracks, thumb and callback in place.
        go->SetActive(false);
        auto* s = go->AddComponent<VellSliderSpriteView>();
        s->SetIsHorizontal(horizontal);
        s->SetTriggerAreaPadding(horizontal ? Vector3(40, 0, 0) : Vector3(0, 40, 0));
        const Bounds track = horizontal ? Box(0, 0, 300, 20) : Box(0, 0, 20, 300);
        for (VellSpriteView* sv : {s->MaximumTrackSprite(), s->MinimumTrackSprite()}) {
            sv->Sprite()->SetAtlasNames({"UI/Wide"});
            // With copying left on, the picture would set the size: the same picture gives the
            // joysticks below a 100 x 40 background. Off, the frame given here holds.
            sv->MeshGenerator()->SetCopyAtlasSize(false);
            sv->MeshGenerator()->SetFrame(track);
        }
        s->ThumbSprite()->Sprite()->SetAtlasNames({"UI/Square"});
        s->valueChanged = [this](VellSliderSpriteView&) { ++changes; };
        go->SetActive(true);
        return s;
    }
    /// Presses on the slider's centre and moves to `to`; the finger stays down.
    void PressAndMove(Vector2 to) {
        // The press gets a step of its own before the move, so the touch begins on the slider and
        // what follows is a drag.
        script.Press(0, {200, 150});
        Step();
        script.MoveTo(0, to);
        Step();
    }
    static float ThumbX(VellSliderSpriteView* s) { return s->ThumbSprite()->GetTransform().GetLocalPosition().x; }
    static std::shared_ptr<Mesh> Fill(VellSliderSpriteView* s) { return MeshOn(&s->MinimumTrackSprite()->GetGameObject()); }
    int changes = 0;
};

TEST_F(SliderTest, ANewSliderSitsInTheMiddleOfItsMeshes) {
    VellSliderSpriteView* s = Slider();
    EXPECT_FLOAT_EQ(s->SliderValue(), 0.5f);
    EXPECT_FLOAT_EQ(s->ReturnValue(), 50);
    EXPECT_EQ(s->View()->Frame().size(), Vector3(300, 32, 0)) << "the track's length, the thumb's height";
    // The padding is added once to the whole size, 300 + 40, not once on each side.
    EXPECT_EQ(s->TriggerArea()->GetSize(), Vector3(340, 32, 0));
    // The fill and the thumb sit at different depths on the negative z side, the way the mesh
    // normals point, so the thumb lies in front of the fill and the fill in front of the track.
    EXPECT_EQ(s->MinimumTrackSprite()->GetTransform().GetLocalPosition(), Vector3(0, 0, -10));
    EXPECT_EQ(s->ThumbSprite()->GetTransform().GetLocalPosition(), Vector3(0, 0, -20));
    // The fill ends at the thumb: -150 + 300 * 0.5 = 0.
    EXPECT_FLOAT_EQ(Fill(s)->GetBounds().max().x, 0) << "the fill shows the left half";
    EXPECT_EQ(s->MinimumTrackSprite()->MeshGenerator()->MeshModifiers().size(), 1u) << "its clamp listed once";
    EXPECT_EQ(changes, 0);
}

TEST_F(SliderTest, ADragSetsTheValueFromWhereTheTouchIs) {
    VellSliderSpriteView* s = Slider();
    struct Case {
        float screenX, value;
    };
    // The track runs from screen x 50 to 350, so 275 gives (275 - 50) / 300 = 0.75. 360 and 40 lie
    // past its ends but inside the padded touch area, and clamp to 1 and 0.
    for (const Case& c : {Case{275, 0.75f}, {125, 0.25f}, {360, 1}, {40, 0}, {200, 0.5f}}) {
        SCOPED_TRACE(c.screenX);
        PressAndMove({c.screenX, 150});
        EXPECT_FLOAT_EQ(s->SliderValue(), c.value);
        EXPECT_FLOAT_EQ(s->ReturnValue(), 100 * c.value);
        EXPECT_FLOAT_EQ(ThumbX(s), -150 + 300 * c.value);
        EXPECT_NEAR(Fill(s)->GetBounds().max().x, -150 + 300 * c.value, 1e-3f);
        // The fill is cut at its right end while its left end stays at the track's start.
        EXPECT_FLOAT_EQ(Fill(s)->GetBounds().min().x, -150);
        // Letting go is needed before the next case, because PressAndMove presses the same finger
        // again.
        script.Release(0);
        Step();
        EXPECT_FLOAT_EQ(s->SliderValue(), 0.5f) << "springs back";
    }
}

TEST_F(SliderTest, ReleasesResetOnlyTouchesThatBeganOnTheSlider) {
    VellSliderSpriteView* s = Slider();
    s->SetResetOnRelease(false);
    PressAndMove({275, 150});
    script.Release(0);
    Step();
    EXPECT_FLOAT_EQ(s->SliderValue(), 0.75f) << "no reset asked for";
    s->SetResetOnRelease(true);
    changes = 0;
    // This touch starts 100 above the centre, outside the 32 high touch area, then crosses the
    // slider and ends on it. The value stays at the 0.75 left by the first drag.
    Drag({{200, 250}, {125, 150}, {130, 150}});
    EXPECT_FLOAT_EQ(s->SliderValue(), 0.75f) << "begun elsewhere: neither the drag nor the release counts";
    EXPECT_EQ(changes, 0);
    // The same release rule now applies, since the tap begins on the slider: 0.75 goes back to 0.5
    // in a single reported change.
    Tap({200, 150});
    EXPECT_FLOAT_EQ(s->SliderValue(), 0.5f);
    EXPECT_EQ(changes, 1);
    s->Control()->SetState(VellControlState::Disabled);
    Drag({{200, 150}, {275, 150}});
    EXPECT_FLOAT_EQ(s->SliderValue(), 0.5f) << "a disabled slider ignores drags";
}

TEST_F(SliderTest, WritesAreClampedAndOnlyChangesAreReported) {
    VellSliderSpriteView* s = Slider();
    struct Case {
        float write, stored;
        int changes;
    };
    // The cases run in order, each starting from the value the one before it stored. 0.2000001 is
    // a different float from 0.2 but too close to count as a change, and NaN is dropped, leaving
    // 0.2 in place.
    for (const Case& c : {Case{1.7f, 1, 1}, {-3, 0, 1}, {0, 0, 0}, {0.2f, 0.2f, 1}, {0.2000001f, 0.2f, 0}, {std::nanf(""), 0.2f, 0}}) {
        changes = 0;
        s->SetSliderValue(c.write);
        EXPECT_FLOAT_EQ(s->SliderValue(), c.stored) << c.write;
        EXPECT_EQ(changes, c.changes) << c.write;
    }
    changes = 0;
    int laidOut = 0;
    s->didLayout = [&](VellSliderSpriteView&) { ++laidOut; };
    // Rebuilding the track's mesh lays the slider out again, and the thumb must return to the same
    // value's place, -150 + 60 = -90.
    s->MaximumTrackSprite()->MeshGenerator()->GenerateMesh();
    EXPECT_EQ(changes, 0) << "a new mesh redisplays without reporting a value";
    EXPECT_GE(laidOut, 1);
    EXPECT_FLOAT_EQ(ThumbX(s), -150 + 300 * 0.2f);
}

TEST_F(SliderTest, TheBarsHalfLengthIsAtLeastOne) {
    VellSliderSpriteView* s = Slider();
    // Copying has to be off first, or the next layout would replace the frame set by hand with one
    // taken from the meshes.
    s->SetCopyViewArea(false);
    s->View()->SetFrame(Box(0, 0, 1, 20));
    s->UpdateDisplay();
    // Half of a length of 1 is 0.5, which is raised to 1, so the full value puts the thumb at -1 +
    // 2 * 1 = 1.
    s->SetSliderValue(1);
    EXPECT_FLOAT_EQ(ThumbX(s), 1);
    s->SetCopyViewArea(true);
    s->SetViewAreaOffset({5, 0, 0});
    s->SetViewAreaPadding({10, 4, 0});
    // The minimum track is left alone, yet the frame comes out as the padding only: the view area
    // is taken from the maximum track and the thumb.
    for (VellSpriteView* sv : {s->MaximumTrackSprite(), s->ThumbSprite()}) sv->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    s->UpdateDisplay();
    EXPECT_EQ(s->View()->Frame().size(), Vector3(10, 4, 0)) << "without meshes the padding alone";
    EXPECT_EQ(s->View()->Frame().center, Vector3(5, 0, 0));
}

TEST_F(SliderTest, AVerticalSliderFollowsTheTouchUpwards) {
    VellSliderSpriteView* s = Slider(false);
    // 75 above the centre of a 300 long track: (75 + 150) / 300 = 0.75.
    PressAndMove({200, 225});
    EXPECT_FLOAT_EQ(s->SliderValue(), 0.75f);
    EXPECT_FLOAT_EQ(s->ThumbSprite()->GetTransform().GetLocalPosition().y, 75);
    EXPECT_NEAR(Fill(s)->GetBounds().max().y, 75, 1e-3f);
    script.Release(0);
    Step();
}

// Serves both joystick types, which share the VellSpriteJoyStick callback, and counts value
// changes as the slider fixture does.
class JoystickTest : public TouchFixture {
protected:
    /// A joystick at (200, 150) with a background of `picture` and a 32 x 32 thumb.
    template <class J>
    J* Stick(const std::string& picture) {
        GameObject* go = Make("Stick");
        go->GetTransform().SetPosition({200, 150, 0});
        go->SetActive(false);
        J* j = go->AddComponent<J>();
        j->Background()->Sprite()->SetAtlasNames({picture});
        j->Thumb()->Sprite()->SetAtlasNames({"UI/Square"});
        j->valueChanged = [this](VellSpriteJoyStick&) { ++changes; };
        go->SetActive(true);
        return j;
    }
    /// Presses on the centre, moves to each point in turn; the finger stays down.
    void Hold(const std::vector<Vector2>& points) {
        // One step per point lets each move be handled as its own drag. The finger must be up
        // before this is called again.
        script.Press(0, {200, 150});
        Step();
        for (Vector2 p : points) {
            script.MoveTo(0, p);
            Step();
        }
    }
    static Vector3 ThumbAt(VellSpriteJoyStick* j) { return j->Thumb()->GetTransform().GetLocalPosition(); }
    int changes = 0;
};

TEST_F(JoystickTest, TheRoundStickStaysInsideItsBackgroundsCircle) {
    auto* j = Stick<VellRoundSpriteJoyStick>("UI/Square");
    EXPECT_FLOAT_EQ(j->Radius(), 16) << "half the background";
    EXPECT_FLOAT_EQ(j->TriggerArea()->GetRadius(), 16);
    struct Case {
        Vector2 to, offset, value;
    };
    // (230, 190) is (30, 40) from the centre, a length of 50, so it is scaled by 16 / 50 to (9.6,
    // 12.8) and keeps its direction. (5, 5) is about 7.1 long and stays as it is; (0, 16) is
    // exactly on the rim. The value is the offset over the radius.
    for (const Case& c : {Case{{230, 190}, {9.6f, 12.8f}, {0.6f, 0.8f}}, {{205, 155}, {5, 5}, {5 / 16.0f, 5 / 16.0f}},
                          {{200, 166}, {0, 16}, {0, 1}}}) {
        Hold({c.to});
        ExpectNear(j->Offset(), c.offset);
        ExpectNear(j->Value(), c.value);
        ExpectNear(ThumbAt(j), Vector3(c.offset, -10), "the thumb keeps its z");
        script.Release(0);
        Step();
        EXPECT_EQ(j->Offset(), Vector2(0, 0)) << "back to the centre";
        EXPECT_EQ(ThumbAt(j), Vector3(0, 0, -10));
    }
}

TEST_F(JoystickTest, TheSquareStickClampsEachAxisToItsRange) {
    auto* j = Stick<VellSquareSpriteJoyStick>("UI/Wide");
    EXPECT_EQ(j->Range(), Vector2(50, 20));
    EXPECT_EQ(j->TriggerArea()->GetSize(), Vector3(100, 40, 0));
    // The touch is (80, -30) from the centre. Each axis is cut on its own, to 50 and -20, so
    // unlike on the round stick the direction may change.
    Hold({{280, 120}});
    EXPECT_EQ(j->Offset(), Vector2(50, -20));
    EXPECT_EQ(j->Value(), Vector2(1, -1));
    changes = 0;
    script.MoveTo(0, {290, 100}); // the same clamped point
    Step();
    EXPECT_EQ(changes, 0);
    // (10, 10) from the centre over a range of (50, 20) gives (0.2, 0.5).
    script.MoveTo(0, {210, 160});
    StepFrames(2); // back over the stick: entered, then dragged over
    EXPECT_EQ(j->Value(), Vector2(0.2f, 0.5f));
    j->SetResetOnRelease(false);
    script.Release(0);
    Step();
    EXPECT_EQ(j->Offset(), Vector2(10, 10)) << "no reset asked for: the thumb stays";
    // The one change is the move back over the stick; a release without a reset reports nothing.
    EXPECT_EQ(changes, 1);
}

TEST_F(JoystickTest, TouchesBegunElsewhereAndDisabledControlsAreIgnored) {
    auto* j = Stick<VellSquareSpriteJoyStick>("UI/Wide");
    // Starts outside the stick's 100 x 40 area, then moves across it.
    Drag({{20, 20}, {210, 160}, {220, 160}});
    EXPECT_EQ(changes, 0);
    j->Control()->SetState(VellControlState::Disabled);
    Drag({{200, 150}, {210, 160}});
    EXPECT_EQ(changes, 0);
    j->Control()->SetState(VellControlState::Normal);
    VellGestureTouch touch;
    // The event is called directly here, so the touch has to name the stick as the place where it
    // began, or it would be ignored like the one above.
    touch.startHit.transform = &j->GetTransform();
    touch.position = {210, 160};
    // A zero scale cannot be undone to turn the touch into local units, so the drag must leave the
    // offset alone.
    j->GetTransform().SetLocalScale({0, 1, 1});
    j->OnDragEvent(*j->Control(), &touch);
    EXPECT_EQ(j->Offset(), Vector2(0, 0)) << "a flattened stick cannot be dragged";
    // The touch is 10 to the right in the world; at twice the width that is 10 / 2 = 5 local
    // units, while y keeps its 10.
    j->GetTransform().SetLocalScale({2, 1, 1});
    j->OnDragEvent(*j->Control(), &touch);
    EXPECT_EQ(j->Offset(), Vector2(5, 10)) << "offsets are in the stick's own units";
}

TEST_F(JoystickTest, AnEmptyBackgroundSwitchesTheTriggerOffUntilItHasAMeshAgain) {
    for (bool round : {true, false}) {
        SCOPED_TRACE(round ? "round" : "square");
        // Both arms need a common pointer type; casting the first to the base lets the second
        // convert by itself.
        VellSpriteJoyStick* j = round ? static_cast<VellSpriteJoyStick*>(Stick<VellRoundSpriteJoyStick>("UI/Square"))
                                      : Stick<VellSquareSpriteJoyStick>("UI/Square");
        // Fetched through the base class because the round stick's trigger is a sphere and the
        // square one's a box.
        Collider* trigger = j->GetComponent<Collider>();
        ASSERT_TRUE(trigger);
        VellSpriteView* background = j->Background();
        background->Sprite()->SetAtlasNames({});
        background->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
        background->generatedMesh.Raise(*background); // as a build that left no mesh would be heard
        EXPECT_FALSE(trigger->IsEnabled());
        EXPECT_EQ(j->View()->Frame().size(), Vector3(0, 0, 0));
        background->Sprite()->SetAtlasNames({"UI/Wide"});
        background->MeshGenerator()->GenerateMesh();
        EXPECT_TRUE(trigger->IsEnabled()) << "on again";
        EXPECT_EQ(j->View()->Frame().size(), Vector3(100, 40, 0));
        // The round stick takes half of the longer side, 100 / 2 = 50, where the square one keeps
        // a half for each axis.
        if (round) EXPECT_FLOAT_EQ(static_cast<VellRoundSpriteJoyStick*>(j)->Radius(), 50);
        else EXPECT_EQ(static_cast<VellSquareSpriteJoyStick*>(j)->Range(), Vector2(50, 20));
        Hold({{210, 160}});
        EXPECT_NE(j->Offset(), Vector2(0, 0)) << "touchable";
        script.Release(0);
        Step();
        // The next stick is made at the same position, so this one has to be gone at once or both
        // would lie under the same touches.
        world().DestroyImmediate(&j->GetGameObject());
    }
}

TEST_F(JoystickTest, LimitsNeverReachZero) {
    auto* round = Stick<VellRoundSpriteJoyStick>("UI/Square");
    // The radius divides the offset to give the value, so zero and negative sizes are replaced by
    // something above zero.
    round->SetRadius(0);
    EXPECT_GT(round->Radius(), 0);
    round->SetRadius(-5);
    EXPECT_GT(round->Radius(), 0);
    auto* square = Stick<VellSquareSpriteJoyStick>("UI/Square");
    square->SetRange({0, -1});
    EXPECT_GT(square->Range().x, 0);
    EXPECT_GT(square->Range().y, 0);
    // A zero range would make this 0 / 0, which is NaN and equal to nothing.
    EXPECT_EQ(square->Value(), Vector2(0, 0));
}

} // namespace
