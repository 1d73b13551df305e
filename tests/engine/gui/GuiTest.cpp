// The debug interface: immediate-mode calls over a headless Dear ImGui context, the hot-control
// query the gesture layers use, the enabled flag, text fields and screen texts.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

/// Draws whatever the test gives it in each interface pass.
class Panel : public Behaviour {
public:
    void OnGUI() override {
        // Calling an empty std::function throws, and the fixture already steps once before a test
        // has set a draw.
        if (draw) draw();
    }
    std::function<void()> draw;
};

// The tests put their controls in panel->draw, feed input through script and step; a press or
// release shows its effect on the controls after the next Step. The draw lambdas refer to locals
// of the test body, so no pass may run once that body has returned.
class GuiTest : public test::WorldFixture {
protected:
    GuiTest() {
        Screen::SetResolution(400, 300);
        input = &world().AddSystem<InputSystem>(400, 300);
        gui = &world().AddSystem<GuiSystem>(false);
        // The script keeps feeding this input system, so the system has to be added first.
        script = std::make_unique<ScriptedInput>(*input);
        panel = Make("Panel")->AddComponent<Panel>();
        Step(); // the interface's windows exist from the first pass on
    }
    // Interface rectangles run from the top left; touches from the bottom left.
    static Vector2 Touch(float x, float y) { return {x, 300 - y}; }

    InputSystem* input = nullptr;
    GuiSystem* gui = nullptr;
    std::unique_ptr<ScriptedInput> script;
    Panel* panel = nullptr;
};

// Follows one press through its whole life: no claim before it, a claim while the finger is down,
// and the click counted once, in the frame of the release and not in the one after.
TEST_F(GuiTest, ButtonHeldIsAHotControlAndClicksOnRelease) {
    int clicks = 0;
    panel->draw = [&] {
        if (Gui::Button(Rect(10, 10, 100, 40), "Console")) ++clicks;
    };
    Step();
    EXPECT_FALSE(Gui::HasHotControl());
    // (50, 30) lies inside the button, which covers x 10 to 110 and y 10 to 50 from the top; Touch
    // turns it into (50, 270) from the bottom.
    script->Press(1, Touch(50, 30));
    Step();
    EXPECT_TRUE(Gui::HasHotControl());
    Step();
    EXPECT_TRUE(Gui::HasHotControl()); // still held
    EXPECT_EQ(clicks, 0);
    script->Release(1);
    Step();
    EXPECT_FALSE(Gui::HasHotControl());
    EXPECT_EQ(clicks, 1);
    Step();
    EXPECT_EQ(clicks, 1);
}

/// What the scene's handlers see of the interface in each frame's update.
class HotProbe : public Behaviour {
public:
    // Asked inside the frame, not after it as the other tests do. In the release's frame Update
    // still sees the claim, while a question after that Step finds it gone.
    void Update() override { seen.push_back(Gui::HasHotControl()); }
    std::vector<bool> seen;
};

TEST_F(GuiTest, APressOnAControlIsTheInterfacesFromTheFramesFirstHandler) {
    panel->draw = [&] {
        Gui::Button(Rect(10, 10, 100, 40), "Console");
        // The flag holds for the controls drawn after it, so it is set back before the text field,
        // which has to take the mouse press.
        Gui::SetEnabled(false);
        Gui::Button(Rect(10, 60, 100, 40), "Off");
        Gui::SetEnabled(true);
        Gui::TextField(Rect(10, 110, 100, 30), "name");
        Gui::Box(Rect(10, 160, 100, 40), "Box");
    };
    auto* probe = Make("Probe")->AddComponent<HotProbe>();
    // Draws the controls once before the first press.
    Step();
    struct Case {
        const char* what;
        std::function<void()> press, release;
        bool claimed;
    };
    const Case cases[] = {
        {"touch on the button", [&] { script->Press(1, Touch(50, 30)); }, [&] { script->Release(1); }, true},
        {"mouse on the field", [&] { script->MouseMove(Touch(50, 120)); script->MouseDown(0); },
         [&] { script->MouseUp(0); }, true},
        {"touch on a disabled button", [&] { script->Press(1, Touch(50, 80)); }, [&] { script->Release(1); }, false},
        {"touch on a box", [&] { script->Press(1, Touch(50, 180)); }, [&] { script->Release(1); }, false},
        {"touch beside", [&] { script->Press(1, Touch(300, 30)); }, [&] { script->Release(1); }, false},
    };
    // The cases share one world. Each ends with its pointer released and a free frame, so the next
    // one starts with nothing held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The probe records every frame, so the frames of the earlier cases have to go before the
        // four of this case are compared.
        probe->seen.clear();
        c.press();
        StepFrames(2);
        c.release();
        StepFrames(2);
        // Held from the press's own frame through the frame of its release.
        EXPECT_EQ(probe->seen, (std::vector<bool>{c.claimed, c.claimed, c.claimed, false}));
    }
}

TEST_F(GuiTest, PressBesideEveryControlHoldsNothing) {
    int clicks = 0;
    panel->draw = [&] {
        if (Gui::Button(Rect(10, 10, 100, 40), "Console")) ++clicks;
        Gui::Box(Rect(10, 100, 100, 40), "Box");
        Gui::Label(Rect(10, 200, 100, 40), "Label");
    };
    Step();
    // The first point is right of the button; the second lies in the box (y 100 to 140) and the
    // third in the label (y 200 to 240), neither of which takes a press.
    for (Vector2 p : {Touch(200, 30), Touch(50, 120), Touch(50, 210)}) {
        script->Press(1, p);
        Step();
        EXPECT_FALSE(Gui::HasHotControl());
        script->Release(1);
        Step();
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuiTest, TheMouseHoldsAButtonToo) {
    // With no area open the layout starts at the top left of the screen, so a 100 by 30 button
    // covers the point (20, 10) pressed below.
    panel->draw = [&] { GuiLayout::Button("Enter", {GuiLayout::Width(100), GuiLayout::Height(30)}); };
    Step();
    script->MouseMove(Touch(20, 10));
    script->MouseDown(0);
    Step();
    EXPECT_TRUE(Gui::HasHotControl());
    script->MouseUp(0);
    Step();
    EXPECT_FALSE(Gui::HasHotControl());
}

TEST_F(GuiTest, DisabledControlsTakeNoPressAndTheFlagResetsEachPass) {
    int clicks = 0;
    std::vector<bool> enabledAtStart;
    panel->draw = [&] {
        enabledAtStart.push_back(Gui::IsEnabled());
        // Left off on purpose at the end of the draw: if the flag carried over, the next pass
        // would record false at its start.
        Gui::SetEnabled(false);
        if (Gui::Button(Rect(10, 10, 100, 40), "<")) ++clicks;
    };
    Step();
    script->Press(1, Touch(50, 30));
    Step();
    EXPECT_FALSE(Gui::HasHotControl());
    script->Release(1);
    Step();
    EXPECT_EQ(clicks, 0);
    for (bool e : enabledAtStart) EXPECT_TRUE(e);
}

TEST_F(GuiTest, ControlsInAnAreaRowAreTakenInOrder) {
    // A row of "<", a caption box and ">" inside an area, as the customiser panel draws it.
    std::vector<std::string> pressed;
    panel->draw = [&] {
        // The area is exactly as wide as its row: 20 + 80 + 20 for the controls and two gaps of 4
        // make 128.
        GuiLayout::BeginArea(Rect(10, 10, 128, 500));
        GuiLayout::Label("Jorvan");
        GuiLayout::BeginHorizontal();
        if (GuiLayout::Button("<", {GuiLayout::Width(20)})) pressed.push_back("<");
        GuiLayout::Box("Character", {GuiLayout::Width(80)});
        if (GuiLayout::Button(">", {GuiLayout::Width(20)})) pressed.push_back(">");
        GuiLayout::EndHorizontal();
        GuiLayout::EndArea();
    };
    Step();
    // The row sits under the label; ">" is right of the 20 + 80 wide controls and the gaps.
    script->Tap(1, Touch(10 + 20 + 4 + 80 + 4 + 10, 10 + 30));
    StepFrames(2);
    // The "<" button spans x 10 to 30, so 20 is its middle; y 40 is the same height as the first
    // tap.
    script->Tap(1, Touch(20, 40));
    // A tap takes two frames, one for the press and one for the release, and the button answers on
    // the release.
    StepFrames(2);
    EXPECT_EQ(pressed, (std::vector<std::string>{">", "<"}));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(GuiTest, TextFieldReturnsTheEditedText) {
    std::string command = "go";
    // The field keeps no text of its own for the caller: the result has to be stored and passed in
    // again at the next pass, or the edit is lost.
    panel->draw = [&] { command = Gui::TextField(Rect(10, 10, 200, 24), command); };
    Step();
    // The tap gives the field the keyboard. It lands well to the right of the two letters, so the
    // cursor goes to their end and "al" is added after "go".
    script->Tap(1, Touch(100, 20));
    StepFrames(2);
    gui->AddInputText("al");
    Step();
    EXPECT_EQ(command, "goal");
}

TEST_F(GuiTest, ScrollViewKeepsTheOffsetItIsGiven) {
    Vector2 scroll(0, 40);
    std::vector<Vector2> returned;
    panel->draw = [&] {
        GuiLayout::BeginArea(Rect(0, 0, 200, 100));
        scroll = GuiLayout::BeginScrollView(scroll, {GuiLayout::Height(100)});
        returned.push_back(scroll);
        // Thirty lines are taller than the 100 high view, so an offset of 40 has room; content
        // that fitted would leave nothing to scroll.
        for (int i = 0; i < 30; ++i) GuiLayout::Label("line " + std::to_string(i));
        GuiLayout::EndScrollView();
        GuiLayout::EndArea();
    };
    StepFrames(3);
    ASSERT_GE(returned.size(), 3u);
    for (Vector2 v : returned) EXPECT_EQ(v, Vector2(0, 40));
}

TEST_F(GuiTest, CallsOutsideThePassAndUnbalancedLayoutsAreLogged) {
    // Asked from the test body, where no pass is running: the call answers false and logs instead
    // of drawing.
    EXPECT_FALSE(Gui::Button(Rect(0, 0, 10, 10), "X"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Gui) Button is only drawn in OnGUI, during the interface pass"));
    panel->draw = [&] {
        // Two separate mistakes in one draw: an end with no begin, reported by name, and an area
        // still open when OnGUI returns.
        GuiLayout::EndHorizontal();
        GuiLayout::BeginArea(Rect(0, 0, 50, 50));
    };
    Step();
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Gui) EndHorizontal without its Begin"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Gui) an area, row or scroll view was left open at the end of OnGUI"));
    // The next pass starts clean.
    log().Clear();
    // A balanced draw after the broken one shows that the area left open does not reach into the
    // next pass.
    panel->draw = [&] { Gui::Label(Rect(0, 0, 50, 20), "ok"); };
    Step();
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(GuiTest, NoHotControlWithoutADebugInterface) {
    // The static Gui calls go to the live world, and a World built later takes that place from the
    // fixture's, which does have a GuiSystem.
    World other;
    other.Step(1.0f / 60);
    EXPECT_FALSE(Gui::HasHotControl()); // asked of the live world, which has none
}

} // namespace
