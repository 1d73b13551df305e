// The balloon pick-up (the field's "pScoreCollectible"): its colours, its one pop whatever enters
// it and however many at once, and its stillness during the hitting lesson.
#include <set>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "TargetFixture.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/derby/targets/ScoreCollectible.h"

namespace derbytest {
namespace {

/// A plain ball (no batted fruit, no tag) that any test can push into a balloon.
Rigidbody& Toucher(GameObject* go, Vector3 at) {
    go->GetTransform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    // Without gravity the ball stays where a test puts it, so it meets a balloon when the test
    // moves it there.
    body->SetUseGravity(false);
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);
    return *body;
}

class Balloon : public TargetFixture {
protected:
    // Init comes before PlaceCollectible, which moves the balloon from the parked spot to its
    // place. One step then runs, so a test starts from a balloon that has already been stepped
    // where it stands.
    ScoreCollectible& MakeBalloon(Vector3 at) {
        GameObject* go = Instantiate(scenes.LoadTemplate("derby/pScoreCollectible"), kParked, kNoTurn);
        auto* balloon = go->GetComponent<ScoreCollectible>();
        balloon->Init();
        balloon->PlaceCollectible(at);
        Step(kStep);
        return *balloon;
    }
};

TEST_F(Balloon, EachBalloonTakesOneOfFiveColoursWithItsBurstColourAndIsWorthFifty) {
    struct Look {
        const char* animation;
        Color burst;
    };
    // Indexed by BalloonType(), so the rows must keep the order of the type numbers: 0 is Red, 4
    // is Yellow.
    const Look looks[ScoreCollectible::kBalloonTypes] = {
        {"Red", {0.929f, 0.372f, 0.4f, 1}},     {"Green", {0.58f, 0.843f, 0.51f, 1}},
        {"Blue", {0.541f, 0.675f, 0.847f, 1}},  {"Purple", {0.827f, 0.514f, 0.847f, 1}},
        {"Yellow", {0.843f, 0.859f, 0.49f, 1}},
    };
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        ScoreCollectible& b = MakeBalloon({float(i) * 2, 60, 0});
        // These two checks stop the test before a type outside the table is used as an index.
        ASSERT_GE(b.BalloonType(), 0);
        ASSERT_LT(b.BalloonType(), ScoreCollectible::kBalloonTypes);
        const Look& look = looks[b.BalloonType()];
        EXPECT_EQ(b.GetComponent<PackedSprite>()->GetCurrentAnimation(), look.animation);
        EXPECT_EQ(b.ParticleColor(), look.burst);
        EXPECT_EQ(b.PointValue, 50);
        EXPECT_EQ(b.GetTransform().GetPosition(), Vector3(float(i) * 2, 60, 0));
        seen.insert(b.BalloonType());
    }
    EXPECT_EQ(seen.size(), 5u) << "every colour comes up";
}

TEST_F(Balloon, TwoCollidersEnteringInOneStepPopItOnceAndItIsGoneThreeSecondsLater) {
    testkit::ScopedAnalytics analytics(true);
    ScoreCollectible& balloon = MakeBalloon({0, 60, 0});
    Listen(balloon);
    // Turns false once the object is destroyed, so the removal can be tested without touching the
    // balloon itself.
    const Ref<GameObject> kept(&balloon.GetGameObject());
    GameObject* burst = FindIn(balloon.GetTransform(), "PoppedParticle");
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->IsActiveSelf());
    // Both start 5 units away, one on each side, and a step runs there first, so that the moves
    // below are entries.
    Rigidbody& pebble = Toucher(Make("Pebble"), {5, 60, 0});
    Rigidbody& cork = Toucher(Make("Cork"), {-5, 60, 0});
    Step(kStep);

    // Both in the same step; any collider pops it, not only the batted fruit. The pop switches
    // the balloon's collider off, so the step may still hand over the other's entry: it pops
    // nothing more.
    pebble.GetTransform().SetPosition({0.1f, 60, 0});
    cork.GetTransform().SetPosition({-0.1f, 60, 0});
    Step(kStep);
    // The entries are raised by hand as well, so the popped balloon gets repeats even if the step
    // delivered just one.
    for (Rigidbody* body : {&pebble, &cork}) balloon.OnTriggerEnter(*body->GetComponent<Collider>());
    Run(0.1f);

    ASSERT_EQ(raises.size(), 1u);
    // Which of the two is handed over first is left open, so either name passes.
    EXPECT_TRUE(raises[0] == "pScoreCollectible(Clone) <- Pebble" || raises[0] == "pScoreCollectible(Clone) <- Cork")
        << raises[0];
    EXPECT_EQ(heard, (std::vector<std::string>{"SFX BalloonPop 1.00"}));
    ASSERT_EQ(analytics.recorder.calls.size(), 1u);
    EXPECT_EQ(analytics.recorder.calls[0].name, "gp_BalloonPop");
    EXPECT_TRUE(balloon.IsPopped());
    EXPECT_FALSE(balloon.GetComponent<PackedSprite>()->IsEnabled()) << "hidden";
    EXPECT_FALSE(balloon.GetComponent<Collider>()->IsEnabled());
    EXPECT_TRUE(burst->IsActiveSelf());
    EXPECT_EQ(burst->GetComponent<Renderer>()->GetSharedMaterial()->GetColor("_EmisColor"), balloon.ParticleColor())
        << "the burst in the balloon's colour";

    // By now 0.1 + 2.8 = 2.9 s have run since the step of the pop, and the balloon must still
    // exist. The next 0.2 s bring it to 3.1 s, past the 3 s limit.
    Run(2.8f);
    EXPECT_TRUE(kept);
    Run(0.2f);
    EXPECT_FALSE(kept) << "removed 3 s after the pop";
    EXPECT_EQ(raises.size(), 1u);
}

// Needs the whole derby scene, because the lesson flag sits on the manager that Build returns.
class BalloonInTheLesson : public DerbySceneFixture {};

TEST_F(BalloonInTheLesson, ABalloonIgnoresEveryToucherWhileTheHittingLessonRuns) {
    HRD_Manager_HomeRunDerby& derby = Build();
    GameObject* go = Instantiate(scenes.LoadTemplate("derby/pScoreCollectible"), kParked, kNoTurn);
    const Ref<GameObject> kept(go);
    auto& balloon = *go->GetComponent<ScoreCollectible>();
    balloon.Init();
    balloon.PlaceCollectible({0, 60, 0});
    int raises = 0;
    balloon.CollisionEnteredZone.Subscribe([&](GameObject*, const BonusPointEventArgs&) { ++raises; });
    Rigidbody& pebble = Toucher(Make("Pebble"), {5, 60, 0});
    Step();

    Access::Lesson(derby) = true;
    pebble.GetTransform().SetPosition({0, 60, 0});
    // Longer than the 3 s after which a popped balloon is removed, so a pop during the lesson
    // would also show as a lost object.
    StepSeconds(3.5f);
    ASSERT_TRUE(kept) << "still on the field";
    EXPECT_FALSE(balloon.IsPopped());
    EXPECT_EQ(raises, 0);
    EXPECT_TRUE(balloon.GetComponent<PackedSprite>()->IsEnabled());
    EXPECT_TRUE(balloon.GetComponent<Collider>()->IsEnabled());

    // Once the lesson is over the next toucher pops it.
    Access::Lesson(derby) = false;
    // The pebble has been inside since the lesson. It must leave for a step and come back, because
    // a body that stays inside makes no new entry.
    pebble.GetTransform().SetPosition({5, 60, 0});
    Step();
    pebble.GetTransform().SetPosition({0, 60, 0});
    Step();
    EXPECT_TRUE(balloon.IsPopped());
    EXPECT_EQ(raises, 1);
}

} // namespace
} // namespace derbytest
