// The pitch loop and the pitch: offer, press, pitch vision, the fruit on its path, hittable, the
// miss; the choice of path and duration, the hints, the skip button, and pitches that cannot be
// thrown.
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "DerbySceneFixture.h"
#include "engine/kit/PackedSprite.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/derby/CameraManager.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/fruit/ManagerFruit.h"

namespace derbytest {
namespace {

// Pins the pitched fruit to an Apple so the tests can count one effect in the pool: two idle
// copies mean nothing is thrown, one idle copy means a fruit is out.
class DerbyPitch : public DerbySceneFixture {
protected:
    /// Builds the scene and waits for the first offer, with an Apple to be pitched.
    void BuildAndOffer(const std::function<void(Json&)>& edit = {}) {
        // The fruit is set after the offer has come, so it is the one the press finds selected.
        // Tests that set a difficulty do so after this call and before the press.
        Build(edit);
        ASSERT_TRUE(WaitForPitchOffer());
        HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
    }
    // Local and not world positions, because the expected values are offsets within each control's
    // parent.
    Vector3 LocalOf(const std::string& name) const { return Find(name)->GetTransform().GetLocalPosition(); }
    static constexpr const char* kApple = "p_Ball_Pitched_Apple";
};

// ---- one pitch ----------------------------------------------------------------------------------

TEST_F(DerbyPitch, APressThrowsAfterPitchVisionAndAMissIsOneStrike) {
    // A miss can be noticed in two ways, by the hit zone or by the path's end, and either must
    // give exactly one strike.
    struct Row {
        const char* what;
        bool zoneOn; // off: the fruit is missed at the end of its path
    };
    for (const Row& r : {Row{"the fruit leaves the hit zone", true}, Row{"the fruit reaches the path's end", false}}) {
        SCOPED_TRACE(r.what);
        ResetStatics();
        BuildAndOffer();
        // With the collider off the fruit cannot leave the zone, so the strike has to come from
        // the end of the path.
        Find("HitZone")->GetComponent<BoxCollider>()->SetEnabled(r.zoneOn);
        int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
        // Where the fruit is, and whether it can be hit, when StartPitch is raised.
        Vector3 atStart{-1};
        // The starting values are the opposite of what is expected, so a handler that did not run
        // fails the checks below.
        bool hittableAtStart = true;
        double startTime = -1;
        // Sampled inside the event because the fruit moves on with the following frames.
        HRD_Manager_HomeRunDerby::StartPitch.Subscribe([&] {
            atStart = Access::Pitched(*manager)->GetTransform().GetPosition();
            hittableAtStart = Access::CanHitBall(*manager);
            startTime = Time::GameTime();
        });
        const double pressTime = Time::GameTime();
        Press(Button("PitchButton"));
        EXPECT_TRUE(Access::Pitching(*manager));
        EXPECT_FALSE(Find("PitchButton")->IsActiveSelf());
        EXPECT_FALSE(Find("PauseButton")->IsActiveSelf());
        EXPECT_EQ(LocalOf("NextFruitParent"), Vector3(-55, 200, 0));
        EXPECT_FALSE(HRD_Manager_HomeRunDerby::CanShowTutorial);

        // Stops 0.1 s short of the 1.5 s of pitch vision to see that nothing is out yet; the 0.2 s
        // window after it then contains the throw.
        StepSeconds(1.4f);
        EXPECT_EQ(Pool().IdleCount(kApple), 2); // pitch vision: nothing thrown yet
        ASSERT_TRUE(StepUntil([&] { return startTime >= 0; }, 0.2f));
        EXPECT_NEAR(startTime - pressTime, 1.5, kFrame);
        EXPECT_EQ(atStart, Vector3(18.4f, 1.7f, 0));
        EXPECT_FALSE(hittableAtStart);
        EXPECT_EQ(Pool().IdleCount(kApple), 1);
        EXPECT_EQ(Access::Pitches(*manager), 1);
        Ball_Pitched* ball = Access::Pitched(*manager);
        // The result begins as BALL and becomes STRIKE when the fruit leaves the hit zone, which
        // the first row checks further down.
        EXPECT_EQ(ball->PitchResult, PITCHRESULT::BALL);
        EXPECT_TRUE(ball->PathAnimator()->AnimationControl().usePhysics);
        // The two steps bracket the quarter second before hitting is allowed: at 0.2 s it is still
        // refused, at 0.3 s it is granted.
        StepSeconds(0.2f);
        EXPECT_FALSE(Access::CanHitBall(*manager));
        StepSeconds(0.1f);
        EXPECT_TRUE(Access::CanHitBall(*manager));

        ASSERT_TRUE(StepUntil([&] { return *strikes > 0; }, 4));
        const double flight = Time::GameTime() - startTime;
        const double pathEnd = Access::PitchDuration(*manager);
        // Leaving the zone must come clearly before the path's end, by more than 0.02 s, or the
        // two rows would not tell the two ways apart. Without the zone the strike must fall within
        // two frames of the end.
        if (r.zoneOn) {
            EXPECT_LT(flight, pathEnd - 0.02);
            EXPECT_EQ(ball->PitchResult, PITCHRESULT::STRIKE);
        } else {
            EXPECT_NEAR(flight, pathEnd, 2 * kFrame);
        }
        EXPECT_EQ(*strikes, 1);
        // The line above counts how often the event was raised, this one the manager's own tally;
        // a double strike could show in either.
        EXPECT_EQ(Access::Strikes(*manager), 1);
        EXPECT_FALSE(Access::Pitching(*manager));
        EXPECT_FALSE(Access::CanHitBall(*manager));
        // The pointer can still be read after the miss because the fruit goes back to the pool, as
        // the idle count of 2 confirms.
        EXPECT_FALSE(ball->IsAlive());
        EXPECT_EQ(Pool().IdleCount(kApple), 2);
        EXPECT_EQ(LocalOf("SkipButton"), Vector3(45, -45, -1));
        EXPECT_EQ(manager->cameraManager->GetTransform().GetPosition(), Access::PitchCameraLocation(*manager));
        // Time for a late second strike to show, for instance from the path's end after the zone
        // has already counted the miss.
        StepSeconds(1);
        EXPECT_EQ(*strikes, 1);
        EXPECT_TRUE(WaitForPitchOffer(1));
        EXPECT_EQ(LocalOf("SkipButton"), Vector3(45, 90, -1)); // the next set-up takes it away
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
        ClearScene();
    }
}

TEST_F(DerbyPitch, TheOfferShowsTheNextFruitAndBouncesThePitchButton) {
    Build();
    // Taken before the offer, as the bounce moves the button away from it.
    const Vector3 home = LocalOf("PitchButton");
    ASSERT_TRUE(WaitForPitchOffer());
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::CanShowTutorial);
    EXPECT_TRUE(Find("PauseButton")->IsActiveSelf());
    EXPECT_TRUE(Button("ZoomButton").IsControlEnabled());
    EXPECT_EQ(LocalOf("NextFruitParent"), Vector3(-55, -139.45f, 0));
    // 10 units down in 0.5 s and back, linearly, until pressed.
    StepSeconds(0.25f);
    // The speed is 20 units a second, so 0.25 s gives 5 down, 0.5 s gives 10 and a full second
    // brings it home. The tolerance of 0.5 is 0.025 s of travel.
    EXPECT_NEAR(LocalOf("PitchButton").y, home.y - 5, 0.5f);
    StepSeconds(0.25f);
    EXPECT_NEAR(LocalOf("PitchButton").y, home.y - 10, 0.5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(LocalOf("PitchButton").y, home.y, 0.5f);
    // Leaves the button about 6 units below home, so the press has something to undo and the exact
    // comparison below means more than a lucky moment.
    StepSeconds(0.3f);
    Press(Button("PitchButton"));
    StepSeconds(0.5f);
    EXPECT_EQ(LocalOf("PitchButton"), home);
}

TEST_F(DerbyPitch, TheIndicatorPlaysTheFruitsAnimationAt45High) {
    Build();
    auto* sprite = Find("NextFruit")->GetComponent<PackedSprite>();
    // Gives the Banana animation a frame that is not in the sheet. With no size to scale from, the
    // indicator must play the animation and keep its old size.
    for (auto& a : sprite->animations)
        if (a.name == "Banana") a.frames = {"NoSuchFrame"}; // a frame of no size
    struct Row {
        FRUIT kind;
        const char* animation; // empty: the indicator is left as it was
        float width, height;
    };
    // The animation's name is not always the enumerator's spelling: Rapberry plays "Raspberry".
    // Zestle has no animation here, so both name and size stay as set before the call.
    const Row rows[] = {
        {FRUIT::Apple, "Apple", 45, 45},         {FRUIT::Rapberry, "Raspberry", 45, 45},
        {FRUIT::Stitchy, "Stitchy", 45, 45},     {FRUIT::Banana, "Banana", 10, 20},
        {FRUIT::Zestle, "", 10, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ToString(r.kind));
        // Each row starts without an animation and at 10 by 20, a size no scaled row ends with, so
        // an untouched indicator can be told from one set to 45.
        sprite->ClearAnim();
        sprite->SetSize(10, 20);
        HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(r.kind);
        manager->SetNextFruitIndicator();
        EXPECT_EQ(sprite->GetCurrentAnimation(), r.animation);
        EXPECT_FLOAT_EQ(sprite->GetWidth(), r.width);
        EXPECT_FLOAT_EQ(sprite->GetHeight(), r.height);
    }
}

TEST_F(DerbyPitch, TwoPressesInOneFrameThrowOneFruit) {
    BuildAndOffer();
    int* starts = Count(HRD_Manager_HomeRunDerby::StartPitch);
    KitButton& pitch = Button("PitchButton");
    Press(pitch);
    // Pitching is already true when the first press returns, and that is what must stop this one;
    // the throw itself is still 1.5 s away.
    Press(pitch);
    // Past the 1.5 s of pitch vision, so a second throw started by the second press would have
    // happened by now.
    StepSeconds(1.6f);
    Press(pitch); // nor does a press while the fruit flies
    StepSeconds(0.5f);
    EXPECT_EQ(*starts, 1);
    EXPECT_EQ(Access::Pitches(*manager), 1);
    EXPECT_EQ(Pool().IdleCount(kApple), 1);
}

TEST_F(DerbyPitch, AGameOverDuringPitchVisionThrowsNothing) {
    BuildAndOffer();
    int* starts = Count(HRD_Manager_HomeRunDerby::StartPitch);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    Press(Button("PitchButton"));
    // A third of the way through pitch vision: the throw is pending but has not happened.
    StepSeconds(0.5f);
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise(); // the pause menu's return to the menu
    // Runs to 2.5 s after the press, well beyond the moment of the throw, so a coroutine that
    // outlived the game's end would be noticed.
    StepSeconds(2);
    EXPECT_EQ(*starts, 0);
    EXPECT_EQ(Access::Pitches(*manager), 0);
    EXPECT_EQ(Pool().IdleCount(kApple), 2);
    EXPECT_EQ(*finished, 1);
    EXPECT_TRUE(InState(typeid(Vellora::ResultState)));
}

TEST_F(DerbyPitch, TheSwipeTrailFollowsADraggedMouseWhileAPitchIsOnItsWay) {
    BuildAndOffer();
    Transform& trail = Find("SwipeTrail")->GetTransform();
    const Camera* camera = manager->cameraManager->GetCamera();
    // The camera's distance from the plane at z 0. Passed as the depth to ScreenToWorldPoint it
    // puts the trail in the plane the fruit flies in.
    const float depth = std::abs(Access::PitchCameraLocation(*manager).z);
    script.MouseMove({100, 100});
    script.MouseDown(0);
    // The mouse is held and dragged before the press, to show that a drag alone does not move the
    // trail.
    Step();
    script.MouseMove({300, 200});
    Step();
    EXPECT_EQ(trail.GetPosition(), Vector3(0)); // no pitch yet
    Press(Button("PitchButton"));
    // The button has been down since before the pitch; the trail takes up the drag without a fresh
    // mouse press.
    script.MouseMove({320, 210});
    Step();
    EXPECT_EQ(trail.GetPosition(), camera->ScreenToWorldPoint({320, 210, depth}));
    Step(); // held still: the trail stays
    EXPECT_EQ(trail.GetPosition(), camera->ScreenToWorldPoint({320, 210, depth}));
    script.MouseUp(0);
    script.MouseMove({500, 300});
    // The mouse moves after its release, so the trail must stay at the last dragged point.
    StepFrames(2);
    EXPECT_EQ(trail.GetPosition(), camera->ScreenToWorldPoint({320, 210, depth}));
}

// ---- the path and its duration --------------------------------------------------------------------

TEST_F(DerbyPitch, PathsAreDrawnOnBothSidesOfTheDifficultyBound) {
    Build();
    const std::shared_ptr<Fruit> apple = ManagerFruit::GetFruit(FRUIT::Apple);
    auto draws = [&](int difficulty) {
        manager->Difficulty = difficulty;
        std::set<std::string> seen;
        // The set is compared for equality, so each path must turn up at least once. With four
        // equally likely paths, 300 draws miss one with a chance far below one in a billion, which
        // keeps the test steady.
        for (int i = 0; i < 300; ++i) seen.insert(Access::PathFor(*manager, *apple));
        return seen;
    };
    const std::set<std::string> easy = {"regular_linear", "regular_slowdown", "straight_linear", "straight_slowdown"};
    EXPECT_EQ(draws(0), easy);
    // The bound lies between 3 and 4: difficulty 3 still draws from the easy paths, while 4 draws
    // from the fruit's whole list, easy ones included.
    EXPECT_EQ(draws(3), easy);
    EXPECT_EQ(draws(4), std::set<std::string>(apple->PitchPath().begin(), apple->PitchPath().end()));
    // The Stitchy fruit always takes its own path.
    const std::shared_ptr<Fruit> stitchy = ManagerFruit::GetFruit(FRUIT::Stitchy);
    // Values on both sides of the bound, since this fruit's path must not depend on it.
    for (int d : {0, 3, 4, 20}) {
        manager->Difficulty = d;
        EXPECT_EQ(Access::PathFor(*manager, *stitchy), "straight_linearslow");
    }
    // A fruit with no easy path gets one unfiltered draw; one with none at all the empty name.
    const std::shared_ptr<Fruit> odd = apple->CreateFruit();
    // The paths are set on a fruit created for this, not on the apple whose list was compared
    // above.
    odd->SetPitchPath({"sinker_linear", "knuckleball1_linear"});
    manager->Difficulty = 0;
    // Clears what the earlier draws may have logged, so the single message counted belongs to the
    // next draw.
    log().Clear();
    const std::string drawn = Access::PathFor(*manager, *odd);
    EXPECT_TRUE(drawn == "sinker_linear" || drawn == "knuckleball1_linear");
    EXPECT_EQ(log().CountContaining("has no pitch path without sinker or knuckle"), 1);
    // An empty list must give an empty name and not an index into nothing; the pitch then reports
    // that it has no pitch for that name.
    odd->SetPitchPath({});
    EXPECT_EQ(Access::PathFor(*manager, *odd), "");
}

TEST_F(DerbyPitch, DurationShrinksWithDifficultyAndABadOneFallsBackToTheBase) {
    struct Row {
        int difficulty;
        float step;
        float duration; // of the Stitchy pitch, 3 s at its base
        bool warned;
    };
    // The factor is 1 + difficulty * step / 100 and divides the base of 3 s. 10 at 3 gives 1.3 and
    // about 2.31 s; 4 at 25 gives 2 and 1.5 s. -34 at 3 gives -0.02, a duration of -150 s, and -1
    // at 100 gives 0, a division by zero; for these two the base is used and a message logged.
    const Row rows[] = {
        {0, 3, 3.0f, false},
        {10, 3, 3.0f / 1.3f, false},
        {4, 25, 1.5f, false},
        {-34, 3, 3.0f, true},  // factor below 0: a negative duration
        {-1, 100, 3.0f, true}, // factor 0: an endless one
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("difficulty " + std::to_string(r.difficulty) + ", step " + std::to_string(r.step));
        ResetStatics();
        log().Clear();
        BuildAndOffer();
        manager->Difficulty = r.difficulty;
        manager->DifficultyStep = r.step;
        // The Stitchy pitch has one fixed path at every difficulty, so the base duration does not
        // vary with a random draw.
        manager->SetNextPitchStitchy();
        Press(Button("PitchButton"));
        // Just past the 1.5 s of pitch vision: the pitch is set up, and even the shortest one
        // here, 1.5 s, is still under way.
        StepSeconds(1.55f);
        ASSERT_NE(Access::CurrentPitch(*manager), nullptr);
        EXPECT_EQ(Access::CurrentPitch(*manager)->Name, "straight_linearslow");
        EXPECT_EQ(Access::Pitched(*manager)->GetName(), "p_Ball_Pitched_Stitchy(Clone)");
        EXPECT_NEAR(Access::PitchDuration(*manager), r.duration, 1e-5f);
        // The animator must run on the same duration that the manager keeps, or the fruit's flight
        // and the manager's idea of the pitch's end would drift apart.
        EXPECT_FLOAT_EQ(Access::Pitched(*manager)->PathAnimator()->AnimationControl().duration,
                        Access::PitchDuration(*manager));
        EXPECT_EQ(log().CountContaining("is unusable; the base duration is used"), r.warned ? 1 : 0);
        ClearScene();
    }
}

// ---- pitches that cannot be thrown ------------------------------------------------------------------

Json* FindObject(Json& node, const std::string& name) {
    // Depth first, and the first match wins. The default of "" lets nodes without a name, such as
    // template references, pass as no match.
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (Json& c : node["children"])
            if (Json* f = FindObject(c, name)) return f;
    // The helpers below use the result unchecked, so they need a scene that holds the named
    // object.
    return nullptr;
}
// Takes the manager to be the object's first component; a component put before it in the scene
// would be edited instead.
Json& Manager(Json& root) { return FindObject(root, "HRD_Manager_HomeRunDerby")->at("components")[0]; }
Json& PoolOf(Json& root) { return FindObject(root, "EffectsPool")->at("components")[0]; }
/// The scene's pitch library replaced by one holding a single pitch object of these components.
void OnePitchLibrary(Json& root, Json pitchComponents) {
    // Replaces the template reference whole and sets the id "pitches" on the new node, so
    // references by that id have something to find.
    for (Json& c : FindObject(root, "Managers")->at("children"))
        if (c.value("template", "") == "derby/PitchLibrary")
            c = {{"name", "PitchLibrary"},
                 {"id", "pitches"},
                 {"components", {{{"type", "ManagerPitches"}}}},
                 {"children", {{{"name", "only"}, {"components", std::move(pitchComponents)}}}}};
}

// Each row breaks a different stage of the throw: choosing the fruit, finding the pitch, spawning
// the fruit, finding its animator, and reading the pitch's path and duration. All must end alike:
// one error, no start, no strike, and the loop still running.
TEST_F(DerbyPitch, APitchThatCannotBeThrownIsLoggedAndTheLoopGoesOn) {
    struct Row {
        const char* what;
        // Changes the scene before it is built, whereas beforePress acts after the offer, when the
        // fruit has already been selected.
        std::function<void(Json&)> edit;
        std::function<void()> beforePress;
        const char* error;
    };
    const Row rows[] = {
        {"no fruit selected", {}, [] { HRD_Manager_HomeRunDerby::SelectedFruit.reset(); },
         "ERROR: (HRD_Manager_HomeRunDerby) no fruit is selected for the pitch"},
        {"no pitch library", [](Json& j) { Manager(j).erase("pManagerPitches"); }, {},
         "ERROR: (HRD_Manager_HomeRunDerby) no pitch to throw for the pitch path, "},
        {"the pool has no copy left", [](Json& j) { PoolOf(j)["numEachEffect"] = Json::array({0, 2, 2, 2, 2, 2, 2, 2}); },
         {}, "ERROR: (HRD_Manager_HomeRunDerby) couldn't spawn the pitched fruit, p_Ball_Pitched_Apple"},
        {"no path animator",
         [](Json& j) { PoolOf(j)["specialEffectsLibrary"][0] = "tests/templates/derby/p_Ball_Pitched_Apple_NoPath"; }, {},
         "ERROR: (HRD_Manager_HomeRunDerby) ball pitched effect, p_Ball_Pitched_Apple(Clone), is missing a "
         "VellPathAnimator component"},
        {"a pitch without a path",
         [](Json& j) { OnePitchLibrary(j, {{{"type", "Pitch"}, {"Name", "regular_linear"}}}); }, {},
         "ERROR: (HRD_Manager_HomeRunDerby) pitch, regular_linear, has no path to follow"},
        {"a pitch of no length",
         [](Json& j) {
             // The two points make a usable path, so the duration of 0 is the one thing left to
             // fail on. The row before is the reverse case, a pitch with no path builder.
             OnePitchLibrary(j, {{{"type", "VellLinearBezierPathBuilder"}, {"points", {{18, 1, 0}, {0, 1, 0}}}},
                                 {{"type", "Pitch"}, {"Name", "regular_linear"}, {"BaseDuration", 0}}});
         },
         {}, "ERROR: (HRD_Manager_HomeRunDerby) pitch, regular_linear, has no usable base duration"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetStatics();
        BuildAndOffer(r.edit);
        // Most rows leave this empty, and calling an empty std::function throws.
        if (r.beforePress) r.beforePress();
        int* starts = Count(HRD_Manager_HomeRunDerby::StartPitch);
        int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
        // Cleared after the build, so what the scene logs while starting is not counted with the
        // pitch's error.
        log().Clear();
        Press(Button("PitchButton"));
        // The throw is attempted 1.5 s after the press, so the error cannot be expected sooner.
        StepSeconds(1.6f);
        EXPECT_EQ(log().CountContaining(r.error), 1);
        EXPECT_FALSE(Access::Pitching(*manager));
        EXPECT_FALSE(Access::CanHitBall(*manager));
        // Matters most where the failure comes after the spawn, as with the missing animator: its
        // message already names the "(Clone)", and that fruit has to go back to the pool.
        EXPECT_EQ(Pool().LiveCount(), 0); // nothing left out of the pool
        StepSeconds(1);
        EXPECT_EQ(*starts, 0);
        EXPECT_EQ(*strikes, 0);
        EXPECT_TRUE(WaitForPitchOffer(1)); // and the next pitch is offered
        ClearScene();
    }
}

TEST_F(DerbyPitch, APitchOverBeforeItCanBeHitEndsWithoutAStrike) {
    BuildAndOffer();
    manager->Difficulty = 1000; // a pitch of well under the quarter second before hitting is allowed
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    Press(Button("PitchButton"));
    // Covers the 1.5 s of pitch vision and, with the duration below a quarter second, the whole
    // flight.
    StepSeconds(2);
    EXPECT_LT(Access::PitchDuration(*manager), 0.25f);
    EXPECT_EQ(log().CountContaining("the pitch ended before it could be hit; it counts nothing"), 1);
    // Reaching the path's end normally counts as a miss; here it must not, because the player had
    // no moment in which to swing.
    EXPECT_EQ(*strikes, 0);
    EXPECT_FALSE(Access::Pitching(*manager));
    EXPECT_FALSE(Access::CanHitBall(*manager));
    EXPECT_EQ(Pool().LiveCount(), 0);
    EXPECT_TRUE(WaitForPitchOffer(1));
}

// ---- hints and the skip button ------------------------------------------------------------------------

TEST_F(DerbyPitch, BadSwingsBringAHintInsteadOfThePitchThePowerHintFirst) {
    testkit::ScopedAnalytics analytics(true);
    struct Row {
        int power, contact;
        int storedPower; // -1: tampered with
        const char* hint; // null: a pitch is offered
        const char* event;
        const char* parameter;
        std::string count;
    };
    // Three bad swings of a kind bring a hint, two of each do not, and with both kinds due the
    // power hint wins. A stored 4 becomes 5. A tampered count reads as 0 and becomes 1, and
    // INT_MAX stays as it is, since adding one would overflow.
    const Row rows[] = {
        {0, 0, 0, nullptr, nullptr, nullptr, ""},
        {2, 2, 0, nullptr, nullptr, nullptr, ""},
        {3, 0, 4, "NumPowerHints", "gp_ContextPower", "PowerHints#", "5"},
        {0, 3, 0, "NumContactHints", "gp_ContextAngle", "AngleHints#", "1"},
        {3, 5, 0, "NumPowerHints", "gp_ContextPower", "PowerHints#", "1"},
        {3, 0, -1, "NumPowerHints", "gp_ContextPower", "PowerHints#", "1"},
        {3, 0, INT_MAX, "NumPowerHints", "gp_ContextPower", "PowerHints#", std::to_string(INT_MAX)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("bad power " + std::to_string(r.power) + ", bad contact " + std::to_string(r.contact));
        ResetStatics();
        // The recorder outlives the rows, so its calls are emptied to let each row expect exactly
        // one.
        analytics.recorder.calls.clear();
        SecurePrefs::SetInt("NumPowerHints", r.storedPower < 0 ? 3 : r.storedPower);
        // Overwrites the stored text directly, bypassing SecurePrefs. The 3 written just before
        // makes the cases differ: a value still accepted would give 4, a rejected one gives 1.
        if (r.storedPower < 0) PlayerPrefs::SetString(EncryptedPrefs::ValueKey("NumPowerHints"), "i1");
        SecurePrefs::SetInt("NumContactHints", 0);
        Build();
        // Set between the build and the loop's first check, which is what reads them.
        Access::BadPower(*manager) = r.power;
        Access::BadContact(*manager) = r.contact;
        StepSeconds(1.2f); // the loop's first check
        EXPECT_EQ(Find("PitchButton")->IsActiveSelf(), r.hint == nullptr);
        if (r.hint) {
            EXPECT_EQ(std::to_string(SecurePrefs::GetInt(r.hint, 0)), r.count);
            const std::string other = std::string(r.hint) == "NumPowerHints" ? "NumContactHints" : "NumPowerHints";
            // The other hint's counter must be untouched. It is the power counter only in the
            // contact row, where it was stored as 0; otherwise it is the contact counter, set to 0
            // above.
            EXPECT_EQ(SecurePrefs::GetInt(other, 0), other == "NumPowerHints" ? r.storedPower : 0);
            ASSERT_EQ(analytics.recorder.calls.size(), 1u);
            EXPECT_EQ(analytics.recorder.calls[0].name, r.event);
            EXPECT_EQ(analytics.recorder.calls[0].parameters, (AnalyticsParameters{{r.parameter, r.count}}));
        } else {
            EXPECT_TRUE(analytics.recorder.calls.empty());
        }
        ClearScene();
    }
}

TEST_F(DerbyPitch, EverySkipIsCountedAndRaisedAndPutsTheCameraBack) {
    testkit::ScopedAnalytics analytics(true);
    BuildAndOffer();
    int* skips = Count(HRD_Manager_HomeRunDerby::SkipPressed);
    manager->ShowSkipButton(true);
    Transform& camera = manager->cameraManager->GetTransform();
    GameObject* holder = Make("CameraHolder");
    // Hangs the camera on a moved object, as if it were following something. Setting its position
    // without detaching it would leave it moving with the holder, so both the parent and the world
    // position are checked.
    camera.SetParent(&holder->GetTransform());
    holder->GetTransform().SetPosition({40, 9, 0});
    KitButton& skip = Button("SkipButton");
    Tap(skip);
    EXPECT_EQ(*skips, 1);
    EXPECT_EQ(camera.GetParent(), nullptr);
    EXPECT_EQ(camera.GetPosition(), Access::PitchCameraLocation(*manager));
    EXPECT_EQ(LocalOf("SkipButton"), Vector3(45, 90, -1));
    // The button has already been sent away, yet the tap still counts: the skip is tied to the
    // control and not to where it stands.
    Tap(skip);
    EXPECT_EQ(*skips, 2);
    EXPECT_EQ(SecurePrefs::GetInt("NumSkips", 0), 2);
    ASSERT_EQ(analytics.recorder.calls.size(), 2u);
    // Index 1 is the second tap's event; its parameter is the running total kept in the
    // preferences, sent as text, and not a count of 1 per event.
    EXPECT_EQ(analytics.recorder.calls[1].name, "gp_SkipButton");
    EXPECT_EQ(analytics.recorder.calls[1].parameters, (AnalyticsParameters{{"Skip#", "2"}}));
}

} // namespace
} // namespace derbytest
