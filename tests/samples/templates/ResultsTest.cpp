// The template results screen ("ResultsScene" of content/): the score it reports, what each button
// does to the latch they share, the resume that clears it, and a scene without its "FriendsText".
#include <functional>

#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/GameServices.h"
#include "game/frontend/Vell_ScreenFader.h"
#include "samples/templates/ManagerResults.h"

using namespace samplestest;
using samples::ManagerResults;

namespace {

// The tests press the results screen's buttons by calling its handlers, then read the shared latch
// buttonPressed, the level name given to the fader, and the scores and screens recorded by the
// game services. OpenResults loads the scene afresh and waits for the fade to end, since a press
// during a fade is dropped. The service records and the problem lines add up over several
// openings, so later checks compare against earlier totals. Every test but the first stores a
// score beforehand, which keeps the missing-score line out of the expected problems.
class TemplateResultsTest : public SampleSceneFixture {
protected:
    // A test may call this repeatedly; each call opens the scene again, so a reference from an
    // earlier call should not be used after the next one.
    ManagerResults& OpenResults() {
        Open("ResultsScene");
        StepUntil([] { return !game::Vell_ScreenFader::instance()->fading; }, 2);
        return Only<ManagerResults>();
    }
    // The services belong to the world and not to the scene, so their records survive a reopening.
    GameServices& services() { return *world().GetSystem<GameServices>(); }
};

TEST_F(TemplateResultsTest, TheStoredScoreOrARandomOneGoesToTheFirstLeaderboard) {
    ManagerResults& unscored = OpenResults();
    EXPECT_EQ(ProblemLines(), Lines{"Playerpref 'score' not found"});
    ASSERT_EQ(services().GetScoreReports().size(), 1u);
    EXPECT_EQ(services().GetScoreReports()[0].leaderboardId, "VKRD_LB_1");
    // The random score can't be known in advance, so the report is compared with the one the
    // screen kept, and only its range, 1 to 999, is checked.
    EXPECT_EQ(services().GetScoreReports()[0].score, unscored._score);
    EXPECT_GE(unscored._score, 1);
    EXPECT_LE(unscored._score, 999);

    PlayerPrefs::SetInt("score", 321);
    OpenResults();
    ASSERT_EQ(services().GetScoreReports().size(), 2u);
    EXPECT_EQ(services().GetScoreReports()[1].score, 321);
    // The single line is the one from the first opening; finding a stored score adds none.
    EXPECT_EQ(ProblemLines().size(), 1u);

    PlayerPrefs::SetString("score", "lots"); // another type: there, and read as the integer default
    // 0 lies outside the random range of 1 to 999, so it shows that the default was used and no
    // random score was drawn.
    EXPECT_EQ(OpenResults()._score, 0);
    EXPECT_EQ(services().GetScoreReports().back().score, 0);
    EXPECT_EQ(ProblemLines().size(), 1u);
}

TEST_F(TemplateResultsTest, EachButtonLeavesTheLatchAsThisBuildNeedsIt) {
    PlayerPrefs::SetInt("score", 5);
    struct Row {
        const char* button;
        void (ManagerResults::*press)();
        bool latched;          // right after the press
        // Facebook and Twitter differ between the two columns: they latch on the press and are
        // clear again after one step, while Play and MainMenu stay latched.
        bool latchedNextFrame; // after the end of that frame
        const char* scene;     // the fader's level, or none
        int screens;           // game-service screens opened
    };
    const Row rows[] = {
        {"Play", &ManagerResults::Button_Play, true, true, "HRD_GameScene", 0},
        {"MainMenu", &ManagerResults::Button_MainMenu, true, true, "MainMenuScene", 0},
        // Nothing pauses and resumes this build after these: a latch would never clear.
        {"Like", &ManagerResults::Button_Like, false, false, "", 0},
        {"Achievements", &ManagerResults::Button_Achievements, false, false, "", 1},
        {"Leaderboards", &ManagerResults::Button_Leaderboards, false, false, "", 1},
        {"Facebook", &ManagerResults::Button_Facebook, true, false, "", 0},
        {"Twitter", &ManagerResults::Button_Twitter, true, false, "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // Reopening gives each row a new screen with a clear latch, so a row that stays latched
        // can't block the next.
        ManagerResults& m = OpenResults();
        game::Vell_ScreenFader* fader = game::Vell_ScreenFader::instance();
        // Emptied first, so that an empty name after the press means this button asked the fader
        // for nothing.
        fader->currentLevelName.clear();
        // The list keeps growing over the rows, so only the difference counts: Leaderboards starts
        // with the screen Achievements opened already listed and must add one more.
        const size_t screens = services().GetScreensShown().size();
        (m.*r.press)();
        EXPECT_EQ(m.buttonPressed, r.latched);
        EXPECT_EQ(fader->currentLevelName, r.scene);
        EXPECT_EQ(services().GetScreensShown().size() - screens, size_t(r.screens));
        Step();
        EXPECT_EQ(m.buttonPressed, r.latchedNextFrame);
        // Only the Play and MainMenu rows get here. On an unlatched screen Achievements would add
        // one to the screen count, so an unchanged count shows that the latch held it back.
        if (m.buttonPressed) {
            // A latched screen takes no other press.
            fader->currentLevelName.clear();
            m.Button_Twitter();
            m.Button_Achievements();
            EXPECT_EQ(fader->currentLevelName, "");
            EXPECT_EQ(services().GetScreensShown().size() - screens, size_t(r.screens));
        }
    }
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(TemplateResultsTest, APressTheFaderWouldDropLeavesTheLatchClear) {
    PlayerPrefs::SetInt("score", 5);
    ManagerResults& m = OpenResults();
    game::Vell_ScreenFader* fader = game::Vell_ScreenFader::instance();
    // Set by hand, with no step before the presses, so the fader can't finish fading in between.
    fader->fading = true;
    m.Button_Play();
    m.Button_MainMenu();
    EXPECT_FALSE(m.buttonPressed);
    // Two warnings, in the order of the presses: the first dropped press did not latch the screen,
    // or the second would not have reached the fader check.
    EXPECT_EQ(ProblemLines(),
              (Lines{"WARNING: (GUIResults(Clone)) cannot go to HRD_GameScene: the screen fader is still fading; "
                     "the press is dropped",
                     "WARNING: (GUIResults(Clone)) cannot go to MainMenuScene: the screen fader is still fading; "
                     "the press is dropped"}));
    fader->fading = false;
    // The same screen now takes the press, which shows that the dropped ones left it usable.
    m.Button_MainMenu();
    EXPECT_TRUE(m.buttonPressed);
    EXPECT_EQ(fader->currentLevelName, "MainMenuScene");
}

TEST_F(TemplateResultsTest, AResumeClearsTheLatchASecondLater) {
    PlayerPrefs::SetInt("score", 5);
    ManagerResults& m = OpenResults();
    // Set directly, so that no button or scene change is involved and only the pause and resume
    // can clear it.
    m.buttonPressed = true;
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    // The two waits enclose the one-second delay: still latched at 0.9 seconds, clear at 1.1.
    StepSeconds(0.9f);
    EXPECT_TRUE(m.buttonPressed);
    StepSeconds(0.2f);
    EXPECT_FALSE(m.buttonPressed);
}

TEST_F(TemplateResultsTest, ASceneWithoutTheFriendsTextSaysSo) {
    PlayerPrefs::SetInt("score", 5);
    // The component goes on a bare object with no scene opened, and no step follows, so the error
    // has to be logged while the component is being added.
    Make("Results")->AddComponent<ManagerResults>();
    EXPECT_EQ(ProblemLines(), Lines{"ERROR: (Results) TextObj \"FriendsText\" has no VellBitmapFontText component"});
}

} // namespace
