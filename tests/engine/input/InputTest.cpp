/*
 * Checks how events fed between frames become the input state that game code reads during a frame.
 * ScriptedInput passes presses, moves and releases to the InputSystem, Step turns what has
 * gathered into one frame's touches, buttons and keys, and the static Input calls answer from that
 * state. A test therefore feeds, steps and then asks. Ended touches and the up and down edges last
 * one frame, so a further Step clears them. The rows of a table share one world, and each starts
 * from the state the row before it left.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// The script is built on the input reference, so input has to stay declared before it: members are
// initialised in the order of their declaration.
class InputTest : public test::WorldFixture {
protected:
    InputTest() : input(world().AddSystem<InputSystem>(800, 600)), script(input) {}
    InputSystem& input;
    ScriptedInput script;
};

// Reads the input the way game code does, from Update, and keeps what it saw.
class TouchWatcher : public Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        // One entry per frame in the form "finger:phase ", with the phase as its number; a frame
        // without touches adds an empty string, so the number of entries equals the number of
        // updates.
        std::string line;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            line += std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + " ";
        }
        seen.push_back(line);
    }
};

// The same finger runs through all the rows, so each delta counts from the position of the row
// before: (130, 180) to (150, 190) gives (20, 10). The phase follows from the net movement in the
// gap, and the release keeps the movement that came with it. The first frame has no earlier one to
// measure from, so its delta time is 0.
TEST_F(InputTest, OneFingerGoesThroughItsPhasesFrameByFrame) {
    struct Row {
        std::function<void(ScriptedInput&)> before; // fed before the frame
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
        float deltaTime;
    };
    const Row rows[] = {
        {[](ScriptedInput& s) { s.Press(0, {100, 200}); }, TouchPhase::Began, {100, 200}, {0, 0}, 0},
        {[](ScriptedInput&) {}, TouchPhase::Stationary, {100, 200}, {0, 0}, kFrame},
        {[](ScriptedInput& s) { s.MoveTo(0, {130, 180}); }, TouchPhase::Moved, {130, 180}, {30, -20}, kFrame},
        // Two moves between frames add up to one movement.
        {[](ScriptedInput& s) { s.MoveTo(0, {140, 180}); s.MoveTo(0, {150, 190}); }, TouchPhase::Moved, {150, 190}, {20, 10}, kFrame},
        {[](ScriptedInput&) {}, TouchPhase::Stationary, {150, 190}, {0, 0}, kFrame},
        // Moving away and back within one gap is no movement.
        {[](ScriptedInput& s) { s.MoveTo(0, {10, 10}); s.MoveTo(0, {150, 190}); }, TouchPhase::Stationary, {150, 190}, {0, 0}, kFrame},
        {[](ScriptedInput& s) { s.MoveTo(0, {155, 190}); s.Release(0); }, TouchPhase::Ended, {155, 190}, {5, 0}, kFrame},
    };
    int frame = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        r.before(script);
        Step();
        // Stops the test when the touch is missing, since GetTouch would then answer with a
        // placeholder and log an error.
        ASSERT_EQ(Input::TouchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, r.phase);
        EXPECT_EQ(t.position, r.position);
        EXPECT_EQ(t.deltaPosition, r.delta);
        EXPECT_FLOAT_EQ(t.deltaTime, r.deltaTime);
    }
    // The Ended touch was reported in the last row's frame; one frame later it is gone.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    // No line at all, warnings included: the whole sequence was valid for the script too.
    EXPECT_EQ(log().Lines().size(), 0u);
}

TEST_F(InputTest, GameCodeSeesTheFrameStateInUpdate) {
    auto* w = Make("Watcher")->AddComponent<TouchWatcher>();
    script.Press(0, {1, 1});
    Step();
    Step();
    script.Press(1, {2, 2});
    script.MoveTo(0, {3, 3});
    Step();
    script.Release(0);
    script.Release(1);
    Step();
    Step();
    // In these strings 0 is Began, 1 Moved, 2 Stationary and 3 Ended. In the third frame finger 0
    // moves while finger 1 lands, and in the fourth both lift.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"0:0 ", "0:2 ", "0:1 1:0 ", "0:3 1:3 ", ""}));
}

// The index given to GetTouch is a place in this frame's list, not a finger id: once finger 0 is
// gone, finger 1 is found at index 0.
TEST_F(InputTest, FingerIdsAreKeptWhileDownAndReusedAfterLift) {
    script.Press(0, {10, 10});
    script.Press(1, {20, 20});
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    script.Release(0);
    // The first step reports finger 0 as Ended, the second takes it off the list.
    Step();
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // A finger id that is taken goes to the lowest free one; a free one is kept.
    script.Press(7, {30, 30});
    script.Press(2, {40, 40});
    Step();
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);

    // Asking for a taken id gives the lowest free one.
    input.FeedTouchDown(99, {50, 50}, 7);
    Step();
    ASSERT_EQ(Input::TouchCount(), 4);
    // Fingers 1, 7 and 2 are down, so 0 is the lowest free id. The new touch still comes last in
    // the list.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
    script.Tap(0, {5, 6});
    // Press and release arrived in the same gap, yet each gets its own frame: the release is held
    // back until Began has been seen.
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 6));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Pressed, dragged and lifted in one gap: Began where it landed, Ended with the whole drag.
    script.Press(0, {5, 6});
    script.MoveTo(0, {25, 36});
    script.Release(0);
    Step();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 6));
    // The drag is held back together with the release: from (5, 6) to (25, 36) gives the delta
    // (20, 30).
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 30));
}

TEST_F(InputTest, CancelAndLostFocusEndTouchesAsCanceled) {
    script.Press(0, {1, 1});
    script.Press(1, {2, 2});
    Step();
    // Cancelling ends one finger and leaves the other as it was.
    script.Cancel(0);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    script.KeyDown(KeyCode::LeftAlt);
    script.MouseDown(0);
    // This frame drops the cancelled finger 0 and makes the key and the button held, so that
    // ReleaseAll has one of each kind to let go.
    Step();
    input.ReleaseAll();
    Step();
    // The one touch left is finger 1, which has moved up to index 0.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // Keys and buttons let go this way still give their up edge, so code waiting for a release is
    // not left hanging.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftAlt));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftAlt));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItLifts) {
    // Has to be switched off before the presses, as the second finger is judged when it lands.
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::MultiTouchEnabled());
    script.Press(0, {1, 1});
    script.Press(1, {2, 2});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The script counts finger 1 as down and may move it, but the input system makes no touch of
    // it.
    script.MoveTo(1, {3, 3});
    script.Release(0);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Finger 1 is still on the screen when finger 0 has gone, and is not promoted to take its
    // place.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0); // finger 1 landed while 0 was down: never a touch
}

TEST_F(InputTest, MouseButtonsAndKeysReportHeldPressedAndReleased) {
    struct Frame {
        std::function<void(ScriptedInput&)> before;
        bool held, down, up;
    };
    // Wraps a button or a key in the same calls, so that one list of frames can test both.
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&, bool)> press; // true: press, false: release
        std::function<bool()> held, down, up;
    };
    // The back key is fed as Input::kBackKey and asked for as Escape, which holds the two to being
    // the same key.
    const Case cases[] = {
        {"right mouse button", [](ScriptedInput& s, bool d) { d ? s.MouseDown(1) : s.MouseUp(1); },
         [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
         [] { return Input::GetMouseButtonUp(1); }},
        {"back key", [](ScriptedInput& s, bool d) { d ? s.KeyDown(Input::kBackKey) : s.KeyUp(Input::kBackKey); },
         [] { return Input::GetKey(KeyCode::Escape); }, [] { return Input::GetKeyDown(KeyCode::Escape); },
         [] { return Input::GetKeyUp(KeyCode::Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case because its lambdas refer to c. The edges are independent of
        // the held state: a press and a release in one gap set both edges, and the order of the
        // two decides whether the key ends up held.
        const Frame frames[] = {
            {[&](ScriptedInput& s) { c.press(s, true); }, true, true, false},
            {[&](ScriptedInput& s) { c.press(s, true); }, true, false, false}, // still held: no new press
            {[&](ScriptedInput& s) { c.press(s, false); }, false, false, true},
            {[](ScriptedInput&) {}, false, false, false},
            // Pressed and released between two frames: both edges, not held.
            {[&](ScriptedInput& s) { c.press(s, true); c.press(s, false); }, false, true, true},
            // Released and pressed again: both edges, held.
            {[&](ScriptedInput& s) { c.press(s, true); }, true, true, false},
            {[&](ScriptedInput& s) { c.press(s, false); c.press(s, true); }, true, true, true},
            {[&](ScriptedInput& s) { c.press(s, false); }, false, false, true},
        };
        int n = 0;
        for (const Frame& f : frames) {
            SCOPED_TRACE("frame " + std::to_string(n++));
            f.before(script);
            Step();
            EXPECT_EQ(c.held(), f.held);
            EXPECT_EQ(c.down(), f.down);
            EXPECT_EQ(c.up(), f.up);
        }
    }
    // The other buttons and keys were never touched.
    EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(2) || Input::GetKeyDown(Input::kMenuKey));
}

TEST_F(InputTest, MousePositionAndDeviceValues) {
    script.MouseMove({12, 34});
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0)); // not before the next frame
    Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(12, 34));
    EXPECT_EQ(Input::Acceleration(), Vector3(-1, 0, 0));
    EXPECT_EQ(Input::GetDeviceOrientation(), DeviceOrientation::LandscapeLeft);
    input.SetDeviceOrientation(DeviceOrientation::Portrait);
    // Device values take effect at once, with no Step in between, unlike the mouse position above.
    input.SetAcceleration({0, -1, 0});
    EXPECT_EQ(Input::GetDeviceOrientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
}

// The mouse keeps its own state while a finger is the primary pointer. The finger still wins in
// the frame it lifts; after that the mouse, held all along at (40, 10), comes back as Stationary
// and not as a new press.
TEST_F(InputTest, PrimaryPointerIsTheFirstTouchElseTheHeldLeftMouseButton) {
    struct Row {
        const char* what;
        std::function<void(ScriptedInput&)> before; // fed before the frame
        bool present;
        int id;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const int mouse = InputSystem::kMousePointerId;
    // A press starts with no delta even when the mouse moved in the same gap, here from (5, 5) to
    // (10, 20). A release includes its last movement: (40, 10) to (45, 10) gives (5, 0).
    const Row rows[] = {
        {"nothing held", [](ScriptedInput& s) { s.MouseMove({5, 5}); }, false, 0, TouchPhase::Canceled, {}, {}},
        {"right button", [](ScriptedInput& s) { s.MouseDown(1); }, false, 0, TouchPhase::Canceled, {}, {}},
        {"press", [](ScriptedInput& s) { s.MouseUp(1); s.MouseMove({10, 20}); s.MouseDown(0); }, true, mouse,
         TouchPhase::Began, {10, 20}, {0, 0}},
        {"held still", [](ScriptedInput&) {}, true, mouse, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {"dragged", [](ScriptedInput& s) { s.MouseMove({40, 10}); }, true, mouse, TouchPhase::Moved, {40, 10}, {30, -10}},
        {"a finger wins", [](ScriptedInput& s) { s.Press(3, {7, 8}); }, true, 3, TouchPhase::Began, {7, 8}, {0, 0}},
        {"finger lifts", [](ScriptedInput& s) { s.Release(3); }, true, 3, TouchPhase::Ended, {7, 8}, {0, 0}},
        {"mouse again", [](ScriptedInput&) {}, true, mouse, TouchPhase::Stationary, {40, 10}, {0, 0}},
        {"release", [](ScriptedInput& s) { s.MouseMove({45, 10}); s.MouseUp(0); }, true, mouse, TouchPhase::Ended,
         {45, 10}, {5, 0}},
        {"after release", [](ScriptedInput&) {}, false, 0, TouchPhase::Canceled, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.before(script);
        Step();
        Touch t;
        ASSERT_EQ(Input::GetPrimaryPointer(t), r.present);
        // Without a pointer the answer is false and the row's other values are fillers that are
        // not compared.
        if (!r.present) continue;
        EXPECT_EQ(t.fingerId, r.id);
        EXPECT_EQ(t.phase, r.phase);
        EXPECT_EQ(t.position, r.position);
        EXPECT_EQ(t.deltaPosition, r.delta);
    }
}

TEST_F(InputTest, BadRequestsAreLoggedAndAnswerNothing) {
    Step();
    Touch t = Input::GetTouch(0);
    // The placeholder for a missing touch: an id no finger has, and a phase that cannot be taken
    // for a live one.
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Input) touch 0 does not exist (0 touches this frame)"));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Input) mouse button 3 does not exist (0 left, 1 right, 2 middle)"));
    script.MoveTo(4, {1, 1});
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (ScriptedInput) moves finger 4, which is not down"));
    script.Press(0, {1, 1});
    // The second press is refused, not treated as a move, so the touch below is still at (1, 1).
    script.Press(0, {2, 2});
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (ScriptedInput) finger 0 is already down"));
    Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
}

TEST(InputWithoutSystem, CallsLogAndAnswerNothing) {
    // Declared before the world, so it is there while the world is built and is destroyed after
    // it.
    LogCapture log;
    World world;
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::MousePosition(), Vector2(0));
    // One error for each of the three calls above: the message is repeated, not logged once per
    // world.
    EXPECT_EQ(log.CountContaining("ERROR: (Input) the world has no InputSystem"), 3);
}

} // namespace
