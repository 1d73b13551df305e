/*
 * Covers score and achievement reports and sign-in for two services: a desktop one that records
 * reports but cannot sign in, and a scripted one whose answers the test chooses. Callbacks must
 * not run inside the call that asked for them; they wait for the next world step. That is why the
 * tests look at the results both before and after Step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/DesktopGameServices.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class GameServicesTest : public test::WorldFixture {};

TEST_F(GameServicesTest, ReportsAreRecordedLoggedAndAnsweredNextFrame) {
    auto& gs = world().AddSystem<DesktopGameServices>();
    std::vector<std::string> results;
    // Five thousand million does not fit in 32 bits, so this checks that the score stays 64 bits
    // wide in the record and in the log.
    gs.ReportScore("QXBLFRLB1", 5000000000LL, [&](bool ok) { results.push_back(ok ? "LB1 ok" : "LB1 no"); });
    // A report without a callback is still recorded; it just adds nothing to the results.
    gs.ReportScore("QXBLFRLB2", 120);
    gs.ReportAchievement("can_collector", 1.5, [&](bool ok) { results.push_back(ok ? "ach ok" : "ach no"); });
    gs.ShowScreen();
    EXPECT_TRUE(results.empty());
    Step();
    EXPECT_EQ(results, (std::vector<std::string>{"LB1 ok", "ach ok"}));

    ASSERT_EQ(gs.GetScoreReports().size(), 2u);
    EXPECT_EQ(gs.GetScoreReports()[0].leaderboardId, "QXBLFRLB1");
    EXPECT_EQ(gs.GetScoreReports()[0].score, 5000000000LL);
    ASSERT_EQ(gs.GetAchievementReports().size(), 1u);
    EXPECT_EQ(gs.GetAchievementReports()[0].fraction, 1.0) << "clamped";
    EXPECT_EQ(gs.GetScreensShown(), std::vector<std::string>{""});
    EXPECT_TRUE(log().Contains("Game services: score 5000000000 to leaderboard QXBLFRLB1"));
    EXPECT_TRUE(log().Contains("Game services: achievement can_collector at 1"));
    EXPECT_TRUE(log().Contains("Game services: screen opened"));
}

TEST_F(GameServicesTest, DesktopSignInFails) {
    auto& gs = world().AddSystem<DesktopGameServices>();
    // This starting text tells "no callback yet" apart from a callback that brought an error.
    std::string error = "unanswered";
    gs.SignIn([&](bool ok, const std::string& e) { error = ok ? "signed in" : e; });
    EXPECT_EQ(error, "unanswered");
    Step();
    EXPECT_EQ(error, "No game service on this platform");
    EXPECT_EQ(gs.GetSignInState(), SignInState::SignedOut);
}

TEST_F(GameServicesTest, ScriptedSignInAnswersEveryWaiterOnce) {
    auto& gs = world().AddSystem<ScriptedGameServices>();
    int answers = 0;
    // Adding ok counts successes only, so a callback that reported failure would leave the number
    // too low.
    gs.SignIn([&](bool ok, const std::string&) { answers += ok; });
    // A second request during a sign-in joins the one under way: the start count stays at 1, and
    // both callers are answered.
    gs.SignIn([&](bool ok, const std::string&) { answers += ok; });
    EXPECT_EQ(gs.GetSignInState(), SignInState::SigningIn);
    EXPECT_EQ(gs.GetSignInStarts(), 1);
    StepFrames(3);
    EXPECT_EQ(answers, 0);
    // Even with the outcome known, the callbacks are held back until the next step.
    gs.AnswerSignIn(true, "G:42", "Slugger");
    EXPECT_EQ(answers, 0);
    Step();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(gs.GetPlayerId(), "G:42");
    EXPECT_EQ(gs.GetPlayerAlias(), "Slugger");
    gs.SignIn([&](bool ok, const std::string&) { answers += ok; }); // already signed in
    Step();
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(gs.GetSignInStarts(), 1);
}

TEST_F(GameServicesTest, RefusedReportsAndBadFractions) {
    auto& gs = world().AddSystem<ScriptedGameServices>();
    // The setting counts at the moment of the report. It is switched back before the step, yet the
    // first score is still answered with false.
    gs.SetReportsTaken(false);
    std::vector<bool> results;
    gs.ReportScore("QXBLFRLB3", 1, [&](bool ok) { results.push_back(ok); });
    gs.SetReportsTaken(true);
    // NaN has no nearest value in the range, so it is refused and not recorded. The -0.5 after it
    // is clamped to 0 and accepted, which leaves one record.
    gs.ReportAchievement("fate", std::nan(""), [&](bool ok) { results.push_back(ok); });
    gs.ReportAchievement("fate", -0.5, [&](bool ok) { results.push_back(ok); });
    Step();
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(gs.GetAchievementReports().size(), 1u);
    EXPECT_EQ(gs.GetAchievementReports()[0].fraction, 0.0);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "GameServices: achievement \"fate\" reported with no fraction"));
}

} // namespace
