// Misses, starfruit lives, the one offer of a game, and the game over.
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"

namespace derbytest {
namespace {

// Both helpers work on the scene made by Build(), so a test must call Build() first. They let a
// test produce verdicts in quick succession without throwing a fruit.
class DerbyVerdict : public DerbySceneFixture {
protected:
    /// A miss of a pitch that could still be hit, as the path's end or the hit zone reports it.
    void Miss() {
        // A miss leaves Pitching false, so it has to be raised again before each report.
        // CanHitBall marks the pitch as one the batter could still have reached.
        Access::Pitching(*manager) = true;
        Access::CanHitBall(*manager) = true;
        manager->PitchNotHit();
    }
    // Find's result is used without a check, so the name must belong to an object in the built
    // scene.
    bool Shown(const std::string& name) const { return Find(name)->IsActiveSelf(); }
};

// The rows run in order on one manager, and each starts from the state the row before it left. The
// first two misses cost nothing and the third, with no life in hand, brings the offer. Five bought
// lives and one pick-up then pay for misses 4 to 9, and miss 10 finds no life and an offer already
// made, so the game ends.
TEST_F(DerbyVerdict, MissesSpendLivesAtTheLimitAndTheOfferComesOncePerGame) {
    Build();
    StepSeconds(1.5f);
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    // A Zip armed for the first miss: its spinner goes with it.
    GameObject* spinner = Make("ZipSpinner");
    auto* spinnerRenderer = spinner->AddComponent<MeshRenderer>();
    auto* spin = spinner->AddComponent<ZOB_RotatingMovement>();
    spin->SetSpin(true);
    manager->ZipUseEffect = spin;
    Access::ZipArmed(*manager) = true;

    // One step and the state expected after it. Strikes and lives are running totals, not changes,
    // so inserting a row shifts the numbers of the rows below it.
    struct Row {
        const char* what;
        std::function<void()> act;
        int strikes, lives;
        const char* text; // the lives text
        bool livesIcon;   // icon [1] shown (and [0] hidden)
        bool offer;
        bool ready; // the loop may offer the next pitch
        bool over;
    };
    const Row rows[] = {
        {"miss 1", [&] { Miss(); }, 1, 0, "0", false, false, true, false},
        {"miss 2", [&] { Miss(); }, 2, 0, "0", false, false, true, false},
        {"miss 3 brings the offer", [&] { Miss(); }, 3, 0, "0", false, true, false, false},
        {"bought: 5 lives", [&] { manager->StarfruitBought(); }, 3, 5, "5", true, false, true, false},
        {"miss 4", [&] { Miss(); }, 4, 4, "4", true, false, true, false},
        {"a starfruit picked up", [&] { manager->AddStarfruitPickup(); }, 4, 5, "5", true, false, true, false},
        {"miss 5", [&] { Miss(); }, 5, 4, "4", true, false, true, false},
        {"miss 6", [&] { Miss(); }, 6, 3, "3", true, false, true, false},
        {"miss 7", [&] { Miss(); }, 7, 2, "2", true, false, true, false},
        {"miss 8", [&] { Miss(); }, 8, 1, "1", true, false, true, false},
        {"miss 9 spends the last life; play goes on", [&] { Miss(); }, 9, 0, "0", false, false, true, false},
        {"miss 10 ends the game, no second offer", [&] { Miss(); }, 10, 0, "0", false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        // Read before a frame runs, so it shows what the call itself left behind and not what the
        // pitching loop made of it afterwards.
        EXPECT_EQ(Access::ReadyNewPitch(*manager), r.ready);
        StepFrames(3);
        EXPECT_EQ(Access::Strikes(*manager), r.strikes);
        // The manager's own counter and the number of Strike events are compared with the same
        // total, so a miss that counted twice or raised no event would show up here.
        EXPECT_EQ(*strikes, r.strikes);
        EXPECT_EQ(Access::Lives(*manager), r.lives);
        EXPECT_EQ(LivesText(), r.text);
        EXPECT_EQ(Shown("LivesIcon"), r.livesIcon);
        EXPECT_EQ(Shown("NoLivesIcon"), !r.livesIcon);
        EXPECT_EQ(Shown("StarfruitOffer"), r.offer);
        EXPECT_FALSE(Access::Pitching(*manager));
        EXPECT_EQ(InState(typeid(Vellora::ResultState)), r.over);
        // GameFinished stays at zero through the offer and the purchase, and is raised once, by
        // the last row.
        EXPECT_EQ(*finished, r.over ? 1 : 0);
    }
    // Losing the armed Zip has three visible parts: the flag drops, the spinner's renderer is
    // switched off and its rotation stops.
    EXPECT_FALSE(Access::ZipArmed(*manager));
    EXPECT_FALSE(spinnerRenderer->IsEnabled());
    EXPECT_FALSE(spin->Spin());
    // Asked is still set from the third row. It is what turns a strike without lives into the end
    // of the game instead of another offer.
    EXPECT_TRUE(Access::Asked(*manager));
}

// Declining runs over time: the press shows the splat, the splat and the offer go away together,
// and then the game ends. The test steps through these stages and afterwards tries other ways to
// end the game again.
TEST_F(DerbyVerdict, DecliningTheOfferSplatsOnceAndEndsTheGameOnce) {
    testkit::ScopedAnalytics analytics(true);
    Build();
    StepSeconds(1.5f);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    // Three misses with no lives reach the limit, and the offer is up at once, without a frame in
    // between.
    for (int i = 0; i < 3; ++i) Miss();
    ASSERT_TRUE(Shown("StarfruitOffer"));
    KitButton& decline = Button("DeclineButton");
    Tap(decline);
    Tap(decline); // a second press before the splat is gone
    EXPECT_TRUE(Shown("StarfruitSplat"));
    // Measured from the press, the splat is still up at 0.1 s and gone by 0.25 s, and the results
    // are reached by 0.45 s. The second tap must not start this sequence again.
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("StarfruitSplat"));
    StepSeconds(0.15f);
    EXPECT_FALSE(Shown("StarfruitSplat"));
    EXPECT_FALSE(Shown("StarfruitOffer"));
    StepSeconds(0.2f);
    EXPECT_TRUE(InState(typeid(Vellora::ResultState)));
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(Access::MinigameActive(*manager));
    EXPECT_FALSE(Access::PitchingEnabled(*manager));
    EXPECT_FLOAT_EQ(Find("ResultsPopup")->GetTransform().GetPosition().x, 0);
    EXPECT_FLOAT_EQ(Find("ResultsPopup")->GetTransform().GetPosition().z, -30);
    // A cancelled purchase, or the pause menu's return, after the end changes nothing.
    manager->StartCoroutine(manager->SplatStarfruit());
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise();
    StepSeconds(1);
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(Shown("StarfruitSplat"));
    // The recorder may hold other calls too, so the game over is picked out by name and counted.
    // The misses came from Miss() and not from a thrown pitch, and Pitch# is still expected to be
    // 0.
    int overs = 0;
    for (const auto& c : analytics.recorder.calls)
        if (c.name == "gp_GameOver") {
            ++overs;
            EXPECT_EQ(c.parameters, (AnalyticsParameters{{"Pitch#", "0"}, {"Zoom#", "0"}, {"Zip#", "0"}}));
        }
    EXPECT_EQ(overs, 1);
    // The loop has ended: no pitch is offered any more.
    Find("PitchButton")->SetActive(false);
    // The state is put back to play by hand, so that ResultState cannot be the reason why the
    // pitch button stays hidden for the next two seconds.
    states->ChangeState<Vellora::GamePlayState>();
    StepSeconds(2);
    EXPECT_FALSE(Find("PitchButton")->IsActiveSelf());
}

// GameOver() is started while a fruit is in the air and a score pop-up is showing. It has to hold
// back until the pop-up flag clears, then take the fruit away without the removal being reported
// as a miss.
TEST_F(DerbyVerdict, AGameOverMidPitchWaitsForThePopUpAndCountsNoStrike) {
    Build();
    ASSERT_TRUE(WaitForPitchOffer());
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    Press(Button("PitchButton"));
    // At 1.9 s after the press the fruit is still on its way and can be hit, which the two
    // assertions below confirm before the test relies on it.
    StepSeconds(1.9f);
    Ball_Pitched* ball = Access::Pitched(*manager);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(Access::CanHitBall(*manager));
    HRD_Manager_HomeRunDerby::PopupShowing = true; // a score pop-up is up
    manager->StartCoroutine(manager->GameOver());
    StepSeconds(0.5f); // the fruit goes by the plate meanwhile
    EXPECT_FALSE(InState(typeid(Vellora::ResultState)));
    EXPECT_TRUE(ball->IsAlive());
    EXPECT_EQ(*strikes, 0);
    // With the time scale at 0, scaled time stands still, so the game over must be able to finish
    // on frames alone.
    Time::SetTimeScale(0); // the pause menu is up
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise(); // clears the pop-up flag; the game over runs once
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise();
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::PopupShowing);
    StepFrames(3);
    EXPECT_FALSE(ball->IsAlive()); // the teardown took the fruit back ...
    EXPECT_EQ(*strikes, 0);        // ... and that was no miss
    EXPECT_EQ(Access::Strikes(*manager), 0);
    // The scale was 0 when the menu's return was raised, so ending the game has to restore it.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(InState(typeid(Vellora::ResultState)));
    EXPECT_EQ(*finished, 1);
    // A further second gives a second game over, from the repeated event or the waiting coroutine,
    // time to show itself.
    StepSeconds(1);
    EXPECT_EQ(*finished, 1);
}

// ---- the landing verdict ------------------------------------------------------------------------------

TEST_F(DerbyVerdict, TheLandingIsJudgedFromWhereTheFruitStoppedAndCountsItsStrike) {
    testkit::ScopedAnalytics analytics(true);
    Build();
    StepSeconds(1.5f);
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    std::vector<std::pair<int, Vector3>> distances;
    // The handler stores the position along with the distance, so the row can check that the event
    // carries the resting place itself and not one rebuilt from the rounded number.
    HRD_Manager_HomeRunDerby::HitBallDistance.Subscribe([&](int d, Vector3 at) { distances.push_back({d, at}); });
    GameObject* stopped = Make("Stopped"); // where the batted fruit came to rest
    const float nan = std::nanf("");
    enum Arm { None, Zip, Zoom };
    // The fields run from the state set before the landing, through the verdict, to how the show
    // ends. Here livesAfter and strikesBefore are totals, while strike says whether this landing
    // adds one.
    struct Row {
        const char* what;
        float x;
        int strikesBefore, livesBefore;
        bool asked;
        Arm arm;
        bool foul, lesson, replay;
        // The verdict.
        int d;
        const char* analytics; // "" for none
        bool strike, distanceRaised;
        int difficulty, livesAfter;
        // At the end of the show.
        const char* end; // "play", "offer" or "over"
    };
    // The distance is x cut down to whole feet, and a home run must exceed 300. So 300.9 becomes
    // 300 and is an out, while 301.2 becomes 301 and is a home run. Values below zero and NaN give
    // 0, and 1e12 is held at INT_MAX instead of overflowing the int.
    const Row rows[] = {
        {"a home run", 350.6f, 0, 0, false, None, false, false, false, 350, "gp_Homerun", false, true, 1, 0, "play"},
        {"exactly at the fence: an out", 300, 0, 0, false, None, false, false, false, 300, "gp_InfieldOut", true, true, 0, 0,
         "play"},
        {"past it by less than a foot: an out", 300.9f, 0, 0, false, None, false, false, false, 300, "gp_InfieldOut", true,
         true, 0, 0, "play"},
        {"a foot past it", 301.2f, 0, 0, false, None, false, false, false, 301, "gp_Homerun", false, true, 1, 0, "play"},
        {"foul, ending in front", 12.7f, 0, 0, false, None, true, false, false, 12, "gp_FoulOut", true, true, 0, 0, "play"},
        {"foul, ending behind the plate", -3, 0, 0, false, None, true, false, false, 0, "", true, true, 0, 0, "play"},
        {"no distance with a Zoom", 0.4f, 0, 0, false, Zoom, false, false, false, 0, "", true, true, 0, 0, "play"},
        {"a Zip's out", 40.5f, 0, 0, false, Zip, false, false, false, 40, "gp_InfieldOut", true, true, 0, 0, "play"},
        {"a Zoom's home run", 320, 0, 0, false, Zoom, false, false, false, 320, "gp_Homerun", false, true, 1, 0, "play"},
        {"in the lesson: nothing counts", 50, 0, 0, false, None, false, true, false, 50, "gp_InfieldOut", false, false, 0, 0,
         "play"},
        {"a replay never strikes", 50, 0, 0, false, None, false, false, true, 50, "gp_InfieldOut", false, true, 0, 0, "play"},
        {"out of range: saturated", 1e12f, 0, 0, false, None, false, false, false, INT_MAX, "gp_Homerun", false, true, 1, 0,
         "play"},
        {"not a number: no distance", nan, 0, 0, false, None, false, false, false, 0, "", true, true, 0, 0, "play"},
        {"strike 3 spends no life; its text is rewritten", 0, 2, 1, false, None, false, false, false, 0, "", true, true, 0, 1,
         "play"},
        {"strike 3 with no life: the offer at the show's end", 10, 2, 0, false, None, false, false, false, 10,
         "gp_InfieldOut", true, true, 0, 0, "offer"},
        {"strike 4 spends the last life, then the offer", 10, 3, 1, false, None, false, false, false, 10, "gp_InfieldOut",
         true, true, 0, 0, "offer"},
        {"strike 4 after a home run's lives are gone: over", 10, 3, 1, true, None, false, false, false, 10, "gp_InfieldOut",
         true, true, 0, 0, "over"},
    };
    // One manager serves all rows, so each row first writes every piece of state that the verdict
    // reads or changes. Leaving one out would let a row depend on its predecessor.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        analytics.recorder.calls.clear();
        distances.clear();
        *strikes = 0;
        Find("StarfruitOffer")->SetActive(false);
        // The question mark is a value the game does not write here, so finding it later proves
        // that the lives text was left alone.
        Find("LivesText")->GetComponent<CanvasText>()->SetText("?");
        Access::Strikes(*manager) = r.strikesBefore;
        Access::Lives(*manager) = r.livesBefore;
        Find("LivesIcon")->SetActive(r.livesBefore > 0);
        Find("NoLivesIcon")->SetActive(r.livesBefore == 0);
        Access::Asked(*manager) = r.asked;
        Access::ZipArmed(*manager) = r.arm == Zip;
        Access::ZoomArmed(*manager) = r.arm == Zoom;
        Access::Lesson(*manager) = r.lesson;
        Access::Replaying(*manager) = r.replay;
        Access::Pitching(*manager) = true;
        Access::InFlight(*manager) = true;
        Access::ReadyNewPitch(*manager) = false;
        HRD_Manager_HomeRunDerby::IsFoulBall = r.foul;
        // This flag is apart from the manager's own Replaying. The verdict clears Replaying, while
        // this one is checked after HitBallStopped.
        ScoreManager::replaying = true;
        manager->Difficulty = 0;
        // Both hint counters start above zero so that a reset can be seen.
        Access::BadPower(*manager) = Access::BadContact(*manager) = 2;
        Find("PitchButton")->SetActive(false);
        // The player's totals grow from row to row, so only the difference made by this landing is
        // compared.
        const int64_t zoomBefore = Player::ZoomDistance(), zipBefore = Player::ZipDistance();
        stopped->GetTransform().SetPosition({r.x, 1.5f, 0});

        manager->HitBallFinalDistance(stopped);
        EXPECT_FALSE(Access::Pitching(*manager));
        EXPECT_FALSE(HRD_Manager_HomeRunDerby::IsFoulBall);
        EXPECT_FALSE(Access::Replaying(*manager));
        EXPECT_EQ(*strikes, r.strike ? 1 : 0);
        EXPECT_EQ(Access::Strikes(*manager), r.strikesBefore + (r.strike ? 1 : 0));
        EXPECT_EQ(manager->Difficulty, r.difficulty);
        // The difficulty starts at 0 and rises to 1 with a home run, so it serves here as the sign
        // of one.
        EXPECT_EQ(Access::BadPower(*manager), r.difficulty == 1 ? 0 : 2); // a home run forgets the hints
        // This must be an assertion that stops the test, because the next lines read the first
        // entry.
        ASSERT_EQ(distances.size(), r.distanceRaised ? 1u : 0u);
        if (r.distanceRaised) EXPECT_EQ(distances[0].first, r.d);
        // NaN is unequal even to itself, so a position holding it cannot be compared and that row
        // is left out.
        if (r.distanceRaised && !std::isnan(r.x)) EXPECT_EQ(distances[0].second, Vector3(r.x, 1.5f, 0));
        EXPECT_EQ(Player::ZoomDistance() - zoomBefore, r.arm == Zoom ? r.d : 0);
        EXPECT_EQ(Player::ZipDistance() - zipBefore, r.arm == Zip ? r.d : 0);
        // The names are joined without a separator, so an empty result means nothing was logged,
        // and an extra or repeated event would make the text differ.
        std::string logged;
        for (const auto& c : analytics.recorder.calls) logged += c.name;
        EXPECT_EQ(logged, r.analytics);
        // The life goes at the verdict, not at the end of the show. Going from 3 strikes to 4 with
        // one life leaves 0, while going from 2 to 3 leaves the life untouched.
        EXPECT_EQ(Access::Lives(*manager), r.livesAfter);
        EXPECT_EQ(Shown("LivesIcon"), r.livesAfter > 0);
        EXPECT_EQ(Shown("NoLivesIcon"), r.livesAfter == 0);
        // Only a replay has its pitch button back at the verdict; the other rows have it still
        // hidden.
        EXPECT_EQ(Find("PitchButton")->IsActiveSelf(), r.replay);

        // The rating and the camera are moved off their normal values so that the second call has
        // something to restore.
        Access::BatOf(*manager)->SetContactRating(7);
        manager->cameraManager->GetTransform().SetPosition({30, 10, -20});
        const int strikesAfter = Access::Strikes(*manager);
        const bool lifeSpent = strikesAfter > 3 && r.strike;
        manager->HitBallStopped(stopped);
        // Only the offer holds the next pitch back. The flag is raised even when the game is over,
        // as in the first test's last row.
        EXPECT_EQ(Access::ReadyNewPitch(*manager), std::string(r.end) != "offer");
        StepFrames(3);
        const std::string end = InState(typeid(Vellora::ResultState)) ? "over" : Shown("StarfruitOffer") ? "offer" : "play";
        EXPECT_EQ(end, r.end);
        EXPECT_FALSE(Access::InFlight(*manager));
        // Written when a life goes at the verdict, and at the show's end while lives are left.
        const bool written = lifeSpent || (strikesAfter >= 3 && r.livesAfter > 0);
        // With 3 strikes and one life left the text becomes "1" at the show's end, although no
        // life was spent. With 3 strikes and none left it stays "?", and a fourth strike that
        // takes the last life writes "0".
        EXPECT_EQ(LivesText(), written ? std::to_string(r.livesAfter) : "?");
        EXPECT_FLOAT_EQ(Access::BatOf(*manager)->ContactRating(), float(Player::ContactRating()));
        EXPECT_EQ(manager->cameraManager->GetTransform().GetPosition(), Access::PitchCameraLocation(*manager));
        EXPECT_FALSE(ScoreManager::replaying);
        if (r.strikesBefore == 0) EXPECT_EQ(Access::Lives(*manager), r.livesBefore); // no life spent below the limit
    }
    // The negative, oversized and NaN distances are handled quietly, without an error in the log.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Two checks share one scene: the values logged with a hit, and the comment chosen when a fruit
// has several fates at once.
TEST_F(DerbyVerdict, TheHitsValuesGoWithTheOutcomeAndTheHomeRunCommentFollowsTheFates) {
    testkit::ScopedAnalytics analytics(true);
    Build();
    StepSeconds(1.5f);
    Access::BatSpeed(*manager) = 5000;
    Access::HitAngle(*manager) = 45.5f;
    Access::BatForce(*manager) = 1.25f;
    manager->Difficulty = 4;
    GameObject* stopped = Make("Stopped");
    stopped->GetTransform().SetPosition({20, 0, 0});
    manager->HitBallFinalDistance(stopped);
    ASSERT_EQ(analytics.recorder.calls.size(), 1u);
    // The numbers are logged as text without trailing zeros. The difficulty is the 4 set above,
    // since an out at 20 does not raise it, and the pitch values are expected to be blank or 0.
    EXPECT_EQ(analytics.recorder.calls[0].parameters,
              (AnalyticsParameters{{"BATSPEED", "5000"}, {"HITANGLE", "45.5"}, {"BATFORCE", "1.25"}, {"P.PATH", ""},
                                   {"P.BEHAV", ""}, {"P.TIME", "0"}, {"DIFFICULTY", "4"}}));

    using B = BALLSTATUS;
    const B n = B::NORMAL;
    struct Row {
        BALLSTATUS status;
        const char* comment;
    };
    // When several fates are set, the order of choice is evicerated, sliced, burned, bruised,
    // electrocuted. Sliced with burned therefore gives CommentsSliced. FROZEN has no comment of
    // its own and falls back to the normal one.
    for (const Row& r : {Row{n, "CommentsNormal"}, Row{n | B::FROZEN, "CommentsNormal"},
                         Row{n | B::ELECTROCUTED, "CommentsElectrocuted"},
                         Row{n | B::BRUISED | B::ELECTROCUTED, "CommentsBruised"},
                         Row{n | B::BURNED | B::BRUISED, "CommentsBurned"}, Row{n | B::SLICED | B::BURNED, "CommentsSliced"},
                         Row{n | B::EVICERATED | B::SLICED | B::BRUISED, "CommentsEvicerated"}})
        EXPECT_STREQ(Access::HomeRunComment(r.status), r.comment);
}

// The batted fruit reports through three events, and the manager must leave each one after
// answering it, or a repeated report would count a second strike.
TEST_F(DerbyVerdict, EachReportIsAnsweredOnceAndTheMassComesBack) {
    Build();
    StepSeconds(1.5f);
    HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    // A launch joins the three reports of the batted fruit.
    Ball_Hit* fruit = BatContact(Make("Touched"), {0, 0, 0}, {1, 1, 0}, Vector3(0.5f, 0.5f, 0));
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->HitBallStopped.HandlerCount(), 1);
    // A mass far from the usual one makes its return to 0.145 visible below.
    fruit->SetDebugMass(3);
    fruit->Stop();
    fruit->GetTransform().SetPosition({25, 0, 0});
    // The reports are raised in the order delay, distance, stopped. The second round finds no
    // handlers left, so the landing at 25 counts one strike and not two.
    for (int i = 0; i < 2; ++i) {
        fruit->OnHitBallDelayAfterStop();
        fruit->OnHitBallFinalDistance();
        fruit->OnHitBallStopped();
    }
    EXPECT_EQ(*strikes, 1);
    EXPECT_FLOAT_EQ(fruit->GetMass(), 0.145f);
    EXPECT_EQ(Find("SkipButton")->GetTransform().GetLocalPosition(), Vector3(45, -45, -1));
    EXPECT_EQ(fruit->HitBallDelayAfterStop.HandlerCount(), 0);
    EXPECT_EQ(fruit->HitBallFinalDistance.HandlerCount(), 0);
    EXPECT_EQ(fruit->HitBallStopped.HandlerCount(), 0);
}

} // namespace
} // namespace derbytest
