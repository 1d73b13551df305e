// The batted fruit: its stop tests and stop routine on the stepped clock (at rest, foul, the
// after-hit line, skips, pop-ups, targets holding it, the flight limit), its contact and trigger
// rules, what it needs when it wakes, and the line handed over from the pitched fruit.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/SoundKit.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/FruitFactory.h"

namespace derbytest {
namespace {

constexpr float kStep = 0.005f;
constexpr float kLine = 0.5f; // the Apple's "Survived" line

class BattedFruit : public DerbyFixture {
protected:
    BattedFruit() {
        world().AddSystem<PhysicsSystem>();
        // The reports wait for the fruit's spoken line to end, so its clips must really play
        // through their length.
        world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
        Time::SetFixedDeltaTime(kStep);
        ResetStatics();
        {
            World::BuildScope scope(world());
            auto* sounds = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
            // The clip is exactly kLine long, the same constant that the expected times below add,
            // so a change to it moves both.
            sounds->pools({soundtest::Channel("Apple", {{"Apple Survived", soundtest::OneClip(soundtest::Tone("survived", kLine))},
                                                        {"Apple Pitch", soundtest::OneClip(soundtest::Tone("pitch", 0.5))}}),
                           soundtest::Channel("SFX", {{"SFX IceCrack", soundtest::OneClip(soundtest::Tone("crack", 0.3))}})});
            GameObject* ground = Make("Ground");
            ground->SetTag("Ground");
            ground->GetTransform().SetPosition({0, -0.5f, 0});
            // Centred at y -0.5 and 1 high, so its top is at y 0. It reaches from x -100 to 100,
            // wide enough that a fruit in these tests doesn't run off its end.
            ground->AddComponent<BoxCollider>()->SetSize({200, 1, 10});
        }
        // Chosen after ResetStatics, so the reset can't undo it. It matches the Apple prefab in
        // the pool and the "Apple" sound channel above.
        HRD_Manager_HomeRunDerby::SelectedFruit = FruitFactory::CreateFruit("apple");
        // There is one batted fruit in the pool, so a spawn after a despawn hands out the same
        // object again. The tests that reuse a fruit depend on this, and handlers left on it would
        // carry over to its next flight.
        pool = MakePool({{scenes.LoadTemplate("derby/p_Ball_Hit_Apple"), 1},
                         {scenes.LoadTemplate("derby/p_Effect_IceBreak"), 2},
                         {Effect("p_Effect_Freeze", {{"maxLife", 0}}), 1}});
    }
    ~BattedFruit() override { ResetStatics(); }
    static void ResetStatics() {
        HRD_Manager_HomeRunDerby::ResetStatics();
        Ball_Hit::ResetStatics();
    }

    /// The Apple's batted fruit spawned resting on the ground (its centre 0.3 above it).
    Ball_Hit& Spawn(Vector3 at = {0, 0.3f, 0}) {
        return *dynamic_cast<Ball_Hit*>(pool->SpawnEffect("p_Ball_Hit_Apple", at, kNoTurn));
    }

    HRD_EffectsManager* pool = nullptr;
};

// ---- the stop routine on the stepped clock ---------------------------------------------------------

TEST_F(BattedFruit, ItsReportsComeAtTheirTimesFromTheStopOrTheEndOfItsLine) {
    using Act = std::function<void(Ball_Hit&)>;
    // One flight: what is done to the fruit, and when its three reports and its despawn must
    // follow. An empty poses list means that the animation is not checked.
    struct Row {
        const char* what;
        BALLSTATUS status;
        Act prepare; // right after the spawn
        std::vector<std::pair<float, Act>> later; // seconds after the spawn
        // Seconds after the spawn: the three reports and the despawn.
        float delay, final, stopped, despawn;
        std::vector<std::pair<float, std::string>> poses; // the fruit's animation at those times
    };
    const Act nothing = [](Ball_Hit&) {};
    // Empties the animation right after the spawn. If it is still "" at 0.25 s, no talking pose
    // was started, which shows that the line was left out.
    const Act clearSprite = [](Ball_Hit& b) { b.Sprite()->ClearAnim(); };
    const Act skip = [](Ball_Hit&) { HRD_Manager_HomeRunDerby::SkipPressed.Raise(); };
    const BALLSTATUS bruisedBurned = BALLSTATUS::NORMAL | BALLSTATUS::BRUISED | BALLSTATUS::BURNED;
    const BALLSTATUS bruised = BALLSTATUS::NORMAL | BALLSTATUS::BRUISED;
    // From the stop, the final distance comes after 1 s and the stopped report 2.25 s later, at
    // 3.25. A spoken line puts 0.5 s before both, giving 1.5 and 3.75. A skip ends the waits that
    // remain: at 2 s the final report is already out at 1, so just the stopped report and the
    // despawn move to 2. A pop-up holds back the despawn alone, so the stopped report still comes
    // at 3.25.
    const Row rows[] = {
        {"at rest, nothing met", BALLSTATUS::NORMAL, nothing, {}, 0, 1, 3.25f, 3.25f, {}},
        {"bruised and burned: its line first", bruisedBurned, nothing, {}, 0, 1 + kLine, 3.25f + kLine, 3.25f + kLine,
         {{0.25f, "BurnedBruisedTalking"}, {1, "BurnedBruised"}}},
        {"bruised: its line first", bruised, nothing, {}, 0, 1 + kLine, 3.25f + kLine, 3.25f + kLine,
         {{0.25f, "TalkingBruised"}, {1, "Bruised"}}},
        {"sliced and bruised: no line", bruised | BALLSTATUS::SLICED, clearSprite, {}, 0, 1, 3.25f, 3.25f, {{0.25f, ""}}},
        {"electrocuted and bruised: no line", bruised | BALLSTATUS::ELECTROCUTED, clearSprite, {}, 0, 1, 3.25f, 3.25f,
         {{0.25f, ""}}},
        {"a skip during the line ends it at the frame's end", bruisedBurned, nothing, {{0.2f, skip}}, 0, 0.2f, 0.2f, 0.2f,
         {{0.1f, "BurnedBruisedTalking"}}},
        {"a skip in the first second", BALLSTATUS::NORMAL, nothing, {{0.5f, skip}}, 0, 0.5f, 0.5f, 0.5f, {}},
        {"a skip in the long wait", BALLSTATUS::NORMAL, nothing, {{2, skip}}, 0, 1, 2, 2, {}},
        {"a pop-up holds the despawn", BALLSTATUS::NORMAL,
         [](Ball_Hit&) { HRD_Manager_HomeRunDerby::PopupShowing = true; },
         {{5, [](Ball_Hit&) { HRD_Manager_HomeRunDerby::PopupShowing = false; }}}, 0, 1, 3.25f, 5, {}},
        {"a target holds it still", BALLSTATUS::NORMAL, [](Ball_Hit& b) { b.pausingForAnims = true; },
         {{2, [](Ball_Hit& b) { b.pausingForAnims = false; }}}, 2, 3, 5.25f, 5.25f, {}},
        {"the flight limit, not counted while held", BALLSTATUS::NORMAL,
         [](Ball_Hit& b) {
             // High up, without gravity and given a sideways speed below, the fruit can't come to
             // rest, so the flight limit has to end it. The 0.5 s it is held don't count: 0.5 + 1
             // = 1.5 s to the first report, then the usual 1 s and 2.25 s lead to 2.5 and 4.75.
             b.maxFlightTime = 1;
             b.pausingForAnims = true;
             b.Body()->SetUseGravity(false);
             b.GetTransform().SetPosition({0, 5, 0});
         },
         {{0.5f, [](Ball_Hit& b) { b.pausingForAnims = false; }}}, 1.5f, 2.5f, 4.75f, 4.75f, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log().Clear();
        HRD_Manager_HomeRunDerby::PopupShowing = false;
        Ball_Hit& fruit = Spawn();
        // Recognised by the row's label. If the label is reworded, the fruit gets no speed and the
        // warning is no longer expected, so keep the words "flight limit" in it.
        const bool drifting = std::string(r.what).find("flight limit") != std::string::npos;
        fruit.SetBallStatus(r.status);
        r.prepare(fruit);
        if (drifting) fruit.Body()->SetVelocity({2, 0, 0});
        const double spawned = Time::GameTime();
        std::map<std::string, double> at;
        // Makes a handler that stores the time since the spawn under the report's name. The name
        // is captured by value because the handler outlives this call, while the map and the spawn
        // time are shared by reference. A second report of one kind would overwrite the first.
        auto note = [&](const char* what) { return [&at, &spawned, what](GameObject*) { at[what] = Time::GameTime() - spawned; }; };
        const auto t1 = fruit.HitBallDelayAfterStop.Subscribe(note("delay"));
        const auto t2 = fruit.HitBallFinalDistance.Subscribe(note("final"));
        const auto t3 = fruit.HitBallStopped.Subscribe(note("stopped"));
        const auto t4 = fruit.DespawnEffect.Subscribe([&](GameObject*) { at["despawn"] = Time::GameTime() - spawned; });
        size_t nextAct = 0, nextPose = 0;
        // Steps until the despawn. The longest row ends at 5.25 s, so the 8 s limit just keeps a
        // fruit that doesn't end from hanging the test, and the checks below then name the report
        // that is missing. An action runs before the step, in the first frame at or after its
        // time.
        while (!at.count("despawn") && Time::GameTime() - spawned < 8) {
            const double t = Time::GameTime() - spawned;
            if (nextAct < r.later.size() && t >= r.later[nextAct].first) r.later[nextAct++].second(fruit);
            if (nextPose < r.poses.size() && t >= r.poses[nextPose].first) {
                const auto& [when, pose] = r.poses[nextPose++];
                EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), pose) << "at " << when;
            }
            Step();
        }
        for (const auto& [what, expected] : std::vector<std::pair<std::string, float>>{
                 {"delay", r.delay}, {"final", r.final}, {"stopped", r.stopped}, {"despawn", r.despawn}}) {
            ASSERT_TRUE(at.count(what)) << what;
            // Actions and reports fall on frames rather than on exact times, so a few frames of
            // difference are allowed.
            EXPECT_NEAR(at[what], expected, 2.5 * kFrame) << what;
        }
        // Equal times pass, because a skip can bring several reports into the same frame.
        EXPECT_LE(at["delay"], at["final"]);
        EXPECT_LE(at["final"], at["stopped"]);
        EXPECT_FALSE(fruit.IsAlive());
        EXPECT_FALSE(fruit.IsActive());
        EXPECT_EQ(fruit.BallStatus(), BALLSTATUS::NORMAL);
        Step(); // a stopped sound goes back at the sound manager's next frame
        EXPECT_FALSE(Vellora::Vell_SoundManager::IsPlayingTrack("Apple Survived"));
        EXPECT_EQ(log().Count(LogLevel::Warning), drifting ? 1 : 0);
        if (drifting) EXPECT_TRUE(log().Has(LogLevel::Warning, "still in flight after"));
        EXPECT_FALSE(HRD_Manager_HomeRunDerby::IsFoulBall);
        EXPECT_EQ(HRD_Manager_HomeRunDerby::SkipPressed.HandlerCount(), 0); // left at the despawn
        // The next row gets this same fruit from the pool, and these handlers refer to this row's
        // local variables, so they must be gone before the row ends.
        fruit.HitBallDelayAfterStop.Unsubscribe(t1);
        fruit.HitBallFinalDistance.Unsubscribe(t2);
        fruit.HitBallStopped.Unsubscribe(t3);
        fruit.DespawnEffect.Unsubscribe(t4);
    }
}

TEST_F(BattedFruit, AStopRoutineUnderATargetEndsQuietlyWhenItsFruitGoesBack) {
    // A target that stops the fruit itself runs the fruit's stop routine under its own object.
    GameObject* toaster = Make("Toaster");
    // Any component would do as host. What matters is that the routine runs on the toaster's
    // object, so it goes on when the fruit is despawned.
    auto* host = toaster->AddComponent<ZOB_RotatingMovement>();
    Ball_Hit& fruit = Spawn({0, 5, 0});
    std::vector<std::string> heard;
    fruit.HitBallDelayAfterStop.Subscribe([&](GameObject*) { heard.push_back("delay"); });
    fruit.HitBallFinalDistance.Subscribe([&](GameObject*) { heard.push_back("final"); });
    fruit.HitBallStopped.Subscribe([&](GameObject*) { heard.push_back("stopped"); });
    fruit.Stop();
    fruit.Hide();
    host->StartCoroutine(fruit.DelayAfterBallStop());
    // The first report is raised while the routine starts, before any step has run.
    EXPECT_EQ(heard, std::vector<std::string>{"delay"});
    EXPECT_FALSE(fruit.IsActive());
    // Half a second is short of the final report at 1 s, so the despawn catches the routine in the
    // middle of its wait.
    StepSeconds(0.5f);
    fruit.Despawn(); // the game ends meanwhile
    // Out again for a new flight that a target holds: the old routine raises nothing into it.
    Ball_Hit& again = Spawn({0, 5, 0});
    ASSERT_EQ(&again, &fruit);
    // Held, the new flight makes no reports of its own. The handlers are still on this same
    // object, so anything more in the list would come from the old routine. It would have finished
    // 3.25 s after its start, which the 4 s below cover.
    again.pausingForAnims = true;
    StepSeconds(4);
    EXPECT_EQ(heard, std::vector<std::string>{"delay"});
    EXPECT_TRUE(again.IsAlive());
    EXPECT_TRUE(again.IsActive());
}

TEST_F(BattedFruit, BehindItsLineItIsFoulAtOnceAndFliesOn) {
    Ball_Hit& fruit = Spawn({0, 2, 0});
    // The foul line lies 0.1 behind the point of the spawn. At speed 8 the fruit crosses it after
    // about 0.1 / 8 = 0.0125 s, within three physics steps.
    EXPECT_FLOAT_EQ(fruit.SpawnLocation().x, -0.1f);
    fruit.Body()->SetVelocity({-8, 3, 0});
    double delayAt = -1;
    // Taken inside the handler to show that the foul call itself doesn't brake the fruit. The
    // limit of -7 leaves room for a little drag on the starting -8.
    Vector3 speedAtDelay{0};
    fruit.HitBallDelayAfterStop.Subscribe([&](GameObject*) {
        delayAt = Time::GameTime();
        speedAtDelay = fruit.Body()->GetVelocity();
        EXPECT_TRUE(HRD_Manager_HomeRunDerby::IsFoulBall);
        EXPECT_LT(fruit.GetTransform().GetPosition().x, -0.1f);
        EXPECT_TRUE(Time::InFixedTimeStep()); // in the step that found it behind the line
    });
    const double spawned = Time::GameTime();
    StepFrames(2);
    ASSERT_GE(delayAt, 0);
    EXPECT_LE(delayAt - spawned, 2 * kFrame + 1e-4);
    EXPECT_LT(speedAtDelay.x, -7);
    const float x = fruit.GetTransform().GetPosition().x;
    StepSeconds(0.1f);
    // At close to 8 a second, 0.1 s should carry it about 0.8 further, so 0.5 is a wide margin.
    EXPECT_LT(fruit.GetTransform().GetPosition().x, x - 0.5f); // still flying
    EXPECT_FALSE(fruit.IsActive());
}

TEST_F(BattedFruit, ItFreezesItsPlaneOnSpawnAndStopHidesAndShowTakeEffect) {
    Ball_Hit& fruit = Spawn({3, 4, 0});
    Rigidbody& body = *fruit.Body();
    // The fruit moves in x and y and turns about z alone. Without the frozen z it could drift out
    // of the plane in which the field's objects stand.
    EXPECT_EQ(body.GetConstraints(), std::uint32_t(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY));
    EXPECT_TRUE(body.GetUseGravity());
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(fruit.TrailRenderer()->IsEnabled());
    EXPECT_FLOAT_EQ(fruit.MaxHeight(), 4);
    body.SetVelocity({3, 6, 0});
    StepSeconds(0.5f);
    EXPECT_GT(fruit.MaxHeight(), 5);
    EXPECT_GT(fruit.MaxHeightTime(), 0.4f);
    // At speed 3 the fruit covers about 1.5 in half a second, so a value above 4 has to include
    // the start at x 3: the distance is not counted from the spawn.
    EXPECT_GT(fruit.DistanceAtMaxHeight(), 4);
    fruit.Stop();
    EXPECT_EQ(body.GetConstraints(), std::uint32_t(kFreezeAll));
    EXPECT_EQ(body.GetVelocity(), Vector3(0));
    EXPECT_FALSE(body.GetUseGravity());
    fruit.Hide();
    EXPECT_FALSE(fruit.Sprite()->IsEnabled());
    fruit.Show();
    EXPECT_TRUE(fruit.Sprite()->IsEnabled());
    fruit.SetDebugMass(2);
    EXPECT_FLOAT_EQ(fruit.GetMass(), 2);
    fruit.ResetMass();
    EXPECT_FLOAT_EQ(fruit.GetMass(), 0.145f);
    // Held still by Stop, it comes to rest in the next steps.
    StepFrames(2);
    EXPECT_FALSE(fruit.IsActive());
}

// ---- contacts and triggers ---------------------------------------------------------------------------

TEST_F(BattedFruit, ContactsAndTriggersMarkItBreakItsIceAndTakeItsAura) {
    auto object = [&](const std::string& name, const std::string& tag, bool trigger) {
        GameObject* go = Make(name);
        go->SetTag(tag);
        go->AddComponent<BoxCollider>()->SetTrigger(trigger);
        return go;
    };
    struct Row {
        const char* what;
        bool frozen, freezeAttached, hadCollided, trigger;
        const char* name;
        const char* tag;
        int points;
        // What follows.
        bool collided, stillFrozen, iceBreak, crack, auraShown;
        float drag;
        bool trail;
    };
    // Contacts change this: the ground sets the drag to 1.5 and ends the trail, and a target sets
    // it to 0.5. The other rows must still show the template's value.
    const float kept = 0.02f; // the template's drag
    // Solid contacts need at least one contact point to break the ice, though the ground's drag
    // applies without one. A target's trigger breaks it without the crack sound. The balloon and
    // the can carry a target's tag but are told apart by name, and leave ice and aura alone. Once
    // a target has been bumped, a trigger changes nothing. A frozen fruit with no freeze effect
    // attached still breaks its ice but keeps its aura.
    const Row rows[] = {
        {"the ground", false, false, false, false, "Ground", "Ground", 1, false, false, false, false, false, 1.5f, false},
        {"a target", false, false, false, false, "Fan", "HRD_BonusPointTarget", 1, true, false, false, false, false, 0.5f, true},
        {"something else", false, false, false, false, "Crate", "Untagged", 1, false, false, false, false, false, kept, true},
        {"frozen onto the ground", true, true, false, false, "Ground", "Ground", 1, false, false, true, true, false, 1.5f, false},
        {"frozen, a contact without points", true, true, false, false, "Ground", "Ground", 0, false, true, false, false,
         false, 1.5f, false},
        {"frozen, no freeze effect on it", true, false, false, false, "Ground", "Ground", 1, false, false, true, true, true,
         1.5f, false},
        {"a target's trigger", false, false, false, true, "Zone", "HRD_BonusPointTarget", 0, false, false, false, false,
         false, kept, true},
        {"frozen into a target's trigger: silently", true, true, false, true, "Zone", "HRD_BonusPointTarget", 0, false,
         false, true, false, false, kept, true},
        {"a score balloon's trigger", true, true, false, true, "pScoreCollectible(Clone)", "HRD_BonusPointTarget", 0,
         false, true, false, false, true, kept, true},
        {"a power-up can's trigger", false, false, false, true, "pConsumableCollectible(Clone)", "HRD_BonusPointTarget", 0,
         false, false, false, false, true, kept, true},
        {"a trigger after a target was bumped", true, true, true, true, "Zone", "HRD_BonusPointTarget", 0, true, true,
         false, false, true, 0.5f, true},
        {"an untagged trigger", false, false, false, true, "Zone", "Untagged", 0, false, false, false, false, true, kept,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Up here it is clear of the ground, and no step runs before the checks, so the handlers
        // called by hand are what changes it.
        Ball_Hit& fruit = Spawn({0, 5, 0});
        fruit.Body()->SetUseGravity(false);
        fruit.ShowConsumableEffect("ContactEffect");
        ASSERT_TRUE(fruit.ConsumableEffect()->IsEnabled());
        GameObject* other = object(r.name, r.tag, r.trigger);
        Collision bump;
        bump.gameObject = other;
        bump.collider = other->GetComponent<Collider>();
        if (r.hadCollided) {
            Collision target = bump;
            GameObject* fan = object("Fan", "HRD_BonusPointTarget", false);
            target.gameObject = fan;
            fruit.OnCollisionEnter(target);
            // The bump with the fan took the aura off. It is shown again so that the row can tell
            // whether the trigger removes it.
            fruit.ShowConsumableEffect("ContactEffect");
        }
        ZOB_SpecialEffect* freeze = nullptr;
        if (r.frozen) fruit.SetBallStatus(fruit.BallStatus() | BALLSTATUS::FROZEN);
        if (r.freezeAttached) {
            freeze = pool->SpawnEffect("p_Effect_Freeze", fruit.GetTransform().GetPosition(), kNoTurn);
            // Hung under the fruit, as the freezeAttached rows require. The effect must go back to
            // the pool when the ice breaks, and stay alive when it doesn't.
            freeze->GetTransform().SetParent(&fruit.GetTransform());
        }
        // A break effect taken from the pool lowers this count by one, so comparing before and
        // after shows whether one was spawned.
        const int breaks = pool->IdleCount("p_Effect_IceBreak");
        // The point is the fruit's underside: its centre at 5 less its radius of 0.3. A row with 0
        // points hands over a contact with an empty list.
        for (int i = 0; i < r.points; ++i) bump.contacts.push_back({{0, 4.7f, 0}, {0, 1, 0}, 0});
        if (r.trigger) fruit.OnTriggerEnter(*other->GetComponent<Collider>());
        else fruit.OnCollisionEnter(bump);

        EXPECT_EQ(fruit.HasCollided(), r.collided);
        EXPECT_EQ(HasStatus(fruit.BallStatus(), BALLSTATUS::FROZEN), r.stillFrozen);
        EXPECT_TRUE(HasStatus(fruit.BallStatus(), BALLSTATUS::NORMAL));
        EXPECT_EQ(pool->IdleCount("p_Effect_IceBreak"), breaks - (r.iceBreak ? 1 : 0));
        EXPECT_EQ(Vellora::Vell_SoundManager::IsPlayingTrack("SFX IceCrack"), r.crack);
        if (freeze) EXPECT_EQ(freeze->IsAlive(), !r.iceBreak);
        EXPECT_EQ(fruit.ConsumableEffect()->IsEnabled(), r.auraShown);
        EXPECT_FLOAT_EQ(fruit.Body()->GetDrag(), r.drag);
        EXPECT_EQ(fruit.TrailRenderer()->IsEnabled(), r.trail);
        if (r.iceBreak) {
            // Idle copies in the pool are inactive and are passed over. The active one must stand
            // at the fruit's centre, moved by -0.3 in z, and not at the contact point, which was
            // at y 4.7.
            for (GameObject* go : world().GetAllObjects())
                if (go->GetName() == "p_Effect_IceBreak(Clone)" && go->IsActiveSelf()) {
                    EXPECT_EQ(go->GetTransform().GetPosition(), Vector3(0, 5, -0.3f));
                    EXPECT_NEAR(math::Angle(go->GetTransform().GetRotation(), math::Euler(-90, 0, 0)), 0, 1e-3f);
                }
        }
        // Stopped so that the next row hears just its own crack. The step further down lets the
        // sound manager take the sound back.
        Vellora::Vell_SoundManager::StopChannel("SFX IceCrack");
        // Detached before the pool takes everything back. Left under the fruit, it would still be
        // there when the next row spawns the same fruit.
        if (freeze) freeze->GetTransform().SetParent(nullptr);
        pool->DespawnAllEffects();
        Step();
        world().DestroyImmediate(other);
        // Despawned, it starts its next flight afresh.
        EXPECT_FALSE(fruit.HasCollided());
        EXPECT_EQ(fruit.BallStatus(), BALLSTATUS::NORMAL);
    }
}

// ---- waking, the aura, and the line handed over -------------------------------------------------------

TEST_F(BattedFruit, WakingNamesWhatIsMissingAndATimedLifeIsIgnored) {
    // This fruit has its body, collider and sprite but no aura, and a life of 2 s, so waking has
    // one part to report and one setting to warn about.
    GameObject* go = Instantiate(Made("Bare", Json::array({{{"type", "Rigidbody"}}, {{"type", "SphereCollider"}},
                                                         {{"type", "PackedSprite"}}, {{"type", "Ball_Hit"}, {"maxLife", 2}}})));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Bare(Clone)) unable to find ConsumableEffect"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Bare(Clone)) a batted fruit lives until it stops"));
    auto* bare = go->GetComponent<Ball_Hit>();
    bare->ShowConsumableEffect("ContactEffect"); // no aura to show
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Bare(Clone)) requesting animation, ContactEffect, that doesn't exist"));
    bare->Spawn();
    // Held, it can't end by coming to rest. The 3 s that follow go past its maxLife of 2, so being
    // alive afterwards shows that the timed life had no effect.
    bare->pausingForAnims = true;
    StepSeconds(3);
    EXPECT_TRUE(bare->IsAlive()); // it ends when it stops, not after 2 s

    log().Clear();
    Ball_Hit& fruit = Spawn();
    // A name the aura doesn't know gives a warning and leaves the aura hidden, without failing.
    fruit.ShowConsumableEffect("Sparkles");
    EXPECT_TRUE(log().Has(LogLevel::Warning,
                          "WARNING: (p_Ball_Hit_Apple(Clone)) requesting animation, Sparkles, that doesn't exist"));
    EXPECT_FALSE(fruit.ConsumableEffect()->IsEnabled());
    fruit.ShowConsumableEffect("BatPowerEffect");
    EXPECT_TRUE(fruit.ConsumableEffect()->IsEnabled());
    EXPECT_TRUE(fruit.ConsumableEffect()->IsAnimating());
    // The aura's turning goes with its visibility: showing it starts the spin, and hiding it stops
    // both the spin and the animation.
    auto* spin = fruit.ConsumableEffect()->GetComponent<ZOB_RotatingMovement>();
    EXPECT_TRUE(spin->Spin());
    fruit.HideConsumableEffect();
    EXPECT_FALSE(fruit.ConsumableEffect()->IsEnabled());
    EXPECT_FALSE(fruit.ConsumableEffect()->IsAnimating());
    EXPECT_FALSE(spin->Spin());
}

TEST_F(BattedFruit, AHandedOverLineKeepsItsAnimationUntilItEnds) {
    struct Row {
        const char* what;
        bool bruisedMeanwhile;
        std::string pose; // after the line
    };
    for (const Row& r : {Row{"bruised on the way", true, "Bruised"}, Row{"nothing met", false, ""}}) {
        SCOPED_TRACE(r.what);
        // Sound and animation are set as a pair before the spawn, because the fruit takes them
        // over as it spawns: the check for "Talking" below runs without a step in between.
        Ball_Hit::SetCurrentSoundRef(Vellora::Vell_SoundManager::PlayAudioClip("Apple Pitch")); // 0.5 s
        Ball_Hit::SetCurrentAnimation("Talking");
        Ball_Hit& fruit = Spawn({0, 5, 0});
        // Held so that it doesn't come to rest. A bruised fruit that stops would speak its own
        // line and change the pose under test.
        fruit.pausingForAnims = true;
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), "Talking");
        StepSeconds(0.25f);
        // Bruised at 0.25 s, halfway through the 0.5 s line, the fruit must keep "Talking". At
        // 0.25 + 0.4 = 0.65 s the line is over, and the pose then follows the status: "Bruised",
        // or empty if it met nothing.
        if (r.bruisedMeanwhile) fruit.SetBallStatus(BALLSTATUS::NORMAL | BALLSTATUS::BRUISED);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), "Talking");
        StepSeconds(0.4f);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), r.pose);
        // Once the line is over the static pair must be empty, or the next fruit to spawn would
        // take over a line that has already ended.
        EXPECT_FALSE(Ball_Hit::CurrentSoundRef());
        EXPECT_EQ(Ball_Hit::CurrentAnimation(), "");
        fruit.Despawn();
    }
    // A despawn before the line ends forgets the pair at once.
    Ball_Hit::SetCurrentSoundRef(Vellora::Vell_SoundManager::PlayAudioClip("Apple Pitch"));
    Ball_Hit::SetCurrentAnimation("Talking");
    Ball_Hit& fruit = Spawn({0, 5, 0});
    fruit.Despawn();
    EXPECT_FALSE(Ball_Hit::CurrentSoundRef());
    EXPECT_EQ(Ball_Hit::CurrentAnimation(), "");
}

} // namespace
} // namespace derbytest
