/*
 * Checks how special effects are pooled and reused. The pool makes its copies from a list of
 * templates and a matching list of counts, and keeps them inactive in one first-in, first-out
 * queue per template name. Spawning takes the oldest idle copy, places it and counts it as live;
 * despawning raises an event through which the pool parks the copy and queues it again. The later
 * tests cover a pool that is disabled or destroyed, faulty template lists, copies that lack their
 * effect component, and a pool built from scene data.
 */
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "DerbyFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"

namespace derbytest {
namespace {

// The test framework builds a new fixture for each test, so the pool starts full every time and
// the ids start again at 1.
class EffectsPoolTest : public DerbyFixture {
protected:
    // Spinner: 3 copies (ids 1-3), Burst: 2 (ids 4-5), the text template none.
    EffectsPoolTest()
        : pool(MakePool({{Content("p_Test_Spinner"), 3}, {Content("p_Test_Burst"), 2}, {Content("p_Effect_Text"), 0}})) {}

    ZOB_SpecialEffect* Spawn(const std::string& name, Vector3 at = {1, 2, 3}) {
        return pool->SpawnEffect(name, at, kNoTurn);
    }

    // The scene owns the pool. Once a test has destroyed its object, this pointer must not be
    // used.
    HRD_EffectsManager* pool;
};

TEST_F(EffectsPoolTest, CopiesAreParkedInactiveAndNumberedFromOneOverAllTemplates) {
    EXPECT_EQ(pool->NumEffectsCreated(), 5);
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 3);
    EXPECT_EQ(pool->IdleCount("p_Test_Burst"), 2);
    std::vector<int> ids;
    // The ids follow the order of creation, template after template, so taking the copies in that
    // same order yields 1 to 5 without gaps.
    for (const char* name : {"p_Test_Spinner", "p_Test_Spinner", "p_Test_Spinner", "p_Test_Burst", "p_Test_Burst"}) {
        ZOB_SpecialEffect* e = pool->GetSpecialEffect(name); // dequeued, not spawned
        ASSERT_NE(e, nullptr);
        ids.push_back(e->SfxIDNum());
        EXPECT_EQ(e->GetGameObject().GetName(), std::string(name) + "(Clone)");
        EXPECT_FALSE(e->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(e->IsAlive());
        EXPECT_EQ(e->GetTransform().GetPosition(), kParked);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(EffectsPoolTest, SpawnPlacesTurnsAndRecordsTheOldestIdleCopy) {
    const Quaternion turn = math::Euler({0, 90, 0});
    ZOB_SpecialEffect* e = pool->SpawnEffect("p_Test_Burst", {4, 5, 6}, turn); // one that does not spin
    ASSERT_NE(e, nullptr);
    // The three spinners took ids 1 to 3, so the oldest idle burst is number 4.
    EXPECT_EQ(e->SfxIDNum(), 4);
    EXPECT_TRUE(e->IsAlive());
    EXPECT_TRUE(e->GetGameObject().IsActiveSelf());
    EXPECT_EQ(e->GetTransform().GetPosition(), Vector3(4, 5, 6));
    // A quaternion and its negative describe the same turn, so the absolute value of the dot
    // product is compared with 1 instead of the components.
    EXPECT_NEAR(std::fabs(glm::dot(e->GetTransform().GetRotation(), turn)), 1.0f, 1e-5f);
    EXPECT_EQ(pool->LiveCount(), 1);
    EXPECT_EQ(pool->IdleCount("p_Test_Burst"), 1);
}

TEST_F(EffectsPoolTest, AnExhaustedTemplateWarnsUntilACopyComesBackAndIdleCopiesAreReusedOldestFirst) {
    ZOB_SpecialEffect* a = Spawn("p_Test_Spinner");
    ZOB_SpecialEffect* b = Spawn("p_Test_Spinner");
    ZOB_SpecialEffect* c = Spawn("p_Test_Spinner"); // the last idle copy still comes
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Spawn("p_Test_Spinner"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Warning,
                          "WARNING: trying to spawn special effect, p_Test_Spinner, but not enough available."));
    // The copies come back in the order b, a, which differs from the order they were first spawned
    // in. Getting b and then a shows that the queue follows the time of return and not the id.
    b->Despawn();
    a->Despawn();
    EXPECT_EQ(Spawn("p_Test_Spinner"), b);
    EXPECT_EQ(Spawn("p_Test_Spinner"), a);
    EXPECT_EQ(pool->LiveCount(), 3);
}

// The two failures are told apart. A known template with nothing idle gives a warning, since a
// copy could come back later, while a name outside the library is an error. Both return null, so
// callers must check.
TEST_F(EffectsPoolTest, ATemplateWithNoCopiesHasAnEmptyQueueAndAnUnknownNameIsAnError) {
    EXPECT_TRUE(pool->ContainsEffect("p_Effect_Text"));
    EXPECT_EQ(Spawn("p_Effect_Text"), nullptr);
    EXPECT_EQ(log().CountContaining("WARNING: trying to spawn special effect, p_Effect_Text, but not enough available."),
              1);

    EXPECT_FALSE(pool->ContainsEffect("p_Effect_Smoke"));
    EXPECT_EQ(Spawn("p_Effect_Smoke"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (EffectsPool) requesting a special effect, p_Effect_Smoke, not in "
                                           "the special effect library"));
}

TEST_F(EffectsPoolTest, DespawnParksDetachedAndASecondDespawnDoesNothing) {
    GameObject* holder = Make("Batted fruit");
    holder->GetTransform().SetPosition({10, 0, 0});
    ZOB_SpecialEffect* e = Spawn("p_Test_Spinner");
    // Effects can be attached to a moving object. Despawning has to detach them, or the parked
    // copy would go on following its holder.
    e->GetTransform().SetParent(&holder->GetTransform());
    int raised = 0;
    e->DespawnEffect.Subscribe([&](GameObject*) { ++raised; });

    e->Despawn();
    EXPECT_FALSE(e->IsAlive());
    EXPECT_FALSE(e->GetGameObject().IsActiveSelf());
    EXPECT_EQ(e->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(e->GetTransform().GetPosition(), kParked);
    EXPECT_EQ(e->GetTransform().GetRotation(), kNoTurn);
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 3);
    EXPECT_EQ(pool->LiveCount(), 0);

    // The copy is no longer alive, so this call must stop before the event is raised. Otherwise
    // the same copy would be queued twice and could be handed out to two users at once.
    e->Despawn();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 3);
}

TEST_F(EffectsPoolTest, ThePoolsHandlerRunsFirstSoLaterHandlersFindTheCopyParked) {
    ZOB_SpecialEffect* e = Spawn("p_Test_Burst", {7, 7, 7});
    Vector3 seen{0};
    bool queued = false;
    // The pool joined the event when it made the copy, and handlers run in the order they joined.
    // This handler therefore sees the copy already parked and the burst queue back at 2.
    e->DespawnEffect.Subscribe([&](GameObject* go) {
        seen = go->GetTransform().GetPosition();
        queued = pool->IdleCount("p_Test_Burst") == 2;
    });
    e->Despawn();
    EXPECT_EQ(seen, kParked);
    EXPECT_TRUE(queued);
}

TEST_F(EffectsPoolTest, DespawnAllEffectsReturnsEveryLiveEffectToItsOwnQueue) {
    pool->DespawnAllEffects(); // none live: nothing happens
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 3);
    // The two templates are mixed on purpose, so a return to the wrong queue would upset the
    // counts: one spinner stayed idle and two come back for 3, and both bursts come back for 2.
    std::vector<ZOB_SpecialEffect*> live = {Spawn("p_Test_Spinner"), Spawn("p_Test_Burst"), Spawn("p_Test_Spinner"),
                                            Spawn("p_Test_Burst")};
    pool->DespawnAllEffects();
    EXPECT_EQ(pool->LiveCount(), 0);
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 3);
    EXPECT_EQ(pool->IdleCount("p_Test_Burst"), 2);
    for (ZOB_SpecialEffect* e : live) EXPECT_FALSE(e->IsAlive());
}

TEST_F(EffectsPoolTest, ACopySpawnedBeforeItsFirstFrameStaysLiveThroughThatFrame) {
    // The spinner lives until despawned, so only a start that switched it off could end it.
    ZOB_SpecialEffect* e = Spawn("p_Test_Spinner");
    // The copy was spawned before its first frame, so its start runs while it is already live and
    // must not deactivate it.
    StepFrames(3);
    EXPECT_TRUE(e->HasStarted());
    EXPECT_TRUE(e->IsAlive());
    EXPECT_TRUE(e->GetGameObject().IsActiveSelf());
    EXPECT_EQ(pool->LiveCount(), 1);
    e->Despawn();
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 3);
}

// Disabling drops the queues and leaves the events of the copies waiting in them. Copies that were
// out at that moment, whether live or merely dequeued, stay joined to the pool.
TEST_F(EffectsPoolTest, ADisabledPoolForgetsItsQueuesAndALiveCopyComesBackToNone) {
    ZOB_SpecialEffect* live = Spawn("p_Test_Burst");
    ZOB_SpecialEffect* idle = pool->GetSpecialEffect("p_Test_Spinner");
    pool->SetEnabled(false);
    EXPECT_FALSE(pool->ContainsEffect("p_Test_Spinner"));
    EXPECT_EQ(idle->DespawnEffect.HandlerCount(), 1); // taken out before the disable: still joined
    EXPECT_EQ(pool->GetSpecialEffect("p_Test_Spinner"), nullptr);

    // The pool still answers this event but has no queue for the copy, so it logs an error. The
    // copy is parked and taken off the live list all the same.
    live->Despawn();
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (EffectsPool) trying to despawn a special effect, p_Test_Burst, not "
                                           "in the special effect library"));
    EXPECT_EQ(live->GetTransform().GetPosition(), kParked);
    EXPECT_EQ(pool->LiveCount(), 0);
}

TEST_F(EffectsPoolTest, ADisabledPoolLeavesItsIdleCopies) {
    std::vector<GameObject*> copies;
    // The copies are looked up in the scene because GetSpecialEffect would take them out of the
    // queue, and this test needs them in it when the pool is disabled.
    for (GameObject* go : world().GetAllObjects())
        if (go->GetName() == "p_Test_Spinner(Clone)") copies.push_back(go);
    ASSERT_EQ(copies.size(), 3u);
    pool->SetEnabled(false);
    for (GameObject* go : copies) EXPECT_EQ(go->GetComponent<ZOB_SpecialEffect>()->DespawnEffect.HandlerCount(), 0);
}

TEST_F(EffectsPoolTest, InstanceFindsThePoolOnceAndReadsNoneWhenItIsGone) {
    EXPECT_EQ(ZOB_EffectsManager::instance(), pool);
    EXPECT_EQ(HRD_EffectsManager::instance(), pool);
    world().DestroyImmediate(&pool->GetGameObject());
    // Clearing the log makes sure the message found below comes from the next call.
    log().Clear();
    EXPECT_EQ(ZOB_EffectsManager::instance(), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Info, "Could not locate an ZOB_EffectsManager object. You have to have exactly one "
                                          "EffectsManager in the scene."));
}

TEST_F(EffectsPoolTest, GetLibraryIndexFindsTheFirstTemplateWhoseNameContainsTheText) {
    EXPECT_EQ(pool->GetLibraryIndex("Burst"), 1);
    // Every template name contains this text, so the lowest index wins.
    EXPECT_EQ(pool->GetLibraryIndex("p_"), 0);
    EXPECT_EQ(pool->GetLibraryIndex("Smoke"), -1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: Could not find an index for the string: Smoke"));
}

// ---- what the pool makes of a faulty library ------------------------------------------------------

struct LibraryCase {
    const char* what;
    // Counts are matched to templates by position. A list that is too short leaves the last
    // templates without copies.
    std::vector<int> counts;      // numEachEffect; the library is always A, B, then C when listed
    bool repeatA;                 // the third entry is A again instead of C
    std::vector<int> idle;        // idle copies of A, B, C afterwards
    const char* error;            // the one error expected (none: no error)
};

// The test framework finds this function by its parameter type and uses it to print a case when a
// test fails.
void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.what; }

class FaultyLibrary : public DerbyFixture, public testing::WithParamInterface<LibraryCase> {};

TEST_P(FaultyLibrary, MakesWhatItCanWithOneErrorNamingTheTemplate) {
    const LibraryCase& c = GetParam();
    auto* pool = Make("EffectsPool")->AddComponent<HRD_EffectsManager>();
    // The lists are filled before the first step, because that step is when the pool reads them
    // and makes its copies.
    pool->specialEffectsLibrary = {Effect("A"), Effect("B"), c.repeatA ? Effect("A") : Effect("C")};
    pool->numEachEffect = c.counts;
    Step();
    // For the template listed twice, A keeps its first count of 1 and the later count of 5 is
    // dropped. C is not in that library at all, so it reads 0.
    EXPECT_EQ((std::vector<int>{pool->IdleCount("A"), pool->IdleCount("B"), pool->IdleCount("C")}), c.idle);
    if (c.error) {
        EXPECT_EQ(log().Count(LogLevel::Error), 1);
        EXPECT_TRUE(log().Has(LogLevel::Error, c.error)) << "wanted: " << c.error;
    } else {
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
    }
    // Whatever was made still spawns.
    if (c.idle[1] > 0) {
        EXPECT_NE(pool->SpawnEffect("B", {0, 0, 0}, kNoTurn), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, FaultyLibrary,
    testing::Values(
        LibraryCase{"every count given", {1, 2, 3}, false, {1, 2, 3}, nullptr},
        LibraryCase{"a count missing", {1, 2}, false, {1, 2, 0},
                    "ERROR: (EffectsPool) numEachEffect has no count for C; no copies are made of it"},
        LibraryCase{"a count below zero", {1, -4, 2}, false, {1, 0, 2},
                    "ERROR: (EffectsPool) numEachEffect gives B a count below zero; no copies are made of it"},
        LibraryCase{"a template listed twice", {1, 2, 5}, true, {1, 2, 0},
                    "ERROR: (EffectsPool) specialEffectsLibrary lists A more than once; the first is kept"}),
    [](const testing::TestParamInfo<LibraryCase>& info) {
        std::string n;
        // Test names may hold only letters, digits and underscores, so "a count missing" becomes
        // "a_count_missing". The cast is needed because isalnum is undefined for negative char
        // values.
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(DerbyFixture, ACopyWithoutAnEffectIsLeftOutOfTheQueueButStillCounted) {
    TemplateRef plain = Made("p_Plain", Json::array({{{"type", "MeshRenderer"}}}));
    HRD_EffectsManager* pool = MakePool({{plain, 2}, {Effect("p_After"), 1}});
    EXPECT_EQ(log().CountContaining("ERROR: (EffectsPool) object, p_Plain in specialEffectsLibrary does not have a "
                                    "ZOB_SpecialEffect component"),
              2);
    EXPECT_TRUE(pool->ContainsEffect("p_Plain"));
    EXPECT_EQ(pool->IdleCount("p_Plain"), 0);
    ZOB_SpecialEffect* after = pool->GetSpecialEffect("p_After");
    ASSERT_NE(after, nullptr);
    // The two plain copies used up ids 1 and 2 although neither was queued, so the next template
    // starts at 3.
    EXPECT_EQ(after->SfxIDNum(), 3);
}

TEST_F(DerbyFixture, AQueuedCopyThatLostItsEffectIsReportedAndNotPutBack) {
    HRD_EffectsManager* pool = MakePool({{Effect("p_A"), 2}});
    ZOB_SpecialEffect* first = pool->GetSpecialEffect("p_A");
    // A dequeued copy was never spawned, so Despawn does nothing with it. The next line therefore
    // calls the pool's handler directly, which leaves the queue as second, first.
    first->Despawn(); // not alive: nothing
    pool->DespawnEffect(&first->GetGameObject()); // back at the end of the queue by hand
    ZOB_SpecialEffect* second = pool->GetSpecialEffect("p_A");
    // The object's address is taken first, because second points to freed memory once its
    // component is destroyed.
    GameObject* bare = &second->GetGameObject();
    world().DestroyImmediate(second);
    pool->DespawnEffect(bare); // its object goes back, without its effect

    EXPECT_EQ(pool->GetSpecialEffect("p_A"), first);
    // The queue now holds only the bare object. It is taken out, reported and dropped, so the call
    // returns null and the queue ends up empty.
    EXPECT_EQ(pool->GetSpecialEffect("p_A"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (EffectsPool) special effect, p_A, special effect library does not "
                                           "have ZOB_SpecialEffect component"));
    EXPECT_EQ(pool->IdleCount("p_A"), 0);
}

TEST_F(DerbyFixture, ThePoolIsSceneContent) {
    // The library is given as template paths and the parking place as plain data, so this also
    // covers reading the pool's fields from a scene file.
    GameObject* go = engine::Instantiate(std::make_shared<Template>(
        "tests/derby/pool",
        Json{{"name", "EffectsPool"},
             {"components",
              {{{"type", "HRD_EffectsManager"},
                {"specialEffectsLibrary", {"tests/templates/derby/p_Test_Spinner", "tests/templates/derby/p_Test_Burst"}},
                {"numEachEffect", {2, 1}},
                {"offScreenSpawnPos", {0, -500, 0}}}}}}));
    ASSERT_NE(go, nullptr);
    Step();
    auto* pool = go->GetComponent<HRD_EffectsManager>();
    EXPECT_EQ(pool->IdleCount("p_Test_Spinner"), 2);
    EXPECT_EQ(pool->IdleCount("p_Test_Burst"), 1);
    EXPECT_EQ(pool->GetSpecialEffect("p_Test_Burst")->GetTransform().GetPosition(), Vector3(0, -500, 0));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
} // namespace derbytest
