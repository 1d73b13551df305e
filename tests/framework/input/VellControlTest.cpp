/*
 * Drives a VellControl with scripted touches and checks which callbacks run, in what order, and
 * when the VellControlTrigger beside it sends a message to its target. The fixture puts both on
 * one object with a 100 by 100 hit area; the control's callbacks write to a shared log, and the
 * Receiver keeps the strings sent to it. A test queues a touch, calls Step() so that it takes
 * effect, then compares log and strings.
 */
#include <gtest/gtest.h>

#include "GestureFixture.h"
#include "framework/input/BasicPanGestureRecognizer.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/input/VellGestureManager.h"

using namespace Vellora;
using namespace Vellora::test;

namespace {

// Stands at the far end of the trigger. Fire is found by its text name, so a method must be in the
// message table below to be reachable.
class Receiver : public engine::Behaviour {
    FD_MESSAGES(Receiver)
public:
    std::vector<std::string> got;
    void Fire(std::string text) { got.push_back(text); }
};

const engine::MessageTable& Receiver::Messages() {
    static const auto t = engine::MessageTable::For<Receiver>().On("Fire", &Receiver::Fire).Build();
    return t;
}

class VellControlTest : public GestureFixture {
protected:
    // The manager is made before the control and trigger. SetScriptToCall takes the object and not
    // the component, so the method name is what picks Fire.
    VellControlTest() {
        MakeManager<VellGestureManager>();
        engine::GameObject* go = Make("Button");
        tester->targets.push_back({go, {0, 0, 100, 100}});
        control = go->AddComponent<VellControl>();
        trigger = go->AddComponent<VellControlTrigger>();
        receiver = Make("Receiver")->AddComponent<Receiver>();
        trigger->SetScriptToCall(&receiver->GetGameObject());
        trigger->SetMethodToRun("Fire");
        trigger->SetStringToPass("go");
        // The number is the enum value of the new state: the tests see state2 after a press and
        // state0 for Normal.
        control->stateChanged = [this](VellControl&, VellControlState, VellControlState to) {
            calls.push_back("state" + std::to_string(int(to)));
        };
        control->press = [this](VellControl&, VellGestureTouch*) { calls.push_back("press"); };
        control->hold = [this](VellControl&, VellGestureTouch*) { calls.push_back("hold"); };
        control->release = [this](VellControl&, VellGestureTouch*) { calls.push_back("release"); };
        control->releaseOutside = [this](VellControl&, VellGestureTouch*) { calls.push_back("releaseOutside"); };
        control->dragExit = [this](VellControl&, VellGestureTouch*) { calls.push_back("dragExit"); };
        control->dragOutside = [this](VellControl&, VellGestureTouch*) { calls.push_back("dragOutside"); };
    }
    VellControl* control = nullptr;
    VellControlTrigger* trigger = nullptr;
    Receiver* receiver = nullptr;
    // One log for the fixture's callbacks, so a test checks their order against each other as well
    // as their count.
    Strings calls;
};

TEST_F(VellControlTest, PressAndReleaseInPlaceFiresTheButtonTrigger) {
    script.Press(0, {50, 50});
    Step();
    script.Release(0);
    Step();
    // The trigger owns releaseAsButton; dragOver is unset, so only hold shows while over.
    EXPECT_EQ(calls, (Strings{"state2", "press", "hold", "hold", "state0", "release"}));
    EXPECT_EQ(receiver->got, (Strings{"go"}));
}

TEST_F(VellControlTest, SlideOffAndBackReleasesWithoutFiring) {
    script.Press(0, {50, 50});
    Step();
    script.MoveTo(0, {300, 50});
    Step();
    script.MoveTo(0, {50, 50});
    Step();
    script.Release(0);
    Step();
    // x = 300 is beyond the 100 wide area. Sliding back in adds no second state2 and no hold, and
    // the lift reaches release but not releaseAsButton, so nothing arrives at the receiver.
    EXPECT_EQ(calls, (Strings{"state2", "press", "hold", "state0", "dragExit", "dragOutside", "release"}));
    EXPECT_TRUE(receiver->got.empty());
}

// A pan claims the touch mid-press: the control drops to Normal, and the trigger on the release
// slot, still called, fires nothing. Unclaimed, the same touch fires it.
TEST_F(VellControlTest, ClaimedTouchDropsTheControlAndFiresNoTrigger) {
    // This takes over the release slot from the fixture's lambda, which is why release is in
    // neither expected list below.
    trigger->SetTrigger(VellControlTriggerType::Release);
    int fired = 0;
    trigger->triggerActivated = [&](VellControlTrigger&) { ++fired; };
    auto* pan = Make("Pan")->AddComponent<VellPanGestureRecognizer>();
    // Same pan and same touch path; only consumeTouches differs. Unclaimed, the four steps give
    // four holds; claimed, there are three and then state0.
    for (bool consume : {true, false}) {
        SCOPED_TRACE(consume);
        pan->consumeTouches = consume;
        calls.clear();
        receiver->got.clear();
        fired = 0;
        Step(); // the pan joins the list
        script.Press(0, {30, 50});
        Step();
        script.MoveTo(0, {50, 50}); // adopted
        Step();
        script.MoveTo(0, {55, 50}); // claimed
        Step();
        script.Release(0);
        Step();
        if (consume) {
            EXPECT_EQ(calls, (Strings{"state2", "press", "hold", "hold", "hold", "state0"}));
            EXPECT_TRUE(receiver->got.empty());
            EXPECT_EQ(fired, 0);
        } else {
            EXPECT_EQ(calls, (Strings{"state2", "press", "hold", "hold", "hold", "hold", "state0"}));
            EXPECT_EQ(receiver->got, (Strings{"go"}));
            EXPECT_EQ(fired, 1);
        }
        EXPECT_EQ(control->State(), VellControlState::Normal);
        StepFrames(2);
    }
}

TEST_F(VellControlTest, DisabledControlIgnoresEveryMessage) {
    control->SetState(VellControlState::Disabled);
    // SetState may itself reach stateChanged, so the log is emptied before the touch.
    calls.clear();
    script.Press(0, {50, 50});
    Step();
    script.Release(0);
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(control->State(), VellControlState::Disabled);
}

TEST_F(VellControlTest, UnknownMethodNameDoesNothingButTheOwnCallbackRuns) {
    // Destroy is not in Receiver's message table, so the send finds nothing to run, while
    // triggerActivated does not depend on that lookup.
    trigger->SetMethodToRun("Destroy");
    int fired = 0;
    trigger->triggerActivated = [&](VellControlTrigger&) { ++fired; };
    script.Tap(0, {50, 50});
    StepFrames(2);
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(fired, 1);
}

TEST_F(VellControlTest, AnOwnerThatCallsTheTargetItselfGetsOnlyTheCallback) {
    int fired = 0;
    trigger->triggerActivated = [&](VellControlTrigger&) { ++fired; };
    for (bool leave : {true, false}) {
        trigger->SetLeavesTargetToOwner(leave);
        script.Tap(0, {50, 50});
        StepFrames(2);
    }
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(receiver->got, (Strings{"go"})) << "only the tap with the switch off reached the target";
}

TEST_F(VellControlTest, ChangingTheTypeMovesTheSlotAndLastConnectedOwnsIt) {
    trigger->SetTrigger(VellControlTriggerType::Press);
    // Moving to Press empties the slot held until now and replaces the fixture's press lambda.
    EXPECT_FALSE(bool(control->releaseAsButton));
    auto* second = control->GetGameObject().AddComponent<VellControlTrigger>();
    second->SetTrigger(VellControlTriggerType::Press);
    int fired = 0;
    second->triggerActivated = [&](VellControlTrigger&) { ++fired; };
    script.Tap(0, {50, 50});
    StepFrames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(receiver->got.empty()); // the first trigger lost the slot
    // Disabling clears the slot of the trigger's type even though the second trigger filled it
    // last and is still enabled.
    trigger->SetEnabled(false);
    EXPECT_FALSE(bool(control->press));
}

} // namespace
