// The bonus-target base: its contact rule under real physics and by contact point, the per-pitch
// reset, the fate-collection progress, and the small field parts beside the targets (the ball
// stopper and the squash box's inner trigger).
#include <cmath>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/derby/targets/HRD_Gizmo_BallStopper.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Squash.h"
#include "game/derby/targets/Squash_Trigger.h"
#include "game/derby/targets/TargetAchievements.h"

namespace derbytest {
namespace {

/// Counts the contacts its object enters.
class ContactProbe : public Behaviour {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// Gives the tests balls that carry a ContactProbe, and drops them on the boxes. Drop reads the
// probe without a null check, so the first body passed to it must come from Ball.
class BonusTargetBase : public TargetFixture {
protected:
    /// A plain tagged ball of mass 1 (no batted-fruit component), resting nowhere yet.
    Rigidbody& Ball(Vector3 at, const std::string& name = "Ball") {
        GameObject* go = Make(name);
        // The contact rule goes by this tag: the same ball retagged "Untagged" is ignored in a
        // later test.
        go->SetTag("HRD_Ball_Hit");
        go->GetTransform().SetPosition(at);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(1);
        // Drop's start height counts on this radius of 0.3, so the two must change together.
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        go->AddComponent<ContactProbe>();
        return *body;
    }
    /// Lets the balls fall from `height` above the box's top, each above its own box, until
    /// the first of them lands.
    void Drop(std::vector<Rigidbody*> balls, float height) {
        for (Rigidbody* b : balls) {
            const Vector3 at = b->GetTransform().GetPosition();
            // The box's top is at y = 1 and the radius is 0.3, so the ball's lowest point starts
            // exactly `height` above the top. Keeping z leaves the twin's ball over the twin box
            // at z = 40.
            b->GetTransform().SetPosition({0, 1 + 0.3f + height, at.z});
            b->SetVelocity(Vector3(0));
            b->SetAngularVelocity(Vector3(0));
        }
        // Landing is judged by the first ball alone; the others start at the same height and are
        // taken to land with it. The list must not be empty.
        ContactProbe& probe = *balls[0]->GetGameObject().GetComponent<ContactProbe>();
        const int before = probe.enters;
        // Stops on the very step in which the count rises. The cap of 400 steps turns a ball that
        // misses its box into a failure instead of an endless loop.
        for (int i = 0; i < 400 && probe.enters == before; ++i) Step(kStep);
        EXPECT_GT(probe.enters, before) << "the ball should have landed";
    }
};

TEST_F(BonusTargetBase, AWeakLandingMarksNothingAStrongOneScoresOnceWithTheBumpAndAPitchReArmsIt) {
    // Two boxes alike but for the bump: the one with none shows what the landing alone does.
    HRD_Gizmo_BonusPointTarget& box = Target("Box");
    GameObject* twinObject = Instantiate(Content("p_Test_Targets"));
    // The search starts from the new copy, because the first copy of the content holds a "Box" of
    // its own.
    HRD_Gizmo_BonusPointTarget& twin = *FindIn(twinObject->GetTransform(), "Box")->GetComponent<HRD_Gizmo_BonusPointTarget>();
    twinObject->GetTransform().SetPosition({0, 0, 40});
    twin.minForceAdd = twin.maxForceAdd = 0;
    Step(kStep);
    Rigidbody& ball = Ball({0, 5, 0});
    Rigidbody& twinBall = Ball({0, 5, 40});
    // Filled inside the handlers, at the moment of the raise. The bump is already in the velocity
    // by then, and later steps can't blur it.
    Vector3 atRaise{0}, twinAtRaise{0};
    int boxRaises = 0, twinRaises = 0;
    box.CollisionEnteredZone.Subscribe([&](GameObject*, const BonusPointEventArgs& e) {
        ++boxRaises;
        atRaise = ball.GetVelocity();
        EXPECT_EQ(e.Ball.Get(), &ball.GetTransform());
    });
    twin.CollisionEnteredZone.Subscribe([&](GameObject*, const BonusPointEventArgs&) {
        ++twinRaises;
        twinAtRaise = twinBall.GetVelocity();
    });

    Drop({&ball, &twinBall}, 0.05f); // lands at about 1 m/s, below the box's 3: nothing is marked
    EXPECT_EQ(boxRaises, 0);
    EXPECT_FALSE(box.Triggered());
    StepFrames(20, kStep);

    Drop({&ball, &twinBall}, 1.5f); // about 5.4 m/s
    EXPECT_EQ(boxRaises, 1);
    EXPECT_EQ(twinRaises, 1);
    EXPECT_TRUE(box.Triggered());
    // Both balls fall alike, so gravity and the rebound cancel in the subtraction and what remains
    // is the bump.
    const Vector3 bump = atRaise - twinAtRaise; // mass 1: the impulse itself
    // The bump points 45 degrees up and to the right, so a force of 2 gives 0.707 * 2 = 1.414 on x
    // and on y.
    EXPECT_NEAR(bump.x, 0.707f * 2, 1e-3f);
    EXPECT_NEAR(bump.y, 0.707f * 2, 1e-3f);
    EXPECT_NEAR(bump.z, 0, 1e-4f);

    // Either event has to clear the mark by itself, so each gets a full round: an ignored landing,
    // the raise, then a landing that scores.
    for (Event<>* reArm : {&HRD_Manager_HomeRunDerby::StartPitch, &HRD_Manager_HomeRunDerby::DebugHit}) {
        // The count is never reset, so it is compared with its value at the start of the round: 1
        // in the first, 2 in the second.
        const int marked = boxRaises;
        Drop({&ball}, 1.5f); // marked still: ignored
        EXPECT_EQ(boxRaises, marked);
        reArm->Raise();
        EXPECT_FALSE(box.Triggered());
        Drop({&ball}, 1.5f);
        EXPECT_EQ(boxRaises, marked + 1);
    }
}

TEST_F(BonusTargetBase, OnlyAContactBetweenTheUpperCornersIsBumpedTheBottomFaceToo) {
    // The box is 4 x 2 x 1 at the origin: its upper corners are at (-2, 1) and (2, 1).
    HRD_Gizmo_BonusPointTarget& box = Target("Box");
    Listen(box);
    // Angles are taken at the box's centre from the +x axis: atan(1 / 2) = 26.565 degrees for the
    // right corner, and 180 - 26.565 = 153.435 for the left.
    EXPECT_NEAR(box.AngleToUpperRightCorner(), 26.565f, 1e-3f);
    EXPECT_NEAR(box.AngleToUpperLeftCorner(), 153.435f, 1e-3f);
    struct Row {
        const char* where;
        Vector3 point;
        bool withBody;
        float minAdd, maxAdd;
        bool bumped;
    };
    // The results fit an angle without sign, strictly between the two corners. The top point (0.5,
    // 1) is at 63.4 degrees and is bumped; the bottom point (-1, -1) is at 135 and is bumped too.
    // The right side's (2, 0.5) is at 14 and the left side's (-2, -0.5) at 166, both outside. A
    // touch exactly on a corner gets no bump.
    const Row rows[] = {
        {"top", {0.5f, 1, 0}, true, 2, 2, true},
        {"bottom", {-1, -1, 0}, true, 2, 2, true},
        {"right side", {2, 0.5f, 0}, true, 2, 2, false},
        {"left side", {-2, -0.5f, 0}, true, 2, 2, false},
        {"upper right corner", {2, 1, 0}, true, 2, 2, false},
        {"upper left corner", {-2, 1, 0}, true, 2, 2, false},
        {"top, toucher without a body", {0, 1, 0}, false, 2, 2, false},
        {"top, range given backwards", {0, 1, 0}, true, 3, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        // The same box serves all rows, and without a new pitch it would still be marked by the
        // row before.
        HRD_Manager_HomeRunDerby::StartPitch.Raise();
        raises.clear();
        box.minForceAdd = r.minAdd;
        box.maxForceAdd = r.maxAdd;
        Rigidbody& ball = Ball({0, 3, 0});
        ball.SetUseGravity(false);
        Collision c = ContactOf(ball.GetGameObject(), r.point, 10);
        // The ball keeps its real body; just the contact's reference to it is emptied. The
        // velocity read below therefore still shows whether a bump was given.
        if (!r.withBody) c.rigidbody = nullptr;
        box.OnCollisionEnter(c);
        // The hit counts in all rows: the angle and the body decide about the bump, not about the
        // score.
        EXPECT_EQ(raises.size(), 1u);
        const Vector3 v = ball.GetVelocity();
        if (r.bumped) {
            EXPECT_NEAR(v.x, v.y, 1e-5f) << "at 45 degrees";
            // Taking the smaller and larger bound lets the backwards range 3 to 1 be checked as 1
            // to 3, so v.x must lie between 0.707 and 2.121.
            EXPECT_GE(v.x, 0.707f * std::fmin(r.minAdd, r.maxAdd) - 1e-4f);
            EXPECT_LE(v.x, 0.707f * std::fmax(r.minAdd, r.maxAdd) + 1e-4f);
        } else {
            EXPECT_EQ(v, Vector3(0));
        }
        world().DestroyImmediate(&ball.GetGameObject());
    }
}

TEST_F(BonusTargetBase, TheRuleIgnoresOtherObjectsContactsWithoutPointsAndWithoutAColliderNeverBumps) {
    HRD_Gizmo_BonusPointTarget& box = Target("Box");
    Listen(box);
    Rigidbody& ball = Ball({0, 3, 0});
    ball.SetUseGravity(false);
    Collision noPoints = ContactOf(ball.GetGameObject(), {0, 1, 0}, 10);
    // The force of 10 is well above the limit, so the missing contact point is the one reason left
    // to ignore this touch.
    noPoints.contacts.clear();
    box.OnCollisionEnter(noPoints);
    ball.GetGameObject().SetTag("Untagged");
    box.OnCollisionEnter(ContactOf(ball.GetGameObject(), {0, 1, 0}, 10));
    EXPECT_TRUE(raises.empty());
    EXPECT_FALSE(box.Triggered());

    GameObject* bare = Make("Bare");
    auto* lone = bare->AddComponent<HRD_Gizmo_BonusPointTarget>();
    // The error is expected before any step has run, so the collider is looked for as the
    // component is added.
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Bare) has no collider on its object or beneath it"));
    Listen(*lone);
    ball.GetGameObject().SetTag("HRD_Ball_Hit");
    // Without a collider there are no corners to compare with, so the touch scores but leaves the
    // ball at rest.
    lone->OnCollisionEnter(ContactOf(ball.GetGameObject(), {0, 0.1f, 0}, 10));
    EXPECT_EQ(raises, (std::vector<std::string>{"Bare <- Ball"}));
    EXPECT_EQ(ball.GetVelocity(), Vector3(0));
    EXPECT_EQ(lone->GrimReaperAchievementId(), AchievementId(TargetAchievement::FateCollection));
}

TEST_F(BonusTargetBase, SkipSetsTheFlagUntilTheNextPitchAndADisabledTargetKeepsItsFlags) {
    HRD_Gizmo_BonusPointTarget& box = Target("Box");
    HRD_Manager_HomeRunDerby::SkipPressed.Raise();
    EXPECT_TRUE(box.IsSkippingHitEnd());
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    EXPECT_FALSE(box.IsSkippingHitEnd());
    HRD_Manager_HomeRunDerby::SkipPressed.Raise();
    // While disabled the target doesn't react to StartPitch, so the skip flag outlives the pitch.
    // Enabling it again restores the reaction, as the DebugHit below shows.
    box.SetEnabled(false);
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    EXPECT_TRUE(box.IsSkippingHitEnd());
    box.SetEnabled(true);
    HRD_Manager_HomeRunDerby::DebugHit.Raise();
    EXPECT_FALSE(box.IsSkippingHitEnd());
}

TEST_F(BonusTargetBase, TheFateCollectionCountsTheThirtyFiveFlagsSetToOne) {
    struct Row {
        const char* what;
        std::vector<std::string> keys;
        int value;              // stored under each key
        const char* tampered;   // a key whose stored value is then spoilt, or null
        float fraction;
    };
    std::vector<std::string> all;
    // Keys are a fruit's name followed by a fate, built from the target's own lists so that the
    // test follows any change to them.
    for (const char* fruit : HRD_Gizmo_BonusPointTarget::kCollectedFruit)
        for (const char* fate : HRD_Gizmo_BonusPointTarget::kFates) all.push_back(std::string(fruit) + fate);
    const Row rows[] = {
        {"none", {}, 1, nullptr, 0},
        {"all 35", all, 1, nullptr, 1},
        {"only StitchySliced", {"StitchySliced"}, 1, nullptr, 0},
        {"three, one of them tampered with", {"AppleSliced", "TomatoElectrocute", "BananaBurned"}, 1, "BananaBurned",
         2.0f / 35},
        {"a flag of 2 is not collected", {"RapberryFrozen"}, 2, nullptr, 0},
    };
    HRD_Gizmo_BonusPointTarget& box = Target("Box");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Stored flags outlast a row: after "all 35" the next row would otherwise still read a
        // full collection.
        for (const std::string& k : all) SecurePrefs::DeleteKey(k);
        // This key is not among the 35, so the loop above doesn't remove it.
        SecurePrefs::DeleteKey("StitchySliced");
        for (const std::string& k : r.keys) SecurePrefs::SetInt(k, r.value);
        // Writes to the raw entry past SecurePrefs, after SetInt, which would overwrite it. The
        // spoilt flag then counts as not collected: 2 of 3 remain, so 2 / 35.
        if (r.tampered) PlayerPrefs::SetString(EncryptedPrefs::ValueKey(r.tampered), "i1");
        box.CheckAchievement();
        ASSERT_FALSE(services.GetAchievementReports().empty());
        EXPECT_EQ(services.GetAchievementReports().back().achievementId, AchievementId(TargetAchievement::FateCollection));
        // Reports pile up from row to row, so the newest is read. One is sent even when the
        // fraction is 0.
        EXPECT_FLOAT_EQ(float(services.GetAchievementReports().back().fraction), r.fraction);
    }
}

TEST_F(BonusTargetBase, TheStopperKillsTheFirstTouchOfAPitchOnly) {
    auto& stopper = Target<HRD_Gizmo_BallStopper>("Stopper");
    Ball_Hit& fruit = Fruit(FRUIT::Apple, {198.7f, 0, 0});
    Rigidbody& body = *fruit.Body();
    // Sets the motion afresh before each contact, so a zero velocity afterwards can come from this
    // touch alone.
    auto touch = [&] {
        body.SetVelocity({6, 1, 0});
        body.SetAngularVelocity({0, 0, 3});
        stopper.OnCollisionEnter(ContactOf(fruit.GetGameObject(), {199, 0, 0}, 6, {-1, 0, 0}));
    };
    touch();
    EXPECT_EQ(body.GetVelocity(), Vector3(0));
    EXPECT_EQ(body.GetAngularVelocity(), Vector3(0));
    EXPECT_EQ(body.GetDrag(), 5);
    touch();
    EXPECT_EQ(body.GetVelocity(), Vector3(6, 1, 0)) << "the second touch of the pitch keeps its motion";
    // Both events are tried in turn, since each must let the stopper work again.
    HRD_Manager_HomeRunDerby::DebugHit.Raise();
    touch();
    EXPECT_EQ(body.GetVelocity(), Vector3(0));
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    touch();
    EXPECT_EQ(body.GetVelocity(), Vector3(0));
}

TEST_F(BonusTargetBase, TheSquashTriggerArmsItsBoxForABattedFruitOnly) {
    auto& squash = Target<HRD_Gizmo_BonusPointTarget_Squash>("Squash");
    auto& trigger = *Object("SquashTrigger")->GetComponent<Squash_Trigger>();
    Ball_Hit& fruit = Fruit(FRUIT::Apple, {218, 0, 0});
    Rigidbody& plain = Ball({218, 0, 0}, "Plain");
    GameObject* loose = Make("Loose");
    auto* looseCollider = loose->AddComponent<SphereCollider>();

    // The plain ball has the right tag but no batted-fruit component, and the loose collider has
    // neither. Both are let through without arming the box.
    trigger.OnTriggerEnter(*plain.GetGameObject().GetComponent<Collider>());
    trigger.OnTriggerEnter(*looseCollider);
    EXPECT_FALSE(squash.triggerHit);
    trigger.OnTriggerEnter(ColliderOf(fruit));
    EXPECT_TRUE(squash.triggerHit);
    // Three colliders have entered so far and three lines are logged, so the message comes before
    // the check for a fruit.
    EXPECT_EQ(log().CountContaining("Found Ball Trigger"), 3);

    // With the reference emptied the trigger must warn instead of using it. triggerHit is still
    // true from the touch above and would prove nothing here.
    trigger.masterScript = Ref<HRD_Gizmo_BonusPointTarget_Squash>();
    trigger.OnTriggerEnter(ColliderOf(fruit));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (SquashTrigger) has no squash target to arm"));
}

} // namespace
} // namespace derbytest
