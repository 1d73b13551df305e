/*
 * Pins down the exact order in which a world calls its components. Recorder notes each moment in a
 * journal as frame number, object name and moment, such as "1 A.Start", and the tests compare
 * whole lists of these. Components reach the journal through the global g_calls, which
 * LifecycleTest points at its own vector for as long as the test lives. TakeCalls empties the
 * journal, so a comparison covers only what happened since the one before. Later tests turn to
 * handles, abandoned builds, companion components and systems added in the middle of a step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr; // the journal of the test that is running

void Note(const Component& c, const char* what) {
    if (!g_calls) return; // teardown after the journal is gone
    // The count is 0 until the first Step, so entries starting with 0 come from setting up.
    g_calls->push_back(std::to_string(Time::FrameCount()) + " " + c.GetName() + "." + what);
}

class Recorder : public Behaviour {
public:
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
    void Awake() override {
        Note(*this, "Awake");
        // Runs after the note, so whatever the hook creates is journalled behind this Awake and
        // before this component's OnEnable.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note(*this, "OnEnable"); }
    void Start() override { Note(*this, "Start"); }
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
    void Update() override {
        Note(*this, "Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
    void OnDisable() override { Note(*this, "OnDisable"); }
    void OnDestroy() override { Note(*this, "OnDestroy"); }
};

class LifecycleTest : public test::WorldFixture {
protected:
    LifecycleTest() { g_calls = &calls; }
    // Runs before the journal and the base fixture are destroyed, so calls made while the world is
    // torn down find no journal instead of a dead one.
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOfMomentsAcrossFrames) {
    world().GetTime().fixedDeltaTime = 0.02f;
    Make("A")->AddComponent<Recorder>();
    EXPECT_EQ(TakeCalls(), (Calls{"0 A.Awake", "0 A.OnEnable"}));
    Step(0.02f);
    EXPECT_EQ(TakeCalls(), (Calls{"1 A.Start", "1 A.FixedUpdate", "1 A.Update", "1 A.LateUpdate"}));
    // 0.05 s holds two whole steps of 0.02 s; the remaining 0.01 s is not enough for a third.
    Step(0.05f); // two fixed steps, one frame
    EXPECT_EQ(TakeCalls(), (Calls{"2 A.FixedUpdate", "2 A.FixedUpdate", "2 A.Update", "2 A.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringWakingAndComponentsAddedMidFrame) {
    GameObject* a = nullptr;
    {
        // The end of this block is what wakes the objects, so the expectations on waking must
        // stand after the closing brace.
        World::BuildScope scope(world());
        a = Make("A");
        auto* r = a->AddComponent<Recorder>();
        r->onAwake = [this](Recorder&) { Make("Inner")->AddComponent<Recorder>(); };
        Make("B")->AddComponent<Recorder>();
        EXPECT_TRUE(calls.empty()); // nothing wakes until the build ends
    }
    // every waking before any start; an object made inside a waking wakes inside it
    EXPECT_EQ(TakeCalls(), (Calls{"0 A.Awake", "0 Inner.Awake", "0 Inner.OnEnable", "0 A.OnEnable", "0 B.Awake",
                                  "0 B.OnEnable"}));
    Recorder* late = nullptr;
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        if (!late) late = Make("Late")->AddComponent<Recorder>();
        self.onUpdate = nullptr;
    };
    world().GetTime().fixedDeltaTime = 1.0f; // no fixed step in these frames
    Step(0.1f);
    Calls frame1 = TakeCalls();
    // starts and frames run in the order the components were enabled
    EXPECT_EQ(frame1, (Calls{"1 Inner.Start", "1 A.Start", "1 B.Start", "1 Inner.Update", "1 A.Update",
                             "1 Late.Awake", "1 Late.OnEnable", "1 B.Update", "1 Inner.LateUpdate",
                             "1 A.LateUpdate", "1 B.LateUpdate"}));
    Step(0.1f); // the component added mid-frame starts before its first frame
    EXPECT_EQ(TakeCalls()[0], "2 Late.Start");
}

TEST_F(LifecycleTest, DeactivationDisablesAndDestroyIsDeferredAndRecursive) {
    GameObject* parent = Make("P");
    parent->AddComponent<Recorder>();
    GameObject* child = Make("C");
    child->GetTransform().SetParent(&parent->GetTransform());
    child->AddComponent<Recorder>();
    Step();
    TakeCalls();

    parent->SetActive(false);
    // The child's own active flag was not touched; it is disabled through its parent, and the
    // parent goes first.
    EXPECT_EQ(TakeCalls(), (Calls{"1 P.OnDisable", "1 C.OnDisable"}));
    EXPECT_FALSE(child->IsActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"1 P.OnEnable", "1 C.OnEnable"}));

    Ref<GameObject> pRef(parent), cRef(child);
    Ref<Recorder> rRef(child->GetComponent<Recorder>());
    world().Destroy(parent);
    EXPECT_TRUE(pRef); // still there until the end of the frame
    Step();
    Calls c = TakeCalls();
    // Frame 2 also journals its ordinary calls, so only the last four entries are compared. Both
    // objects are disabled before either is destroyed.
    Calls tail(c.end() - 4, c.end());
    EXPECT_EQ(tail, (Calls{"2 P.OnDisable", "2 C.OnDisable", "2 P.OnDestroy", "2 C.OnDestroy"}));
    EXPECT_FALSE(pRef);
    EXPECT_FALSE(cRef);
    EXPECT_FALSE(rRef);
    EXPECT_TRUE(rRef.IsStale());
    EXPECT_EQ(world().Find("C"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisabledBehaviourSkipsFrames) {
    GameObject* go = Make("I");
    // Switched off before the component is added, so that Awake is held back until the activation
    // below.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"0 I.Awake", "0 I.OnEnable"}));
    r->SetEnabled(false);
    EXPECT_EQ(TakeCalls(), (Calls{"0 I.OnDisable"}));
    world().GetTime().fixedDeltaTime = 1.0f;
    Step(0.1f);
    EXPECT_TRUE(TakeCalls().empty()); // not started, not updated while disabled
    r->SetEnabled(true);
    Step(0.1f);
    // Enabling happens between steps, while the count is still 1. Start was held back through the
    // disabled frame and comes in frame 2, and Awake is not repeated.
    EXPECT_EQ(TakeCalls(), (Calls{"1 I.OnEnable", "2 I.Start", "2 I.Update", "2 I.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateMakesHandlesNoneAtOnceAndComponentsGoAlone) {
    GameObject* go = Make("D");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    world().DestroyImmediate(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(TakeCalls(), (Calls{"0 D.Awake", "0 D.OnEnable", "0 D.OnDisable", "0 D.OnDestroy"}));
    // Removing a transform by itself is refused: the call logs a message and the object lives on.
    world().DestroyImmediate(&go->GetTransform());
    EXPECT_TRUE(log().Contains("a transform goes only with its object"));
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = Make("Later");
    Ref<GameObject> ref(go);
    world().Destroy(go, 0.5f);
    StepFrames(20, 0.02f); // 0.4 s
    EXPECT_TRUE(ref);
    // Six more frames bring the time to 0.52 s, past the 0.5 s delay. Both checks keep clear of
    // the exact limit, where rounding could decide.
    StepFrames(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndTheFrameBound) {
    world().GetTime().fixedDeltaTime = 0.01f;
    auto* r = Make("F")->AddComponent<Recorder>();
    (void)r;
    // A frame of no length gets Start out of the way without adding time for fixed steps.
    Step(0.0f);
    TakeCalls();
    // Takes the journal as it counts, so each result covers only the steps since the previous
    // count.
    auto countFixed = [&] {
        int n = 0;
        for (const auto& c : TakeCalls()) n += c.find("FixedUpdate") != std::string::npos;
        return n;
    };
    Time::SetTimeScale(0.5f);
    // 0.04 s at half speed is 0.02 s of game time, or two steps of 0.01 s.
    Step(0.04f);
    EXPECT_EQ(countFixed(), 2);
    Time::SetTimeScale(0.0f);
    Step(0.04f);
    EXPECT_EQ(countFixed(), 0);
    Time::SetTimeScale(1.0f);
    Time::SetMaximumDeltaTime(0.1f);
    // The 5 s are cut to the maximum of 0.1 s, which gives 10 fixed steps. The unscaled time still
    // reports the full 5 s.
    Step(5.0f); // a long stall is bounded
    EXPECT_EQ(countFixed(), 10);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
}

// Uses no fixture, because the world has to be destroyed while the handle is still in scope.
TEST(Handles, ReadNoneAfterTheirWorldGoes) {
    Ref<GameObject> ref;
    {
        World w;
        ref = w.CreateGameObject("X");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsStale());
}

} // namespace

namespace {

TEST_F(LifecycleTest, AbandonedBuildLeavesNothingEvenUnderALiveParent) {
    GameObject* host = Make("Host");
    Ref<GameObject> built, child;
    {
        World::BuildScope scope(world());
        built = Make("Built");
        built->AddComponent<Recorder>();
        child = Make("Child");
        child->GetTransform().SetParent(&built->GetTransform());
        // Hanging the new object under one that is already live is the hard case: abandoning must
        // also take it off the host's list of children.
        built->GetTransform().SetParent(&host->GetTransform());
        scope.Abandon();
    }
    EXPECT_FALSE(built);
    EXPECT_FALSE(child);
    EXPECT_EQ(host->GetTransform().GetChildCount(), 0);
    EXPECT_TRUE(TakeCalls().empty()); // never woken, so nothing to disable or destroy
}

} // namespace

namespace {

/// Wants a Recorder beside it; says when its hook runs and whether it found one already.
class NeedsRecorder : public Behaviour {
public:
    // Looks before it adds, so a second NeedsRecorder on the same object finds the Recorder
    // already there and the object keeps just one.
    void AddCompanions() override {
        const bool had = GetComponent<Recorder>() != nullptr;
        Note(*this, had ? "AddCompanions finds a Recorder" : "AddCompanions adds a Recorder");
        if (!had) GetGameObject().AddComponent<Recorder>();
    }
    void Awake() override { Note(*this, "NeedsRecorder.Awake"); }
};

TEST_F(LifecycleTest, CompanionHookRunsRightAfterAttachingBeforeWakingAlsoWhenInactive) {
    GameObject* a = Make("A");
    a->AddComponent<NeedsRecorder>();
    // Plain "A.Awake" is the Recorder's entry; the owner marks its own with its type name. On an
    // active object the Recorder wakes as soon as the hook adds it, hence before its owner.
    EXPECT_EQ(TakeCalls(), (Calls{"0 A.AddCompanions adds a Recorder", "0 A.Awake", "0 A.OnEnable", "0 A.NeedsRecorder.Awake"}))
        << "the companion is in place, awake, before its owner wakes";
    a->AddComponent<NeedsRecorder>();
    EXPECT_EQ(TakeCalls(), (Calls{"0 A.AddCompanions finds a Recorder", "0 A.NeedsRecorder.Awake"}));
    EXPECT_EQ(a->GetComponents<Recorder>().size(), 1u);

    GameObject* off = Make("Off");
    off->SetActive(false);
    off->AddComponent<NeedsRecorder>();
    EXPECT_EQ(TakeCalls(), (Calls{"0 Off.AddCompanions adds a Recorder"})) << "an inactive object gets its companion, unwoken";
    off->SetActive(true);
    // Here the order is reversed: both components were already attached when the object was
    // activated, and the owner, attached first, wakes first.
    EXPECT_EQ(TakeCalls(), (Calls{"0 Off.NeedsRecorder.Awake", "0 Off.Awake", "0 Off.OnEnable"}));
}

/// Counts the frame's moments it is called in; the first contacts moment adds another.
class CountingSystem : public WorldSystem {
public:
    explicit CountingSystem(bool addsOne) : m_addsOne(addsOne) {}
    void OnContacts(World& w) override {
        ++contacts;
        // Adds one system at most, and that one is made with false, so the additions cannot go on
        // without end.
        if (m_addsOne && !added) added = &w.AddSystem<CountingSystem>(false);
    }
    void OnRender(World&) override { ++renders; }
    int contacts = 0, renders = 0;
    CountingSystem* added = nullptr;

private:
    bool m_addsOne;
};

TEST_F(LifecycleTest, ASystemAddedDuringAStepJoinsThatStepsLaterMoments) {
    // Several systems first, so that the list has to move when one more joins.
    for (int i = 0; i < 3; ++i) world().AddSystem<CountingSystem>(false);
    // This reference is used after the list has grown, so the test relies on the systems
    // themselves staying where they are.
    auto& first = world().AddSystem<CountingSystem>(true);
    // Equal to the frame length below, so each Step holds one fixed step and the contact count
    // goes from 1 to 2.
    Time::SetFixedDeltaTime(0.01f);
    Step(0.01f);
    ASSERT_NE(first.added, nullptr);
    EXPECT_EQ(first.added->contacts, 1) << "called in the very moment it was added in";
    EXPECT_EQ(first.added->renders, 1);
    Step(0.01f);
    EXPECT_EQ(first.added->contacts, 2);
}

} // namespace
