/*
 * Tests a generic state machine by itself, using states that journal their calls, and then the
 * manager component that runs the game's states through such a machine. In the first part the
 * journal is the machine's context, so state calls and change events land in one list whose order
 * can be compared. In the second part a listener notes the state, the new-state flag and the time
 * scale at the moment of each event, which shows what has already happened when listeners are
 * told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/LoadingState.h"
#include "framework/core/MainMenuState.h"
#include "framework/core/PauseState.h"
#include "framework/core/ResultState.h"
#include "framework/core/VellGameStateManager.h"

using namespace Vellora;

namespace {

const char* kNoManager =
    "Could not locate an VellGameStateManager object. You have to have exactly one VellGameStateManager in the scene.";

// A context whose states write what happens to them into one journal, in order.
struct Journal {
    std::vector<std::string> lines;
};

// The name is part of the type, so A and B are two distinct state types with the same code. That
// matters because the machine keeps one object per type.
template <const char* Name>
struct Noted : VellState<Journal> {
    // Survives leaving and re-entering, so it tells a reused object from a fresh one.
    int visits = 0;
    // Begin already uses the machine and its context, so the machine must attach itself to a state
    // before beginning it.
    void Begin() override { ++visits; machine()->Context()->lines.push_back(std::string(Name) + ".Begin"); }
    void Update(float dt) override { machine()->Context()->lines.push_back(std::string(Name) + ".Update " + std::to_string(dt)); }
    void End() override { machine()->Context()->lines.push_back(std::string(Name) + ".End"); }
};
// Named arrays with static storage, since a string literal cannot be a template argument.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
using StateA = Noted<kA>;
using StateB = Noted<kB>;

class StateMachineTest : public testing::Test {
protected:
    // The machine begins its first state while it is being built, before anyone can subscribe.
    // That is why the journal starts with "A.Begin" and no "changed to A".
    StateMachineTest() : machine(&journal, std::in_place_type<StateA>) {
        machine.StateChanged.Subscribe([this](VellStateMachine<Journal>* sender, const StateChangeEventArgs<Journal>* e) {
            EXPECT_EQ(sender, &machine);
            journal.lines.push_back(std::string("changed to ") + (dynamic_cast<StateA*>(e->State()) ? "A" : "B"));
        });
    }
    // Must stay declared before the machine, whose constructor already writes to it through the
    // first Begin.
    Journal journal;
    VellStateMachine<Journal> machine;
};

TEST_F(StateMachineTest, EndsTheOldStateBeginsTheNewThenTells) {
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Begin"}));
    StateA* a = machine.GetOrCreate<StateA>();
    EXPECT_EQ(machine.CurrentState(), a);
    EXPECT_EQ(machine.PreviousState(), nullptr);

    machine.ChangeState<StateA>(); // already there: nothing at all
    machine.ChangeState<StateB>();
    machine.Update(0.5f);
    machine.ChangeState<StateA>();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Begin", "A.End", "B.Begin", "changed to B", "B.Update 0.500000",
                                                        "B.End", "A.Begin", "changed to A"}));
    // The one object per type comes back with its fields.
    EXPECT_EQ(machine.CurrentState(), a);
    // One visit from construction and one from the return; the change to A while in A did not
    // count.
    EXPECT_EQ(a->visits, 2);
    EXPECT_EQ(machine.PreviousState(), machine.GetOrCreate<StateB>());
}

TEST_F(StateMachineTest, PopReturnsWithoutAnEventAndKeepsThePrevious) {
    EXPECT_FALSE(machine.PopState()) << "nothing to return to before a change";
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.Begin"}));
    machine.ChangeState<StateB>();
    journal.lines.clear();
    EXPECT_TRUE(machine.PopState());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B.End", "A.Begin"}));
    EXPECT_EQ(machine.CurrentState(), machine.GetOrCreate<StateA>());
    // Popping does not move the previous state along, so after going from B back to A both current
    // and previous are A.
    EXPECT_EQ(machine.PreviousState(), machine.GetOrCreate<StateA>());
}

TEST(StateMachineBuilt, FromAnObjectCachesItUnderItsRunTimeType) {
    Journal j;
    auto made = std::make_unique<StateB>();
    // Taken before ownership moves into the machine, so the object can still be recognised
    // afterwards.
    StateB* b = made.get();
    VellStateMachine<Journal> m(&j, std::move(made));
    EXPECT_EQ(b->machine(), &m);
    EXPECT_EQ(m.GetOrCreate<StateB>(), b);
    // Does nothing, as B is already current. Had the object been cached under another type, a
    // second StateB would be made and begun, and the journal would hold two lines.
    m.ChangeState<StateB>();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"B.Begin"}));
}

class GameStateTest : public engine::test::WorldFixture {
protected:
    VellGameStateManager* MakeManager() {
        // The manager has already entered its first state when the listener is attached, so that
        // entry never appears in the recorded lists.
        auto* m = Make("GameStates")->AddComponent<VellGameStateManager>();
        m->GameStateChanged.Subscribe([this](VellGameStateManager* sender, const VellGameStateManager::Args* e) {
            EXPECT_EQ(sender, VellGameStateManager::instance());
            // The arguments may be null, and a null is recorded so that a test can see the event
            // was still raised.
            seen.push_back(e ? e->State() : nullptr);
            newFlags.push_back(VellGameStateManager::IsNewState());
            timeScales.push_back(engine::Time::TimeScale());
        });
        return m;
    }
    std::vector<VellGameStateManager::State*> seen;
    std::vector<bool> newFlags;
    std::vector<float> timeScales;
};

TEST_F(GameStateTest, LookupLogsWhileThereIsNoManager) {
    EXPECT_EQ(VellGameStateManager::instance(), nullptr);
    EXPECT_FALSE(VellGameStateManager::IsNewState());
    // One message from instance() and one from IsNewState(), which also looks the manager up and
    // answers false without one.
    EXPECT_EQ(log().CountContaining(kNoManager), 2) << "the lookup repeats while none exists";
    VellGameStateManager* m = MakeManager();
    EXPECT_EQ(VellGameStateManager::instance(), m);
    EXPECT_EQ(log().CountContaining(kNoManager), 2);
    EXPECT_EQ(m->GetGameObject().GetScene(), engine::World::kPersistentScene);
    world().DestroyImmediate(&m->GetGameObject());
    EXPECT_EQ(VellGameStateManager::instance(), nullptr);
    // Destroying the manager clears the lookup, so the next call searches again and logs a third
    // time.
    EXPECT_EQ(log().CountContaining(kNoManager), 3);
}

TEST_F(GameStateTest, InitialLoadingStateIsNotRecorded) {
    VellGameStateManager* m = MakeManager();
    ASSERT_TRUE(dynamic_cast<LoadingState*>(m->CurrentState()));
    EXPECT_TRUE(m->visitedStates().empty());
    // A state counts as new while it has no recorded earlier entry, so the unrecorded initial
    // state is new as well.
    EXPECT_TRUE(VellGameStateManager::IsNewState());
    m->ChangeState<LoadingState>();
    EXPECT_TRUE(seen.empty());

    m->ChangeState<MainMenuState>();
    m->ChangeState<LoadingState>(); // first recorded entry: new
    m->ChangeState<MainMenuState>();
    m->ChangeState<LoadingState>();
    auto* loading = m->machine()->GetOrCreate<LoadingState>();
    auto* menu = m->machine()->GetOrCreate<MainMenuState>();
    EXPECT_EQ(seen, (std::vector<VellGameStateManager::State*>{menu, loading, menu, loading}));
    // Menu and loading are new on their first recorded entries and not on their second, giving
    // true, true, false, false. The visited list then holds each of them once, in order of first
    // entry.
    EXPECT_EQ(newFlags, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(m->visitedStates(), (std::vector<VellGameStateManager::State*>{menu, loading}));
}

TEST_F(GameStateTest, PauseStopsTimeAndLeavingRestoresItBeforeListenersHear) {
    VellGameStateManager* m = MakeManager();
    engine::Time::SetTimeScale(0.75f);
    m->ChangeState<GamePlayState>();
    m->ChangeState<PauseState>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    m->ChangeState<PauseState>(); // already paused: the saved scale is not overwritten with 0
    engine::Time::SetTimeScale(2.0f); // set meanwhile, and lost on leaving
    m->ChangeState<ResultState>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.75f);
    // The last 0.75 is what the listener saw on the change to the result state: leaving pause
    // restores the scale before the event goes out. The 2.0 set during the pause appears nowhere.
    EXPECT_EQ(timeScales, (std::vector<float>{0.75f, 0.0f, 0.75f}));
    // A second pause saves again on entry.
    engine::Time::SetTimeScale(1.0f);
    m->ChangeState<PauseState>();
    m->ChangeState<GamePlayState>();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The saved value is replaced on each entry to pause, so it is now 1.0 and no longer the 0.75
    // of the first one.
    EXPECT_EQ(m->machine()->GetOrCreate<PauseState>()->originalTimeScale, 1.0f);
}

TEST_F(GameStateTest, ChangeWithoutArgumentsIsLoggedAndStillPassedOn) {
    VellGameStateManager* m = MakeManager();
    // Calls the handler directly with no arguments, a case an ordinary state change does not
    // produce here. The message includes the object's name, "GameStates", and no state is recorded
    // as visited.
    m->ChangedState(m->machine(), nullptr);
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "ERROR: (GameStates EventArgs on statechange unknown"));
    EXPECT_EQ(seen, (std::vector<VellGameStateManager::State*>{nullptr}));
    EXPECT_TRUE(m->visitedStates().empty());
}

} // namespace
