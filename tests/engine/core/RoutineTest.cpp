/*
 * Runs coroutines, named messages and events, and checks when and in which order their code is
 * called. A test component appends a line to its log from each routine step and handler, and the
 * fixture steps the world frame by frame, so the log can be compared with an expected list. The
 * first step of a routine runs inside the start call and later ones run while the world is
 * stepped, which is why many checks come both before and after a step. The event tests need no
 * world and change the handler list from inside a handler.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// The component that most tests start routines on and send messages to. The order of lines in its
// log is the order in which things ran, with the frame number added where the moment matters.
class Host : public Behaviour {
    FD_MESSAGES(Host)
public:
    std::vector<std::string> log;
    bool flag = false;
    // A local of this type in a routine shows when the coroutine frame is destroyed, whether the
    // routine ran to its end or was cut off at a wait. It writes through a pointer, so the log
    // must outlive the frame.
    struct Guard {
        std::vector<std::string>* log;
        ~Guard() { log->push_back("frame destroyed"); }
    };

    // Waits twice in the given way and logs before, between and after, so a finished run leaves
    // three lines. Comparing the frame numbers of two lines gives the length of one wait.
    Routine Steps(WaitKind kind, float seconds) {
        log.push_back("step 0 @" + std::to_string(Time::FrameCount()));
        for (int i = 1; i <= 2; ++i) {
            switch (kind) {
            case WaitKind::NextFrame: co_await WaitForNextFrame(); break;
            case WaitKind::EndOfFrame: co_await WaitForEndOfFrame(); break;
            case WaitKind::FixedStep: co_await WaitForFixedUpdate(); break;
            case WaitKind::Seconds: co_await WaitForSeconds(seconds); break;
            case WaitKind::RealSeconds: co_await WaitForSecondsRealtime(seconds); break;
            // A kind not listed above does not suspend at all, and its step is logged at once.
            default: break;
            }
            log.push_back("step " + std::to_string(i) + " @" + std::to_string(Time::FrameCount()));
        }
    }
    Routine Guarded() {
        Guard g{&log};
        // The condition reads the member through the captured host, so the host must exist for as
        // long as the routine waits.
        co_await WaitUntil([this] { return flag; });
        log.push_back("condition met");
    }
    // Never ends by itself: it runs until it is stopped or its host ends it. The tag tells apart
    // several copies that write to one log.
    Routine Named(int tag) {
        for (;;) {
            log.push_back("tick " + std::to_string(tag));
            co_await WaitForNextFrame();
        }
    }
    Routine Quick() {
        log.push_back("quick");
        // With no wait in the body, this statement is what makes the function a coroutine; it is
        // finished by the time the start call returns.
        co_return;
    }
    // The pointer is followed during the first step, inside the start call, so the handle must
    // already hold a started routine by then.
    Routine Parent(Coroutine* child) {
        log.push_back("parent waits");
        co_await *child;
        log.push_back("parent resumes @" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        co_await WaitForSeconds(0.1f);
        log.push_back("child done @" + std::to_string(Time::FrameCount()));
    }
    void Ping() { log.push_back("ping"); }
    void Score(int n) { log.push_back("score " + std::to_string(n)); }
    void Update() override { log.push_back("update @" + std::to_string(Time::FrameCount())); }
};

// The table is built on the first call and then shared by all hosts. Ping and Score are listed as
// message handlers, while Named is listed as a routine and can therefore be started by its name
// with an int argument.
const MessageTable& Host::Messages() {
    static const auto table = MessageTable::For<Host>()
                                  .On("Ping", &Host::Ping)
                                  .On("Score", &Host::Score)
                                  .Routine("Named", &Host::Named)
                                  .Build();
    return table;
}

class RoutineTest : public test::WorldFixture {
protected:
    Host* MakeHost() {
        Host* h = Make("Host")->AddComponent<Host>();
        // One frame lets the component start; its update line is then cleared, so that a test
        // begins with an empty log.
        Step(); // started
        h->log.clear();
        return h;
    }
    // Returns the lines that do not begin with the prefix, in their old order. Searching backwards
    // from position 0 can match only at the start of the string, so a prefix found further in does
    // not drop a line.
    static std::vector<std::string> Without(const std::vector<std::string>& in, const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& s : in)
            if (s.rfind(prefix, 0) != 0) out.push_back(s);
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(RoutineTest, EachWaitResumesAtItsMoment) {
    struct Case {
        WaitKind kind;
        float seconds;
        float timeScale;
        Lines expected; // frames counted from the start call (0): 0.05 s is three 60 Hz frames
    };
    // At scale 0.5 a 60 Hz frame adds only 1/120 s of scaled time, so 0.05 s takes six frames
    // instead of three. The wait in real seconds ignores the scale and stays at three.
    const Case cases[] = {
        {WaitKind::NextFrame, 0, 1, {"step 0 @0", "step 1 @1", "step 2 @2"}},
        {WaitKind::EndOfFrame, 0, 1, {"step 0 @0", "step 1 @1", "step 2 @2"}},
        {WaitKind::FixedStep, 0, 1, {"step 0 @0", "step 1 @1", "step 2 @2"}},
        {WaitKind::Seconds, 0.05f, 1, {"step 0 @0", "step 1 @3", "step 2 @6"}},
        {WaitKind::Seconds, 0.05f, 0.5f, {"step 0 @0", "step 1 @6", "step 2 @12"}},
        {WaitKind::RealSeconds, 0.05f, 0.5f, {"step 0 @0", "step 1 @3", "step 2 @6"}},
    };
    for (const Case& c : cases) {
        // A fixed step as long as a frame gives one fixed update per frame, which the expected
        // frames of the fixed step case rely on.
        world().GetTime().fixedDeltaTime = 1.0f / 60.0f;
        Host* h = MakeHost();
        Time::SetTimeScale(c.timeScale);
        h->StartCoroutine(h->Steps(c.kind, c.seconds)); // first step runs inside the start call
        EXPECT_EQ(h->log.size(), 1u);
        // 14 frames cover the longest case, which ends at frame 12.
        for (int i = 0; i < 14; ++i) Step(1.0f / 60.0f);
        Lines got = Without(h->log, "update");
        for (auto& s : got) {
            auto at = s.find('@');
            // The frame counter runs on from case to case, so the number is made relative to the
            // start call. If that call came at frame 20, the counter now stands at 34, and a line
            // stamped 23 becomes 23 - 34 + 14 = 3.
            int f = std::stoi(s.substr(at + 1)) - int(Time::FrameCount()) + 14;
            s = s.substr(0, at + 1) + std::to_string(f);
        }
        EXPECT_EQ(got, c.expected) << "wait kind " << int(c.kind) << " scale " << c.timeScale;
        // Removing the host and restoring the scale keeps one case from affecting the next, since
        // all share one world.
        world().DestroyImmediate(&h->GetGameObject());
        Time::SetTimeScale(1);
    }
}

TEST_F(RoutineTest, SecondsStallAtTimeScaleZero) {
    Host* h = MakeHost();
    Time::SetTimeScale(0);
    h->StartCoroutine(h->Steps(WaitKind::Seconds, 0.01f));
    StepFrames(100);
    // Only the line from the start call is there: no scaled time passed in 100 frames. The wait is
    // held and not lost, as the steps after the scale is restored show.
    EXPECT_EQ(Without(h->log, "update").size(), 1u);
    Time::SetTimeScale(1);
    StepFrames(3);
    EXPECT_EQ(Without(h->log, "update").size(), 3u);
}

TEST_F(RoutineTest, NextFrameResumesAfterPerFrameHandlers) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Steps(WaitKind::NextFrame, 0));
    Step();
    ASSERT_GE(h->log.size(), 3u);
    EXPECT_EQ(h->log[1].rfind("update", 0), 0u);
    EXPECT_EQ(h->log[2].rfind("step 1", 0), 0u);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThoseStartedByThatName) {
    Host* h = MakeHost();
    h->StartCoroutine("Named", 1);
    h->StartCoroutine(h->Named(2)); // same function, not started by name
    h->StartCoroutine("Named", 3);
    Step();
    h->log.clear();
    h->StopCoroutine("Named");
    Step();
    // Tags 1 and 3 were started by name and are gone. Tag 2 runs the same function but was started
    // from a routine object, so the name does not reach it.
    EXPECT_EQ(Without(h->log, "update"), (Lines{"tick 2"}));
    h->StartCoroutine("Missing");
    EXPECT_TRUE(log().Contains("no routine named Missing"));
    // Named takes an int, so the text is refused with a logged line and not converted.
    h->StartCoroutine("Named", std::string("wrong type"));
    EXPECT_TRUE(log().Contains("has no argument of the type its handler takes"));
    h->StopAllCoroutines();
    EXPECT_EQ(world().RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, ConditionsAndHostDeactivatedMidWait) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Guarded());
    StepFrames(3);
    EXPECT_EQ(Without(h->log, "update"), Lines{});
    h->flag = true;
    Step();
    // The condition is met, the body runs to its end, and only then does the guard go with the
    // frame.
    EXPECT_EQ(Without(h->log, "update"), (Lines{"condition met", "frame destroyed"}));

    h->log.clear();
    h->flag = false;
    h->StartCoroutine(h->Guarded());
    h->GetGameObject().SetActive(false); // ends every routine on it, destroying its frame
    // Checked without a step in between: the frame is destroyed inside the SetActive call itself.
    EXPECT_EQ(h->log, (Lines{"frame destroyed"}));
    h->GetGameObject().SetActive(true);
    h->flag = true;
    StepFrames(2);
    // Activating the object again does not revive the routine. Its condition now holds, yet no
    // line about it appears.
    EXPECT_EQ(Without(h->log, "update"), (Lines{"frame destroyed"}));
    EXPECT_EQ(world().RunningRoutineCount(), 0);

    h->log.clear();
    h->GetGameObject().SetActive(false);
    h->StartCoroutine(h->Quick());
    EXPECT_TRUE(log().Contains("routine could not be started because the object is inactive"));
    // The refused routine did not run even its first step, or "quick" would be logged.
    EXPECT_TRUE(h->log.empty());
}

TEST_F(RoutineTest, HostDestroyedMidWaitEndsSafely) {
    Host* h = MakeHost();
    Coroutine waiting = h->StartCoroutine(h->Guarded());
    // The guard writes to the host's log when the frame is destroyed, so the routine has to be
    // ended before the host's members are gone. After the step the host must not be touched, which
    // is why the checks use the handle and the world.
    world().Destroy(&h->GetGameObject());
    Step();
    EXPECT_TRUE(waiting.IsDone()); // ended with its host, its frame destroyed at the wait
    EXPECT_EQ(world().RunningRoutineCount(), 0);
    StepFrames(2);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    Host* h = MakeHost();
    Coroutine child = h->StartCoroutine(h->Child());
    h->StartCoroutine(h->Parent(&child));
    StepFrames(10);
    Lines got = Without(h->log, "update");
    // The child logs nothing before its first wait, so the order is: parent waits, child done,
    // parent resumes.
    ASSERT_EQ(got.size(), 3u);
    // the parent goes on in the same moment the child ends
    EXPECT_EQ(got[1].substr(got[1].find('@')), got[2].substr(got[2].find('@')));

    h->log.clear();
    Coroutine done = h->StartCoroutine(h->Quick());
    EXPECT_TRUE(done.IsDone());
    h->StartCoroutine(h->Parent(&done)); // an ended routine lets the waiter go on at once
    // No step was made since the start call, so the parent went through its wait inside that call.
    EXPECT_EQ(Without(h->log, "update").back().rfind("parent resumes", 0), 0u);
}

TEST_F(RoutineTest, RoutineOnAnotherObjectsBehalfEndsWithThatHost) {
    Host* owner = MakeHost();
    Host* other = Make("Other")->AddComponent<Host>();
    Step();
    // The routine's body belongs to one object but it is started on another. The object it was
    // started on decides its life: deactivating that one ends it, though the owner stays active.
    other->StartCoroutine(owner->Named(7));
    owner->log.clear();
    other->GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(Without(owner->log, "update"), Lines{});
}

TEST_F(RoutineTest, MessagesReachOnlyListedHandlers) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    Host* a = root->AddComponent<Host>();
    Host* b = child->AddComponent<Host>();
    root->SendMessage("Ping");
    root->SendMessage("Unknown");
    root->SendMessage("Score", 5);
    // SendMessage reaches the components of the one object and not its children. The unknown name
    // is dropped, and the count at the end shows that it logged no error.
    EXPECT_EQ(a->log, (Lines{"ping", "score 5"}));
    EXPECT_TRUE(b->log.empty());
    root->BroadcastMessage("Ping");
    EXPECT_EQ(b->log, (Lines{"ping"}));
    child->SetActive(false);
    // A broadcast goes down to children but skips inactive ones, so the child's log stays at one
    // line.
    root->BroadcastMessage("Ping");
    EXPECT_EQ(b->log.size(), 1u);
    child->SetActive(true);
    // Sent upwards, the message reaches the child itself and then its parent.
    child->SendMessageUpwards("Score", 2);
    EXPECT_EQ(a->log.back(), "score 2");
    EXPECT_EQ(b->log.back(), "score 2");
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

/// Answers "Score" with a text, beside a `Host` that answers it with a number.
class TextScorer : public Behaviour {
    FD_MESSAGES(TextScorer)
public:
    std::vector<std::string> got;
    void Score(const std::string& s) { got.push_back(s); }
};
const MessageTable& TextScorer::Messages() {
    static const auto table = MessageTable::For<TextScorer>().On("Score", &TextScorer::Score).Build();
    return table;
}

TEST_F(RoutineTest, OneNameAnsweredWithTwoArgumentTypesReachesTheHandlerThatTakesIt) {
    GameObject* root = Make("Root");
    Host* number = root->AddComponent<Host>();
    TextScorer* text = root->AddComponent<TextScorer>();
    root->SendMessage("Score", 7);
    root->SendMessage("Score", std::string("seven"));
    EXPECT_EQ(number->log, (Lines{"score 7"}));
    EXPECT_EQ(text->got, (Lines{"seven"}));
    // Each message was taken by one component, so the mismatch in the other one does not count as
    // an error.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    root->SendMessage("Score", 7.5); // neither takes it: one line for the whole object
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains("message Score has no argument of the type its handler takes"));
}

TEST(Events, AddingAndRemovingWhileRaisingIsSafe) {
    Event<int> e;
    std::vector<std::string> got;
    // Declared before the first handler so that it can be captured by reference; it gets its real
    // value only once the second handler is subscribed.
    EventToken second = 0;
    EventToken first = e.Subscribe([&](int v) {
        got.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);                                             // removed mid-raise: not called
        e.Subscribe([&](int w) { got.push_back("late " + std::to_string(w)); }); // called from the next raise
    });
    second = e.Subscribe([&](int v) { got.push_back("second " + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(got, (std::vector<std::string>{"first 1"}));
    e.Unsubscribe(first);
    got.clear();
    e.Raise(2);
    // The late handler was added during the first raise and is called from this one on. With both
    // earlier handlers removed, it is the only one left.
    EXPECT_EQ(got, (std::vector<std::string>{"late 2"}));
    EXPECT_EQ(e.HandlerCount(), 1);
    Slot<int(int)> slot;
    // An empty slot can be called and gives the default value of its return type, here 0.
    EXPECT_EQ(slot(3), 0);
    slot = [](int v) { return v * 2; };
    EXPECT_EQ(slot(3), 6);
}

TEST(Events, AssignTakesTheEventOverAlsoWhileRaising) {
    Event<int> e;
    std::vector<std::string> got;
    EventToken mine = 0;
    e.Subscribe([&](int v) {
        got.push_back("first " + std::to_string(v));
        // The running handler replaces itself here and then still writes the token through its own
        // capture, so it must stay alive until it returns, even though the event has already
        // dropped it.
        mine = e.Assign([&](int w) { got.push_back("assigned " + std::to_string(w)); });
    });
    e.Subscribe([&](int v) { got.push_back("second " + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(got, (std::vector<std::string>{"first 1"})) << "the replaced handlers are not called after the assignment";
    got.clear();
    e.Raise(2);
    EXPECT_EQ(got, (std::vector<std::string>{"assigned 2"}));
    EXPECT_EQ(e.HandlerCount(), 1);
    const EventToken other = e.Subscribe([&](int v) { got.push_back("added " + std::to_string(v)); });
    e.Unsubscribe(mine);
    got.clear();
    e.Raise(3);
    EXPECT_EQ(got, (std::vector<std::string>{"added 3"})) << "the returned token removes the assigned handler only";
    // Assigning drops the added handler as well and hands out a token different from that
    // handler's, so the two cannot be confused.
    EXPECT_NE(e.Assign([](int) {}), other);
    EXPECT_EQ(e.HandlerCount(), 1);
}

} // namespace
