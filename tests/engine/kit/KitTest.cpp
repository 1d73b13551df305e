// The sprite kit: packed-sprite animations, buttons through the kit manager, toggles, the
// global input block and showing and hiding renderers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitToggleButton.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// Builds a fresh atlas over a 64 by 16 picture for the caller to own. Three frames are 16 by 16
// and Big is half as high, so a size taken from the wrong frame shows up in the tests. Run loops
// and Once does not, both at 10 frames a second, so one frame lasts 0.1 s.
std::shared_ptr<SpriteAtlas> MakeAtlas() {
    auto tex = std::make_shared<Texture2D>(64, 16);
    Json doc = Json::parse(R"({
        "frames": {"F0": [0, 0, 16, 16], "F1": [16, 0, 16, 16], "F2": [32, 0, 16, 16], "Big": [48, 0, 16, 8]},
        "animations": {"Run": {"frames": ["F0", "F1", "F2"], "fps": 10, "loop": true},
                       "Once": {"frames": ["F0", "F1"], "fps": 10, "loop": false}}})");
    return SpriteAtlas::FromJson(doc, tex, "test atlas");
}

/// Receives the method a kit button sends by name.
class Receiver : public Behaviour {
    FD_MESSAGES(Receiver)
public:
    void OnPlay() { ++plays; }
    int plays = 0;
};

// Ties the string "OnPlay" to the member function, which is how a button that holds just a method
// name can reach it. The table is a function-local static, so it is built on the first call and
// shared by later ones.
const MessageTable& Receiver::Messages() {
    static const auto table = MessageTable::For<Receiver>().On("OnPlay", &Receiver::OnPlay).Build();
    return table;
}

// Whatever is neither Press nor Release comes out as "Tap", so a new event type would need its own
// branch here.
const char* Name(KitEventType t) { return t == KitEventType::Press ? "Press" : t == KitEventType::Release ? "Release" : "Tap"; }

// Fixture for a 320 by 240 screen with one camera that carries the kit manager. Tests feed touches
// through the script, step the world and then compare the shared event list.
class KitTest : public test::WorldFixture {
protected:
    KitTest() {
        // The input system below gets the same size, and ScreenOf adds half of it, (160, 120). The
        // three have to change together or scripted touches land beside their targets.
        Screen::SetResolution(320, 240);
        input = &world().AddSystem<InputSystem>(320, 240);
        world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        // The script drives the input system it is given here, so that system has to be added
        // first.
        script = std::make_unique<ScriptedInput>(*input);
        // Drawing checks ask the null renderer for this camera by name, so renaming it breaks
        // them.
        GameObject* cam = Make("KitCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        manager = cam->AddComponent<KitManager>();
    }
    // Kit coordinates: the manager's camera puts world (0, 0) at the screen's centre, a unit a pixel.
    static Vector2 ScreenOf(Vector2 world) { return world + Vector2(160, 120); }

    // Makes a control of the given type, centred on pos, that logs its events. With the default 40
    // by 20 size a button at (50, 0) covers x from 30 to 70 and y from -10 to 10, the edges the
    // touch tests aim around.
    template <class B = KitButton>
    B* MakeButton(const std::string& name, Vector3 pos, Vector2 size = {40, 20}) {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition(pos);
        B* b = go->AddComponent<B>();
        b->width = size.x;
        b->height = size.y;
        // The name is captured by value because the handler runs long after this call has
        // returned.
        b->onInput.Subscribe([this, name](const KitInputEvent& e) { events.push_back(name + " " + Name(e.type)); });
        return b;
    }
    // Plays a whole tap with finger 1. Two frames are stepped so that the press and the release
    // have both been handled by the time it returns, and callers can check events straight away.
    void TapAt(Vector2 screen) {
        script->Tap(1, screen);
        StepFrames(2);
    }

    InputSystem* input = nullptr;
    std::unique_ptr<ScriptedInput> script;
    KitManager* manager = nullptr;
    // One list for all buttons made by MakeButton, in order of arrival, so it also shows which of
    // several controls reacted first.
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;

// ---- packed sprites ------------------------------------------------------------------------

TEST_F(KitTest, PackedSpritePlaysAtItsFrameRateAndLoops) {
    PackedSprite* s = Make("Fruit")->AddComponent<PackedSprite>();
    s->atlas = MakeAtlas();
    s->PlayAnim("Run");
    EXPECT_EQ(s->GetCurrentAnimation(), "Run");
    EXPECT_TRUE(s->IsAnimating());
    std::vector<std::string> seen;
    // The first sample is taken at 0.05 s, not at 0, so the opening F0 is seen once. At 0.10 s the
    // sprite moves to F1, at 0.20 s to F2, and at 0.30 s it wraps to F0.
    for (int i = 0; i < 7; ++i) {
        Step(0.05f);
        seen.push_back(s->GetCurrentFrame());
    }
    // 10 frames a second seen every 0.05 s: each frame twice, then the first again.
    EXPECT_EQ(seen, (Lines{"F0", "F1", "F1", "F2", "F2", "F0", "F0"}));
    EXPECT_TRUE(s->IsAnimating());
}

TEST_F(KitTest, OneShotStopsOnItsLastFrameAndStopHoldsTheFrame) {
    PackedSprite* s = Make("Fruit")->AddComponent<PackedSprite>();
    s->atlas = MakeAtlas();
    s->PlayAnim("Once");
    // Once has two frames and is over after 0.2 s, so half a second leaves plenty of time to wrap
    // wrongly. The finished animation still counts as the current one.
    StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(s->GetCurrentFrame(), "F1");
    EXPECT_FALSE(s->IsAnimating());
    EXPECT_EQ(s->GetCurrentAnimation(), "Once");

    s->PlayAnim("Run");
    Step(0.1f);
    ASSERT_EQ(s->GetCurrentFrame(), "F1");
    s->StopAnim();
    // Had it kept running, five more frames from F1 would have ended on F0, so F1 here means that
    // it really stood still.
    StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(s->GetCurrentFrame(), "F1");
    EXPECT_FALSE(s->IsAnimating());

    s->staticFrame = "Big";
    // Clearing goes further than stopping: the current name becomes empty and the sprite falls
    // back to its static frame.
    s->ClearAnim();
    EXPECT_EQ(s->GetCurrentAnimation(), "");
    EXPECT_EQ(s->GetCurrentFrame(), "Big");
}

TEST_F(KitTest, PauseHoldsTheFrameAndResumeGoesOn) {
    PackedSprite* s = Make("Fruit")->AddComponent<PackedSprite>();
    s->atlas = MakeAtlas();
    s->PlayAnim("Run");
    Step(0.1f);
    s->PauseAnim();
    // Ten frames' worth of time; a sprite that ignored the pause would have moved from F1 to F2.
    // Unlike a stopped sprite, a paused one still reports that it is animating.
    StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(s->GetCurrentFrame(), "F1");
    EXPECT_TRUE(s->IsAnimating());
    s->UnpauseAnim();
    // One frame's time after resuming gives F2, so the paused second is not caught up.
    Step(0.1f);
    EXPECT_EQ(s->GetCurrentFrame(), "F2");
}

TEST_F(KitTest, UnknownAnimationIsAWarningAndChangesNothing) {
    PackedSprite* s = Make("Fruit")->AddComponent<PackedSprite>();
    s->atlas = MakeAtlas();
    s->PlayAnim("Run");
    // Moves on to F1 first, so that a restart caused by the failed call would be visible as F0.
    Step(0.1f);
    s->PlayAnim("Dance");
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Fruit) the sprite has no animation \"Dance\""));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(s->GetCurrentAnimation(), "Run");
    EXPECT_EQ(s->GetCurrentFrame(), "F1");
    EXPECT_TRUE(s->IsAnimating());
    EXPECT_FALSE(s->HasAnimation("Dance"));
    EXPECT_FALSE(s->HasAnimation(""));
}

TEST_F(KitTest, SpriteOwnAnimationsComeBeforeTheAtlasAndSizeFollowsTheFrame) {
    PackedSprite* s = Make("Fruit")->AddComponent<PackedSprite>();
    s->atlas = MakeAtlas();
    // Shares its name with the atlas's Run but shows Big, so the frame tells which of the two was
    // chosen. The frame is in place as soon as PlayAnim returns, with no step needed.
    s->animations.push_back({"Run", {"Big"}, 5, false});
    s->PlayAnim("Run");
    EXPECT_EQ(s->GetCurrentFrame(), "Big");
    EXPECT_EQ(s->GetFramePixelSize("Run"), Vector2(16, 8));
    EXPECT_FLOAT_EQ(s->GetWidth(), 16);
    EXPECT_FLOAT_EQ(s->GetHeight(), 8);
    // Sized as the derby sizes its next-fruit icon: 45 high, width in proportion.
    const Vector2 px = s->GetFramePixelSize("Run");
    // For the 16 by 8 frame this is 16 * 45 / 8 = 90.
    s->SetSize(px.x * 45 / px.y, 45);
    EXPECT_FLOAT_EQ(s->GetWidth(), 90);
    EXPECT_FLOAT_EQ(s->GetHeight(), 45);
}

TEST_F(KitTest, BrokenAtlasDescriptionsAreRefusedWithTheirPath) {
    auto tex = std::make_shared<Texture2D>(32, 32);
    // Each description breaks a single rule, and the expected error names the JSON path of the
    // offending entry. The first frame, for example, is 64 wide in a picture of 32.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"frames": {"A": [0, 0, 64, 8]}})", "ERROR: (a.json) /frames/A: the frame lies outside the picture"},
        {R"({"frames": {"A": [0, 0]}})", "ERROR: (a.json) /frames/A: expected [x, y, width, height]"},
        {R"({"frames": {"A": [0, 0, 8, 8]}, "animations": {"Go": {"frames": ["B"]}}})",
         "ERROR: (a.json) /animations/Go/frames: names a frame the atlas lacks"},
        {R"({"frames": {"A": [0, 0, 8, 8]}, "animations": {"Go": {"frames": ["A"], "fps": 0}}})",
         "ERROR: (a.json) /animations/Go/fps: expected a positive frame rate"},
    };
    for (const Case& c : cases) {
        // Without this an error left by an earlier case could satisfy the check for the current
        // one.
        log().Clear();
        EXPECT_EQ(SpriteAtlas::FromJson(Json::parse(c.json), tex, "a.json"), nullptr) << c.json;
        EXPECT_TRUE(log().Has(LogLevel::Error, c.error)) << c.json;
    }
}

TEST_F(KitTest, AtlasFramesAreReadFromTheTopOfThePicture) {
    auto atlas = SpriteAtlas::FromJson(Json::parse(R"({"frames": {"Top": [4, 0, 8, 6]}})"),
                                       std::make_shared<Texture2D>(32, 16), "a.json");
    ASSERT_TRUE(atlas);
    Rect r;
    ASSERT_TRUE(atlas->GetFrame("Top", r));
    // The description counts y from the top, so the result is 16 - 0 - 6 = 10.
    EXPECT_EQ(r, Rect(4, 10, 8, 6)); // texture rows run bottom to top
}

// ---- buttons -------------------------------------------------------------------------------

TEST_F(KitTest, ScriptedTouchOnAButtonPressesReleasesAndTaps) {
    MakeButton("Play", {50, 0, 0});
    Step();
    script->Press(1, ScreenOf({55, 5}));
    Step();
    EXPECT_EQ(events, (Lines{"Play Press"}));
    script->Release(1);
    Step();
    EXPECT_EQ(events, (Lines{"Play Press", "Play Release", "Play Tap"}));
}

TEST_F(KitTest, TouchBesideTheButtonReachesNothing) {
    MakeButton("Play", {50, 0, 0});
    Step();
    // The first two points lie one unit past the right edge at 70 and the top edge at 10. The
    // third is the button's mirror image, which would hit if the x axis were flipped.
    for (Vector2 beside : {Vector2(71, 0), Vector2(50, 11), Vector2(-50, 0)}) TapAt(ScreenOf(beside));
    EXPECT_TRUE(events.empty());
}

TEST_F(KitTest, ReleaseOffTheButtonIsNoTap) {
    MakeButton("Play", {50, 0, 0});
    Step();
    script->Press(1, ScreenOf({50, 0}));
    Step();
    // x = 120 is well past the edge at 70. The button that took the press still hears the release,
    // but no tap follows.
    script->MoveTo(1, ScreenOf({120, 0}));
    Step();
    script->Release(1);
    Step();
    EXPECT_EQ(events, (Lines{"Play Press", "Play Release"}));
}

TEST_F(KitTest, GlobalInputBlockKeepsEveryTouchFromTheControls) {
    Receiver* r = Make("Menu")->AddComponent<Receiver>();
    KitButton* b = MakeButton("Play", {50, 0, 0});
    b->target = &r->GetGameObject();
    // A tap on the button now also calls OnPlay on the target, so plays counts completed taps
    // separately from the event list.
    b->method = "OnPlay";
    Step();
    manager->SetInputBlocked(true);
    EXPECT_TRUE(manager->IsInputBlocked());
    TapAt(ScreenOf({50, 0}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(r->plays, 0);

    // A press made before the block does not end in a tap once it is set.
    manager->SetInputBlocked(false);
    script->Press(1, ScreenOf({50, 0}));
    Step();
    manager->SetInputBlocked(true);
    // Under the block the button does not even hear the release, so its list ends with the press.
    script->Release(1);
    Step();
    EXPECT_EQ(events, (Lines{"Play Press"}));

    manager->SetInputBlocked(false);
    TapAt(ScreenOf({50, 0}));
    // A count of exactly one shows that the two blocked attempts were dropped and not delivered
    // late.
    EXPECT_EQ(r->plays, 1);
}

TEST_F(KitTest, DisabledControlsAndCollidersTakeNoTouchButStayVisible) {
    KitButton* b = MakeButton("Play", {50, 0, 0});
    PackedSprite* look = b->GetGameObject().AddComponent<PackedSprite>();
    look->atlas = MakeAtlas();
    look->staticFrame = "F0";
    Step();
    b->SetControlIsEnabled(false);
    TapAt(ScreenOf({50, 0}));
    // The control is switched back on before its collider goes off, so the second tap tests the
    // collider alone.
    b->SetControlIsEnabled(true);
    b->SetColliderEnabled(false);
    TapAt(ScreenOf({50, 0}));
    EXPECT_TRUE(events.empty());
    auto* nr = world().GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>();
    EXPECT_EQ(nr->DrawnNames("KitCamera"), (Lines{"Play"}));
    b->SetColliderEnabled(true);
    TapAt(ScreenOf({50, 0}));
    EXPECT_EQ(events, (Lines{"Play Press", "Play Release", "Play Tap"}));
}

TEST_F(KitTest, TheNearestOfOverlappingControlsGetsTheTouch) {
    MakeButton("Back", {0, 0, 5});
    // The camera stands at z = -10, so Front is 11 units away and Back 15.
    MakeButton("Front", {0, 0, 1});
    Step();
    script->Press(1, ScreenOf({0, 0}));
    Step();
    EXPECT_EQ(events, (Lines{"Front Press"}));
    EXPECT_EQ(manager->HitTest(ScreenOf({0, 0}))->GetName(), "Front");
}

TEST_F(KitTest, ScaledButtonsHitOverTheirScaledRectangle) {
    KitButton* b = MakeButton("Zoom", {0, 0, 0});
    b->GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    // The half width grows from 20 to 22, so 21 hits only because of the scale and 23 still
    // misses. No step is run in between: the hit test has to read the current scale.
    EXPECT_EQ(manager->HitTest(ScreenOf({21, 0})), b);
    EXPECT_EQ(manager->HitTest(ScreenOf({23, 0})), nullptr);
}

TEST_F(KitTest, TheMouseWorksLikeAFinger) {
    MakeButton("Play", {50, 0, 0});
    Step();
    script->MouseMove(ScreenOf({50, 0}));
    script->MouseDown(0);
    Step();
    script->MouseUp(0);
    Step();
    EXPECT_EQ(events, (Lines{"Play Press", "Play Release", "Play Tap"}));
}

TEST_F(KitTest, KitManagerExistsOnlyWhileOneLives) {
    EXPECT_TRUE(KitManager::Exists());
    EXPECT_EQ(KitManager::Instance(), manager);
    // The manager pointer is dead from here on and must not be used again.
    world().DestroyImmediate(&manager->GetGameObject());
    EXPECT_FALSE(KitManager::Exists());
}

// ---- toggles -------------------------------------------------------------------------------

TEST_F(KitTest, ToggleFlipsBeforeItsHandlerRuns) {
    auto* t = MakeButton<KitToggleButton>("Music", {0, 0, 0});
    std::vector<std::string> seen;
    t->onInput.Subscribe([&](const KitInputEvent& e) {
        // The handler hears presses and releases too; they are filtered out so that each tap adds
        // one name. Starting from On, a flip made after the handler would give On, Off instead.
        if (e.type == KitEventType::Tap) seen.push_back(t->GetStateName());
    });
    Step();
    EXPECT_EQ(t->GetStateName(), "On");
    TapAt(ScreenOf({0, 0}));
    TapAt(ScreenOf({0, 0}));
    EXPECT_EQ(seen, (Lines{"Off", "On"}));
}

TEST_F(KitTest, ToggleStatesSetByNameOrIndexShowTheirAnimation) {
    auto* t = MakeButton<KitToggleButton>("Tab", {0, 0, 0});
    t->states = {"Selected", "Unselected"};
    PackedSprite* look = t->GetGameObject().AddComponent<PackedSprite>();
    look->atlas = MakeAtlas();
    // The animations carry the names of the states, which is how a state finds its picture. The
    // two use different frames so that a change is visible.
    look->animations = {{"Selected", {"F0"}, 1, false}, {"Unselected", {"F2"}, 1, false}};
    Step();
    EXPECT_EQ(look->GetCurrentFrame(), "F0");
    // The new frame shows at once, without a step.
    EXPECT_TRUE(t->SetToggleState("Unselected"));
    EXPECT_EQ(t->GetStateIndex(), 1);
    EXPECT_EQ(look->GetCurrentFrame(), "F2");
    EXPECT_TRUE(t->SetToggleState(0));
    EXPECT_EQ(t->GetStateName(), "Selected");
    EXPECT_FALSE(t->SetToggleState("On"));
    // Two states have the indices 0 and 1, so 2 is the first one out of range. A refused call
    // returns false, logs an error and keeps the state.
    EXPECT_FALSE(t->SetToggleState(2));
    EXPECT_EQ(t->GetStateName(), "Selected");
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Tab) the toggle has no state \"On\""));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Tab) the toggle has no state 2"));
}

// ---- showing and hiding --------------------------------------------------------------------

TEST_F(KitTest, SwitchingRenderersBeneathAnObject) {
    GameObject* panel = Make("Panel");
    PackedSprite* a = panel->AddComponent<PackedSprite>();
    GameObject* child = Make("Label");
    child->GetTransform().SetParent(&panel->GetTransform());
    SpriteText* b = child->AddComponent<SpriteText>();
    // An inactive child must still be reached, otherwise it would reappear with the wrong setting
    // once activated.
    child->SetActive(false);
    GameObject* other = Make("Other");
    PackedSprite* c = other->AddComponent<PackedSprite>();

    // This switches the renderer components on the object and below it and leaves the active flags
    // alone. Other has no parent here, so its sprite stays on.
    SetRenderersEnabled(*panel, false);
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(c->IsEnabled());
    EXPECT_TRUE(child->IsActiveSelf() == false && panel->IsActiveSelf());
    SetRenderersEnabled(*panel, true);
    EXPECT_TRUE(a->IsEnabled() && b->IsEnabled());
}

TEST_F(KitTest, SpriteTextWidthFollowsCharacterSizeAndHidingDrawsNothing) {
    GameObject* go = Make("Score");
    go->SetLayer(0);
    SpriteText* t = go->AddComponent<SpriteText>();
    t->text = "123";
    // Measured at the default character size. Width grows in proportion to size, so doubling at 40
    // means that the default is 20.
    const float w20 = t->GetWidth();
    ASSERT_GT(w20, 0);
    t->SetCharacterSize(40);
    EXPECT_NEAR(t->GetWidth(), 2 * w20, 1e-3);
    t->SetText("123\n1");
    EXPECT_NEAR(t->GetWidth(), 2 * w20, 1e-3); // the widest line
    auto* nr = world().GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>();
    Step();
    EXPECT_EQ(nr->DrawnNames("KitCamera"), (Lines{"Score"}));
    t->Hide(true);
    // What was drawn is recorded while stepping, so a frame has to run before hiding can show in
    // the list.
    Step();
    EXPECT_TRUE(nr->DrawnNames("KitCamera").empty());
}

} // namespace
