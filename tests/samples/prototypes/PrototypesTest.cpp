// The prototype ball's choice of animation and its frame clock, the messenger's event names, and
// the derby's hit zone knowing the ball by its registered name.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"
#include "game/derby/HRD_Gizmo_HitZone.h"
#include "samples/SampleSetup.h"
#include "samples/prototypes/MessengerEvents.h"
#include "samples/prototypes/NewBall.h"

using namespace engine;
using samples::NewBall;
using samples::NewBallAnimationState;
using State = NewBall::BallState;

namespace {

// Builds prototype balls from small tables of required states and checks which animation index
// they settle on, then which sprite their coroutine puts on an image. The active states decide
// lastActiveState, and that index decides whose frames are shown, so the clock test relies on the
// choice checked before it. The remaining tests stand apart: one compares the event name constants
// with their dotted paths, the other sends tagged balls into a hit zone with and without a NewBall
// component.
class NewBallTest : public test::WorldFixture {
protected:
    // The position in the outer list becomes the animation's index, which is what lastActiveState
    // is compared with. Sprites are named after it, so "animation1/2" is the third frame of the
    // second animation.
    NewBall* Ball(const std::vector<std::vector<State>>& animations, int framesEach = 1) {
        NewBall* ball = Make("Ball")->AddComponent<NewBall>();
        for (size_t i = 0; i < animations.size(); ++i) {
            NewBallAnimationState a;
            a.stateName = "animation" + std::to_string(i);
            a.requiredActiveStates = animations[i];
            for (int f = 0; f < framesEach; ++f) a.framesForState.push_back(std::make_shared<Sprite>(Sprite{a.stateName + "/" + std::to_string(f)}));
            ball->allAnimationStates.push_back(a);
        }
        return ball;
    }
};

TEST_F(NewBallTest, TheLongestFullyActiveRequirementWinsTheEarlierOnATie) {
    const std::vector<std::vector<State>> animations = {
        {},                                  // 0: asks for nothing
        {State::Burned},                     // 1
        {State::Burned, State::Sliced},      // 2
        {State::Sliced},                     // 3
        {State::Talking, State::Screaming},  // 4
    };
    // Adding and removing use only states[0], so those rows need exactly one state. Setting takes
    // the whole list, which may be empty.
    struct Step {
        const char* what;
        char op;        // + add, - remove, = set
        std::vector<State> states;
        int shown;
    };
    // With burned and sliced active, animations 1, 2 and 3 all fit, and 2 wins because it asks for
    // two states. Talking alone does not satisfy animation 4, so 0 stays: its empty requirement
    // holds whatever is active.
    const Step steps[] = {
        {"burned", '+', {State::Burned}, 1},
        {"and sliced", '+', {State::Sliced}, 2},
        {"burned again changes nothing", '+', {State::Burned}, 2},
        {"sliced removed", '-', {State::Sliced}, 1},
        {"a state not there removed", '-', {State::Bruised}, 1},
        {"burned and sliced set at once", '=', {State::Sliced, State::Burned}, 2},
        {"only sliced", '=', {State::Sliced}, 3},
        {"burned added: one state does not beat the one shown", '+', {State::Burned}, 2},
        {"none: the first", '=', {}, 0},
        {"talking alone fits nothing", '+', {State::Talking}, 0},
        {"talking and screaming", '+', {State::Screaming}, 4},
    };
    // One ball goes through all the steps, so each row starts from the states the row before left
    // behind, and reordering them changes the results.
    NewBall* ball = Ball(animations);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.op == '=') ball->SetCurrentState(s.states);
        else if (s.op == '+') ball->AddNewState(s.states[0]);
        else ball->RemoveState(s.states[0]);
        EXPECT_EQ(ball->lastActiveState, s.shown);
    }
    // The states are kept in the order they were added after the last set cleared them.
    EXPECT_EQ(ball->currentActiveStates, (std::vector<State>{State::Talking, State::Screaming}));

    // Without a full reset the one shown is the mark to beat; one shown from nowhere counts from 0.
    ball->currentActiveStates = {State::Sliced};
    // Animation 2 asks for two states and no longer fits, yet animation 3, which fits with one,
    // does not beat that mark, so 2 stays.
    ball->lastActiveState = 2;
    ball->UpdateState(false);
    EXPECT_EQ(ball->lastActiveState, 2);
    // The valid indexes are 0 to 4, so 5 is the first one past the end. From a mark of 0,
    // animation 3 wins with its one state.
    for (int outside : {-1, 5, 99}) {
        ball->lastActiveState = outside;
        ball->UpdateState(false);
        EXPECT_EQ(ball->lastActiveState, 3) << outside;
    }
    NewBall* tie = Ball({{State::Sliced}, {State::Burned}});
    tie->SetCurrentState({State::Burned, State::Sliced});
    EXPECT_EQ(tie->lastActiveState, 0); // a tie goes to the earlier
    // With no animations there is nothing to pick from, and the stale index 4 must come back to 0.
    NewBall* empty = Ball({});
    empty->lastActiveState = 4;
    empty->AddNewState(State::Burned);
    EXPECT_EQ(empty->lastActiveState, 0);
}

TEST_F(NewBallTest, FramesChangeOnlyAfterMoreThanTheirFrameTime) {
    NewBall* ball = Ball({{}, {State::Burned}, {State::Sliced}}, 3);
    ball->allAnimationStates[2].framesForState.clear(); // an animation without frames
    GameObject* canvas = Make("Image");
    auto* image = canvas->AddComponent<CanvasImage>();
    ball->ballImage = image;
    ball->AddNewState(State::Burned);
    // The coroutine starts while animating is still false. It has to keep running through the idle
    // frames to notice the flag when it is set later.
    ball->StartCoroutine(ball->AnimateCurrentState());

    std::vector<std::string> shown;
    // Only changes are recorded, so a sprite that stays for many frames gives one entry. A missing
    // sprite is noted as an empty name.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            const std::string now = image->sprite ? image->sprite->name : "";
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        }
    };
    watch(60); // not animating: nothing shown
    EXPECT_EQ(shown, (std::vector<std::string>{""}));
    ball->animating = true;
    shown.clear();
    watch(60); // one second at 0.25 s a frame
    // The first change comes at once, since the idle second already exceeds the frame time. Three
    // more at 0.25 s fit into the 60 frames, wrapping from frame 2 to 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"animation1/1", "animation1/2", "animation1/0", "animation1/1"}));

    ball->SetCurrentState({State::Sliced});
    // This makes sure the animation without frames is really the selected one, or the check below
    // would prove nothing.
    ASSERT_EQ(ball->lastActiveState, 2);
    shown.clear();
    watch(60);
    EXPECT_EQ(shown, (std::vector<std::string>{"animation1/1"})); // nothing to show, nothing shown

    // The empty set selects animation 0, which has frames, so only the cleared flag can keep the
    // old picture in place.
    ball->animating = false;
    ball->SetCurrentState({});
    watch(60);
    EXPECT_EQ(shown, (std::vector<std::string>{"animation1/1"}));
}

TEST(MessengerEventsTest, EachNameIsItsPathAndItsOwnName) {
    using E = samples::MessengerEvents;
    // The expected text joins the nested type names and the constant's own name with dots, leaving
    // out the outermost MessengerEvents.
    EXPECT_EQ(E::GameEvent::Pause, "GameEvent.Pause");
    EXPECT_EQ(E::GameEvent::BeatEnteredPerfectZone, "GameEvent.BeatEnteredPerfectZone");
    EXPECT_EQ(E::GuiEvent::WaveSplashEvent, "GuiEvent.WaveSplashEvent");
    EXPECT_EQ(E::InputEvent::Button::Triple, "InputEvent.Button.Triple");
    EXPECT_EQ(E::InputEvent::SwipeDown::Global, "InputEvent.SwipeDown.Global");
    EXPECT_EQ(E::InputEvent::SwipeUp::North, "InputEvent.SwipeUp.North");
    EXPECT_EQ(E::InputEvent::TapSingle::SouthEast, "InputEvent.TapSingle.SouthEast");
}

class HitZoneTest : public test::WorldFixture {};

TEST_F(HitZoneTest, APitchedPrototypeBallIsNoStrayPitch) {
    SceneSystem& scenes = AddSceneSystem(world());
    // This supplies the registration that the lookup by name below depends on.
    samples::AddSampleContent(world());
    auto* zone = Make("HitZone")->AddComponent<game::HRD_Gizmo_HitZone>();
    int enters = 0;
    zone->BallEntersTheZone.Subscribe([&] { ++enters; });
    for (bool prototype : {true, false}) {
        SCOPED_TRACE(prototype);
        // Each pass counts only its own error lines, so the log is emptied first.
        log().Clear();
        GameObject* ball = Make("Pitched");
        ball->SetTag("HRD_Ball_Pitch");
        auto* collider = ball->AddComponent<BoxCollider>();
        if (prototype) {
            auto* newBall = ball->AddComponent<NewBall>();
            ASSERT_EQ(scenes.GetRegistry().FindFor(*newBall)->name, "NewBall");
        }
        // The trigger is called directly, so no physics step or overlap is needed.
        zone->OnTriggerEnter(*collider);
        EXPECT_EQ(log().CountContaining("ERROR: (HitZone) pitched ball missing Ball_Pitched component"), prototype ? 0 : 1);
    }
    // The event fires for both balls: the error about the missing component does not keep the
    // second one from being announced.
    EXPECT_EQ(enters, 2);
}

} // namespace
