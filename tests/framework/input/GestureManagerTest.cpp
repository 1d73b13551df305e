/*
 * Feeds scripted touches, mouse moves and keys to two gesture managers, frame by frame, and
 * compares the messages and events that come out. One manager repeats its drag messages on every
 * frame of a touch, while the other sends them only when the object under the finger changes.
 * Input takes effect at the next Step, and Take empties the log, so each expectation covers just
 * the frames since the one before. Further tests cover the choice of camera, the limit on tracked
 * touches, the hardware keys, the mouse as a touch and the feeding of recognisers.
 */
#include <gtest/gtest.h>

#include "GestureFixture.h"
#include "framework/input/BasicPanGestureRecognizer.h"
#include "framework/input/BasicPinchGestureRecognizer.h"
#include "framework/input/VellGestureManager.h"
#include "framework/input/Vell_GestureManager.h"

using namespace Vellora;
using namespace Vellora::test;

namespace {

class GestureManagerTest : public GestureFixture {};

TEST_F(GestureManagerTest, FrameworkPressSlideAndReleaseSendTheFullSequence) {
    MakeManager<VellGestureManager>();
    Target<MessageLog>("A", {0, 0, 100, 100});
    Target<MessageLog>("B", {200, 0, 100, 100});
    script.Press(0, {50, 50});
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:A"}));
    Step(); // stationary still counts as over
    EXPECT_EQ(Take(), (Strings{"OnDragOver:A"}));
    script.MoveTo(0, {250, 50});
    Step();
    // One move produces three messages: A is left, B is entered, and A, where the touch began,
    // also hears that the finger is elsewhere. That last message repeats on each frame the finger
    // stays away.
    EXPECT_EQ(Take(), (Strings{"OnDragExit:A", "OnDragEnter:B", "OnDragOutside:A"}));
    Step();
    EXPECT_EQ(Take(), (Strings{"OnDragOver:B", "OnDragOutside:A"}));
    script.Release(0);
    Step(); // the ending frame carries its drag messages before the release
    EXPECT_EQ(Take(), (Strings{"OnDragOver:B", "OnDragOutside:A", "OnReleaseOutside:A"}));
}

TEST_F(GestureManagerTest, FrameworkReleaseOverTheStartObjectAndTouchBegunOverNothing) {
    auto* m = MakeManager<VellGestureManager>();
    Target<MessageLog>("A", {0, 0, 100, 100});
    script.Press(0, {50, 50});
    Step();
    script.Release(0);
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:A", "OnDragOver:A", "OnRelease:A"}));
    Step(); // the frame after the last touch returns every record
    EXPECT_TRUE(m->GestureTouches.empty());
    EXPECT_EQ(m->RecordsMade(), 10);

    script.Press(0, {500, 500});
    Step();
    script.MoveTo(0, {50, 50});
    // Move and release fall in the same frame, so the touch enters A and ends there at once.
    script.Release(0);
    Step();
    EXPECT_EQ(Take(), (Strings{"OnDragEnter:A"})); // no release message for a touch begun over nothing
}

TEST_F(GestureManagerTest, GamePressSlideAndReleaseSendChangeOnlyMessages) {
    MakeManager<Vell_GestureManager>();
    Target<GameMessageLog>("A", {0, 0, 100, 100});
    Target<GameMessageLog>("B", {200, 0, 100, 100});
    script.Press(0, {50, 50});
    Step();
    // The resting finger adds nothing in this second frame, where the framework manager would send
    // OnDragOver.
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:A"}));
    script.MoveTo(0, {250, 50});
    Step();
    Step();
    // Here OnDragOver marks the moment of entering B and comes once; the second frame over B is
    // silent.
    EXPECT_EQ(Take(), (Strings{"OnDragOut:A", "OnDragOver:B"}));
    script.Release(0);
    Step();
    // The release goes to A, where the touch began, and B hears nothing of it.
    EXPECT_EQ(Take(), (Strings{"OnReleaseOutside:A"}));
}

TEST_F(GestureManagerTest, HotControlAndRayCastsOffHitNothingButRecognisersAreStillFed) {
    // Pass 0 lets the interface hold the hot control, and pass 1 turns ray casts off. Both must
    // silence the object messages without starving the recogniser.
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        auto* m = MakeManager<VellGestureManager>();
        if (mode == 0) m->guiHoldsHotControl = [] { return true; };
        else m->handleRayCasts = false;
        Target<MessageLog>("A", {0, 0, 100, 100});
        auto* pan = Make("Pan")->AddComponent<VellPanGestureRecognizer>();
        std::vector<VellGestureRecognizerState> seen;
        pan->gestureRecognizerEventHandler.Subscribe([&](VellGestureRecognizer& r) { seen.push_back(r.state()); });
        // The pass number doubles as the finger id, so each pass uses a finger of its own.
        script.Press(mode, {50, 50});
        Step();
        script.MoveTo(mode, {80, 50});
        Step();
        script.Release(mode);
        Step();
        Step();
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(seen, (std::vector{VellGestureRecognizerState::Began, VellGestureRecognizerState::Ended}));
        // The first pass's manager and recogniser would otherwise still be running during the
        // second, and its target would remain in the shared hit tester.
        m->GetGameObject().SetActive(false);
        pan->GetGameObject().SetActive(false);
        tester->targets.clear();
    }
}

TEST_F(GestureManagerTest, CamerasAreTriedInOrderAndOnlyWhereTheirRectangleHoldsThePoint) {
    auto* m = MakeManager<VellGestureManager>();
    camera->rect = {0, 0, 400, 600}; // left half only
    Target<MessageLog>("A", {0, 0, 800, 600});
    // x = 600 lies outside the camera's 0 to 400, so the camera is skipped although A fills the
    // whole screen.
    script.Press(0, {600, 50});
    Step();
    EXPECT_TRUE(Take().empty());
    script.Release(0);
    // One frame ends the touch and the next returns its record, so the second press starts fresh.
    StepFrames(2);
    auto* second = Make("Camera2")->AddComponent<FakeCamera>();
    // The first camera still does not hold the point, so the press is found by moving on to this
    // one.
    m->raycastCameras.push_back(second);
    m->layerMasks.push_back(0xFFFFFFFFu);
    script.Press(0, {600, 50});
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:A"}));
}

TEST_F(GestureManagerTest, EmptyCameraListTakesTheMainCameraWithItsMask) {
    // MakeManager is avoided because it would fill the camera list, and the main camera is taken
    // only when that list is empty.
    auto* m = Make("Gestures")->AddComponent<VellGestureManager>();
    m->SetHitTester(tester);
    camera->mask = 1u << 3;
    tester->mainCamera = camera;
    auto* g = Make("Game")->AddComponent<Vell_GestureManager>();
    g->SetHitTester(tester);
    Step();
    ASSERT_EQ(m->raycastCameras.size(), 1u);
    EXPECT_EQ(m->raycastCameras[0].Get(), camera);
    EXPECT_EQ(m->layerMasks, (std::vector<std::uint32_t>{1u << 3}));
    EXPECT_EQ(g->layerMasks, (std::vector<std::uint32_t>{0xFFFFFFFFu})); // the game copy takes every layer
}

TEST_F(GestureManagerTest, GameCopyIgnoresFingerIdsBeyondItsTenRecords) {
    MakeManager<Vell_GestureManager>();
    Target<GameMessageLog>("A", {0, 0, 100, 100});
    auto* pan = Make("Pan")->AddComponent<Vell_PanGestureRecognizer>();
    int started = 0, calls = 0;
    // This event is static and the handler refers to a local counter, so it has to be unsubscribed
    // before the test ends.
    auto tok = Vell_GestureManager::TouchesStarted().Subscribe([&](auto&) { ++started; });
    pan->gestureRecognizerEventHandler.Subscribe([&](Vell_GestureRecognizer&) { ++calls; });
    // Ten records cover finger ids 0 to 9, so 10 is the first id without one.
    script.Press(10, {50, 50});
    Step();
    script.MoveTo(10, {90, 50});
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(started, 1); // it still counts as a touch of the frame
    Vell_GestureManager::TouchesStarted().Unsubscribe(tok);
}

TEST_F(GestureManagerTest, TrackCountOfOneIgnoresASecondFinger) {
    auto* m = MakeManager<VellGestureManager>();
    m->SetTouchTrackCount(1);
    Target<MessageLog>("A", {0, 0, 100, 100});
    Target<MessageLog>("B", {200, 0, 100, 100});
    // The first finger rests on nothing but still uses up the single tracked touch. The second
    // lies over B and would press it if it were tracked.
    script.Press(0, {500, 500});
    script.Press(1, {250, 50});
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(m->GestureTouches.size(), 1u);
}

TEST_F(GestureManagerTest, BackAndMenuReleasedTogetherRaiseOnlyBack) {
    MakeManager<VellGestureManager>();
    int back = 0, home = 0;
    auto t1 = VellGestureManager::HardwareBackButtonEvent().Subscribe([&](auto&) { ++back; });
    auto t2 = VellGestureManager::HardwareHomeButtonEvent().Subscribe([&](auto&) { ++home; });
    script.KeyDown(engine::KeyCode::Escape);
    script.KeyDown(engine::KeyCode::Menu);
    Step();
    // The events come on release, not on press. With both keys let go in one frame, back wins and
    // home is suppressed.
    script.KeyUp(engine::KeyCode::Escape);
    script.KeyUp(engine::KeyCode::Menu);
    Step();
    // Menu on its own does raise the home event, which accounts for the single count below.
    script.KeyDown(engine::KeyCode::Menu);
    Step();
    script.KeyUp(engine::KeyCode::Menu);
    Step();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(home, 1);
    VellGestureManager::HardwareBackButtonEvent().Unsubscribe(t1);
    VellGestureManager::HardwareHomeButtonEvent().Unsubscribe(t2);
}

TEST_F(GestureManagerTest, MouseSimulatesATouchAndEndsInTheReleaseFrame) {
    MakeManager<VellGestureManager>();
    Target<MessageLog>("A", {0, 0, 100, 100});
    int ended = 0;
    auto tok = VellGestureManager::TouchesEnded().Subscribe([&](auto&) { ++ended; });
    script.MouseMove({50, 50});
    script.MouseDown(0);
    Step();
    script.MouseUp(0);
    Step();
    // Unlike the finger released over its start object earlier, the mouse sends no OnDragOver in
    // the frame that ends the touch.
    EXPECT_EQ(Take(), (Strings{"OnPress:A", "OnRelease:A"}));
    EXPECT_EQ(ended, 1);
    VellGestureManager::TouchesEnded().Unsubscribe(tok);
}

// Alt held: the left button makes a twin touch at the mouse mirrored through the centre of the
// first camera's rectangle; Shift drags the pivot along; releasing Alt ends the twin. The twin is
// hit-tested at the mouse itself, so it presses the object under the mouse too.
TEST_F(GestureManagerTest, AltMakesAMirroredTwinThatShiftMovesAndAltReleaseEnds) {
    auto* m = MakeManager<VellGestureManager>();
    camera->rect = {0, 0, 400, 600}; // pivot (200, 300)
    Target<MessageLog>("A", {0, 0, 100, 100});
    std::vector<VellGestureRecognizerState> pinchSeen;
    auto* pinch = Make("Pinch")->AddComponent<VellPinchGestureRecognizer>();
    pinch->gestureRecognizerEventHandler.Subscribe([&](VellGestureRecognizer& r) { pinchSeen.push_back(r.state()); });
    Step();

    script.KeyDown(engine::KeyCode::LeftAlt);
    script.MouseMove({50, 50});
    script.MouseDown(0);
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:A", "OnPress:A"}));
    EXPECT_EQ(m->simulatedTouchPivot, engine::Vector2(200, 300));
    ASSERT_EQ(m->GestureTouches.count(3), 1u);
    // The twin sits at twice the pivot less the mouse: (400 - 50, 600 - 50) = (350, 550).
    EXPECT_EQ(m->GestureTouches[3]->position, engine::Vector2(350, 550));
    EXPECT_EQ(m->GestureTouches[3]->fingerId, 3);
    EXPECT_EQ(m->GestureTouches[0]->position, engine::Vector2(50, 50));
    EXPECT_EQ(pinchSeen, (std::vector{VellGestureRecognizerState::Began})); // two touches reach it

    script.KeyDown(engine::KeyCode::LeftShift);
    script.MouseMove({60, 50});
    Step();
    // The mouse moved by (10, 0) and the pivot moved with it, from 200 to 210. The twin is then at
    // (420 - 60, 600 - 50) = (360, 550), so it keeps its distance from the mouse.
    EXPECT_EQ(m->simulatedTouchPivot, engine::Vector2(210, 300));
    EXPECT_EQ(m->GestureTouches[3]->position, engine::Vector2(360, 550));
    EXPECT_EQ(m->GestureTouches[3]->deltaPosition, engine::Vector2(10, 0));

    script.KeyUp(engine::KeyCode::LeftShift);
    script.MouseMove({70, 50});
    Step();
    EXPECT_EQ(m->simulatedTouchPivot, engine::Vector2(210, 300)); // no Shift: the pivot stays
    // With the pivot fixed at 210, the twin moves against the mouse: 420 - 70 = 350.
    EXPECT_EQ(m->GestureTouches[3]->position, engine::Vector2(350, 550));
    // Throws away the drag messages of the last two frames, so the next check shows only the frame
    // in which Alt is released.
    Take();

    script.KeyUp(engine::KeyCode::LeftAlt);
    Step();
    // There is one message for each touch: the mouse touch is still over A, and the twin releases.
    EXPECT_EQ(Take(), (Strings{"OnDragOver:A", "OnRelease:A"})); // the left button stays down
    EXPECT_EQ(m->GestureTouches[3]->phase, engine::TouchPhase::Ended);
    // The ended twin keeps its entry for this frame, but its finger id is already reset to -1.
    EXPECT_EQ(m->GestureTouches[3]->fingerId, -1);
    EXPECT_TRUE(m->GestureTouches[0]->isActive());
    // The pinch needs two touches, so losing the twin ends it although the mouse button is still
    // down.
    EXPECT_EQ(pinchSeen.back(), VellGestureRecognizerState::Ended);
}

TEST_F(GestureManagerTest, AltTwinNeedsFourTrackedTouches) {
    auto* m = MakeManager<VellGestureManager>();
    // The twin is stored under key 3, the fourth place, so with three tracked touches Alt leaves
    // just the plain mouse touch.
    m->SetTouchTrackCount(3);
    Target<MessageLog>("A", {0, 0, 100, 100});
    script.KeyDown(engine::KeyCode::LeftAlt);
    script.MouseMove({50, 50});
    script.MouseDown(0);
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:A"}));
    EXPECT_EQ(m->GestureTouches.count(3), 0u);
}

// Disabled and enabled again within one frame: both generations keep the recogniser fed.
template <class M, class Pan>
void DisableAndEnableInOneFrame(GestureFixture& f, M* manager, Pan* pan, engine::ScriptedInput& script) {
    (void)f;
    int calls = 0;
    // The generic parameter lets one helper serve both recogniser types.
    auto tok = pan->gestureRecognizerEventHandler.Subscribe([&](auto&) { ++calls; });
    pan->SetEnabled(false);
    pan->SetEnabled(true);
    script.Press(0, {50, 50});
    script.MoveTo(0, {50, 50});
    manager->GetWorld().Step(1.0f / 60);
    // The first frame's touch stays in place and reports nothing; this move of 40 pixels causes
    // the single call expected below.
    script.MoveTo(0, {90, 50});
    manager->GetWorld().Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
    // One entry means the recogniser was neither lost by the disabling nor listed twice by the
    // enabling.
    EXPECT_EQ(manager->recognizers.size(), 1u);
    // The handler refers to a local counter, and the recogniser outlives this function.
    pan->gestureRecognizerEventHandler.Unsubscribe(tok);
}

TEST_F(GestureManagerTest, RecogniserDisabledAndReEnabledInOneFrameStaysListed) {
    auto* g = MakeManager<Vell_GestureManager>();
    DisableAndEnableInOneFrame(*this, g, Make("Pan")->AddComponent<Vell_PanGestureRecognizer>(), script);
    // The finger is lifted and its record returned before the second manager exists, so that
    // manager sees a new press and not one already under way.
    script.Release(0);
    StepFrames(2);
    auto* f = MakeManager<VellGestureManager>();
    // Switched off so that the second half exercises only the framework manager.
    g->GetGameObject().SetActive(false);
    DisableAndEnableInOneFrame(*this, f, Make("Pan2")->AddComponent<VellPanGestureRecognizer>(), script);
}

} // namespace
