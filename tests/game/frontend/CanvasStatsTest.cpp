// The canvas stats screen of the menu scene: a game's score counted into the profile in 2 s
// segments (plain gains, a threshold met exactly, two passed, the top level reached or already
// held, nothing earned), the count's text rounding halves to even, counts cut short by leaving
// the scene or disabling the screen, the pulse of the stat buttons, the two upgrade dialogues,
// the power-up items' panes and the screen's buttons.
#include "MenuSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/frontend/LoadingBehavior.h"
#include "game/frontend/StatsScreenCanvasManager.h"

using namespace frontendtest;
using testkit::AnalyticsCall;

namespace {

// Loads the menu scene with a chosen profile and score, then reads the result from the texts, the
// bar, the analytics calls and the stored profile.
class CanvasStatsTest : public MenuSceneFixture {
protected:
    /// The menu scene after a game that scored `earned`.
    void OpenAfterGame(int64_t earned) {
        // Has to be set before the scene loads, because the screen takes the score at its start
        // and sets this static back to 0.
        StatsScreenCanvasManager::savedNewExperience = earned;
        OpenMenu();
        screen = FindAnywhere("StatsScreenCanvas")->GetComponent<StatsScreenCanvasManager>();
    }
    static std::string Text(const Ref<CanvasText>& t) { return t ? t->GetText() : "<none>"; }
    int LevelUps() const {
        return int(std::count_if(analytics.recorder.calls.begin(), analytics.recorder.calls.end(),
                                 [](const AnalyticsCall& c) { return c.name == "m_Stats_LevelUp"; }));
    }
    /// Level, experience and skill points as stored (the next run of the program reads them),
    /// after checking that the profile in memory holds the same.
    static std::tuple<int, int64_t, int> Stored() {
        // The defaults describe a fresh profile: level 0, no experience and one skill point.
        const std::tuple<int, int64_t, int> stored{SecurePrefs::GetInt("CurrentLevel", 0),
                                                   SecurePrefs::GetLong("CurrentExperience", 0),
                                                   SecurePrefs::GetInt("SkillPoints", 1)};
        // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(stored, std::make_tuple(Player::CurrentLevel(), Player::CurrentExperience(), Player::SkillPoints()));
        return stored;
    }
    /// The screen shown by hand, as a game's end shows it.
    void ShowScreen() {
        // Without a score the menu opens on its main screen, so tests that only need the stat
        // buttons switch over here.
        screen->statsScreen->SetActive(true);
        screen->mainScreen->SetActive(false);
    }
    /// Power and Contact raised as given, then `points` left free.
    static void Profile(int power, int contact, int points) {
        // A fresh profile already holds one point. For power 10, contact 0 and one free point the
        // count goes 1, 11, 1, and the last line then adds 1 - 1 = 0.
        Player::AddSkillPoints(power + contact);
        for (int i = 0; i < power; ++i) Player::AddPower();
        for (int i = 0; i < contact; ++i) Player::AddContactRating();
        if (points == 0) Player::AddVision();
        Player::AddSkillPoints(points - 1);
    }

    testkit::ScopedAnalytics analytics{true};
    StatsScreenCanvasManager* screen = nullptr;
};

TEST_F(CanvasStatsTest, AGamesScoreIsCountedInTwoSecondSegmentsWithALevelUpAtEachThresholdPassed) {
    struct Case {
        const char* name;
        // Stored from 0 and shown from 1: a stored 18 reads "19", and 19 is the top level, shown
        // as "20".
        int level;
        int64_t experience, earned;
        const char *levelText, *experienceText;
        // A full bar is 900 wide, so 600 of 1000 points give 540.
        float bar;
        const char* points;
        int levelUps;
        // A count is 1 s of waiting and 2 s for each segment. Two thresholds make three segments:
        // 1 + 3 x 2 = 7 s. With nothing to count it is 0.
        float seconds;
        int64_t experienceAfter;
    };
    // In the two-threshold case 500 + 2000 = 2500 points pay 1000 for the first level and 1250 for
    // the second, leaving 250 towards 1562. Reaching the top, 55000 + 1000 pays 55511 and leaves
    // 489, which is stored but no longer shown. A threshold met exactly gives a full bar and no
    // level: it has to be exceeded. At the top the score is dropped and the stored experience
    // stays as it was.
    const Case cases[] = {
        {"a plain gain", 0, 100, 500, "1", "600/1000 POINTS", 540, "1 STAT POINTS AVAILABLE", 0, 3, 600},
        {"exactly a threshold", 0, 0, 1000, "1", "1000/1000 POINTS", 900, "1 STAT POINTS AVAILABLE", 0, 3, 1000},
        {"two thresholds", 0, 500, 2000, "3", "250/1562 POINTS", 900 * (250.0f / 1562.0f), "3 STAT POINTS AVAILABLE", 2,
         7, 250},
        {"reaching the top", 18, 55000, 1000, "20", "", 900, "2 STAT POINTS AVAILABLE", 1, 3, 489},
        {"at the top: dropped", 19, 40, 500, "20", "", 900, "1 STAT POINTS AVAILABLE", 0, 0, 40},
        {"nothing earned", 0, 100, 0, "1", "100/1000 POINTS", 90, "1 STAT POINTS AVAILABLE", 0, 0, 100},
        {"a negative score", 0, 100, -50, "1", "100/1000 POINTS", 90, "1 STAT POINTS AVAILABLE", 0, 0, 100},
        {"nothing earned, over the threshold: the bar is not clamped", 0, 1500, 0, "1", "1500/1000 POINTS", 1350,
         "1 STAT POINTS AVAILABLE", 0, 0, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the profile in memory. The stored skill points are deleted as well, or those won
        // by an earlier case would carry over, while level and experience are simply overwritten
        // below.
        Player::ResetStatics();
        SecurePrefs::DeleteKey("SkillPoints");
        Player::SetCurrentLevel(c.level);
        Player::SetCurrentExperience(c.experience);
        analytics.recorder.calls.clear();
        log().Clear();
        OpenAfterGame(c.earned);
        EXPECT_EQ(StatsScreenCanvasManager::savedNewExperience, 0) << "spent at start";
        EXPECT_EQ(screen->statsScreen->IsActiveSelf(), c.earned > 0);
        EXPECT_EQ(screen->mainScreen->IsActiveSelf(), c.earned <= 0);
        int frames = 0;
        // The limit of 9 lies above the longest case, 7 s. The assertion stops the test here
        // because the values below are final only after the count.
        ASSERT_TRUE(StepUntil([&] { return !screen->IsCounting(); }, 9, &frames));
        EXPECT_NEAR(frames * kFrame, c.seconds, 3 * kFrame);
        EXPECT_EQ(Text(screen->levelText), c.levelText);
        EXPECT_EQ(Text(screen->experienceText), c.experienceText);
        EXPECT_FLOAT_EQ(screen->BarWidth(), c.bar);
        EXPECT_EQ(Text(screen->statPointText), c.points);
        EXPECT_EQ(LevelUps(), c.levelUps);
        // Each level-up adds one skill point to the one a fresh profile starts with.
        EXPECT_EQ(Stored(), std::make_tuple(c.level + c.levelUps, c.experienceAfter, 1 + c.levelUps));
        EXPECT_EQ(ProblemLines(), Lines{});
    }
}

TEST_F(CanvasStatsTest, EachSegmentLogsItsWidthsAndPassesThroughAFullBarAtEveryLevelUp) {
    Player::SetCurrentExperience(500);
    OpenAfterGame(2000);
    // 1 s of waiting and the 2 s segment, less one frame. The bar is nearly at 900 while the level
    // has not changed yet.
    StepSeconds(1 + 2 - kFrame); // the first segment's last frame
    EXPECT_GT(screen->BarWidth(), 890);
    EXPECT_EQ(Text(screen->levelText), "1");
    StepFrames(3);
    EXPECT_EQ(Text(screen->levelText), "2");
    EXPECT_LT(screen->BarWidth(), 20) << "the next segment starts from an empty bar";
    StepUntil([&] { return !screen->IsCounting(); }, 6);
    Lines widths;
    // A segment logs its start and end width as "from, to" with the screen as context. Both are
    // tested, so a line of another object that happens to hold a comma is left out.
    for (const LogLine& l : log().Lines())
        if (l.text.find(", ") != std::string::npos && l.context == screen) widths.push_back(l.text);
    // 500 of 1000 points start the bar at 450. After two full bars, the last 250 of 1562 points
    // end at 900 x 250 / 1562 = 144.0461.
    EXPECT_EQ(widths, (Lines{"450, 900", "0, 900", "0, 144.0461"}));
}

TEST_F(CanvasStatsTest, TheCountsTextRoundsHalvesToTheEvenNumber) {
    StatsScreenCanvasManager::savedNewExperience = 4;
    ASSERT_TRUE(SceneManager::LoadScene("MenuScene"));
    screen = FindAnywhere("StatsScreenCanvas")->GetComponent<StatsScreenCanvasManager>();
    Lines shown;
    // Frames of a quarter second: t climbs by exact eighths, so t x 4 meets every half. Each
    // frame of the segment moves the bar.
    float width = -1;
    // 20 quarter-second frames are 5 s, enough for the 3 s of the count and some idle frames after
    // it.
    for (int i = 0; i < 20; ++i) {
        Step(0.25f);
        // The width starts at -1, so the first frame is recorded whatever the bar shows. Idle
        // frames before and after the segment leave the bar alone and add nothing. Comparing texts
        // would not do, because neighbouring frames may round to the same number.
        if (screen->BarWidth() != width) shown.push_back(Text(screen->experienceText));
        width = screen->BarWidth();
    }
    shown.erase(shown.begin()); // the start's refresh
    // The eight frames reach 0.5, 1, 1.5, 2, 2.5, 3, 3.5 and 4 points. Halves go to the even
    // neighbour, so 0.5 shows 0, 1.5 and 2.5 both show 2, and 3.5 shows 4.
    EXPECT_EQ(shown, (Lines{"0/1000 POINTS", "1/1000 POINTS", "2/1000 POINTS", "2/1000 POINTS", "2/1000 POINTS",
                            "3/1000 POINTS", "4/1000 POINTS", "4/1000 POINTS"}));
    EXPECT_FALSE(screen->IsCounting());
}

TEST_F(CanvasStatsTest, ACountCutShortStillTurnsTheWholeScoreIntoItsLevelsQuietly) {
    struct Case {
        const char* name;
        // 0.5 s falls in the opening wait, before anything is counted. 4 s is the wait, the whole
        // first segment and half of the second, so one level-up has been reported by then.
        float leaveAfter;
        bool leaveScene; // else the screen's object is disabled
        int levelUpsShown;
    };
    const Case cases[] = {
        {"leaving the scene in the first second", 0.5f, true, 0},
        {"disabling the screen in the middle of the second segment", 1 + 2 + 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::ResetStatics();
        SecurePrefs::DeleteKey("SkillPoints");
        Player::SetCurrentLevel(0);
        Player::SetCurrentExperience(500);
        analytics.recorder.calls.clear();
        OpenAfterGame(2000);
        EXPECT_EQ(StatsScreenCanvasManager::s_Instance.Get(), screen);
        StepSeconds(c.leaveAfter);
        // Guards the set-up: if the count were over already, the cut would test nothing.
        ASSERT_TRUE(screen->IsCounting());
        if (c.leaveScene) {
            ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
            EXPECT_FALSE(StatsScreenCanvasManager::s_Instance) << "gone with its scene: the store calls nothing";
        } else {
            // No frame is stepped after either cut, so the rest of the score has to be settled
            // while the object is being switched off or destroyed.
            screen->GetGameObject().SetActive(false);
        }
        EXPECT_EQ(LevelUps(), c.levelUpsShown) << "the rest go without a report";
        // 500 + 2000 less the thresholds 1000 and 1250 leaves 250 at level 2, and two level-ups
        // raise the single point to 3.
        EXPECT_EQ(Stored(), std::make_tuple(2, int64_t(250), 3)) << "as a whole count would leave it";
        EXPECT_EQ(ProblemLines(), Lines{});
    }
}

TEST_F(CanvasStatsTest, TheStatButtonsPulseWhilePointsAreFreeAndStopOnTheFrameAfterTheLastIsSpent) {
    // Two on top of the fresh profile's one give the 3 in the text below.
    Player::AddSkillPoints(2);
    OpenMenu();
    screen = FindAnywhere("StatsScreenCanvas")->GetComponent<StatsScreenCanvasManager>();
    ShowScreen();
    EXPECT_EQ(Text(screen->statPointText), "3 STAT POINTS AVAILABLE");
    EXPECT_FALSE(screen->statDescriptionObject->IsActiveSelf());
    Transform& power = screen->statButtons[0]->GetTransform();
    // Pairs of seconds since the start and the scale expected then. A pulse grows to 1.2 in one
    // second and shrinks back in the next. It is at rest at 2.5 s, where an unbroken rhythm would
    // give 1.1, and under way again at 4.5 s.
    const std::pair<float, float> scales[] = {{0.5f, 1.1f}, {1.0f, 1.2f}, {1.5f, 1.1f}, {2.5f, 1.0f}, {4.5f, 1.1f}};
    float at = 0;
    for (const auto& [seconds, scale] : scales) {
        // Steps only the difference to the previous sample, since the times count from the start.
        StepSeconds(seconds - at);
        at = seconds;
        EXPECT_NEAR(power.GetLocalScale().x, scale, 0.01f) << "at " << seconds << " s";
    }
    // Spends the three points. The texts change within the call, but the buttons get their plain
    // scale back only with the next frame.
    for (int i = 0; i < 3; ++i) screen->AddPower();
    EXPECT_TRUE(screen->statDescriptionObject->IsActiveSelf());
    EXPECT_FALSE(screen->statPointText->GetGameObject().IsActiveSelf());
    Step();
    EXPECT_EQ(power.GetLocalScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(screen->pulsing);
    // Points that come later pulse again.
    Player::AddSkillPoints(1);
    // CheckStats is called once the point is there, and the pulse begins anew. Half a second in,
    // the scale is near 1.1, above the 1.05 asked for.
    screen->CheckStats();
    StepSeconds(0.5f);
    EXPECT_GT(power.GetLocalScale().x, 1.05f);
}

TEST_F(CanvasStatsTest, EachUpgradeDialogueAsksOrExplainsAndItsButtonsSpendOrClose) {
    struct Case {
        int power, points;
        const char* text;
        std::vector<bool> buttons; // yes, no, ok
    };
    // A stat is full at 10, and that answer comes before the one about missing points: with power
    // 10 the text is the same whether a point is free or not. Yes and No appear only when there is
    // something to spend.
    const Case cases[] = {
        {0, 1, "UPGRADE\nPOWER?", {true, true, false}},
        {0, 0, "YOU HAVE NO AVAILABLE SKILL POINTS. PLAY THE GAME TO EARN MORE.", {false, false, true}},
        {10, 1, "THIS STAT HAS ALREADY BEEN MAXED OUT.", {false, false, true}},
        {10, 0, "THIS STAT HAS ALREADY BEEN MAXED OUT.", {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Player::ResetStatics();
        // Clears the stored profile along with the one in memory, so each case builds on a fresh
        // one with a single point.
        PlayerPrefs::DeleteAll();
        Profile(c.power, 0, c.points);
        OpenMenu();
        screen = FindAnywhere("StatsScreenCanvas")->GetComponent<StatsScreenCanvasManager>();
        ShowScreen();
        Click(Object("PowerButton"));
        EXPECT_TRUE(screen->splatSource->isPlaying());
        // The text is set by the click itself, while the dialogue and its buttons are checked
        // after a quarter second of opening.
        EXPECT_EQ(Text(screen->powerDialogueText), c.text);
        StepSeconds(0.25f);
        EXPECT_TRUE(Object("PowerDialogue").IsActiveSelf());
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(screen->powerDialogueButtons[i]->IsActiveSelf(), c.buttons[i]) << i;
    }
    // Yes spends the point and closes; the refusal of a point not there still reports and refreshes.
    Player::ResetStatics();
    PlayerPrefs::DeleteAll();
    OpenMenu();
    screen = FindAnywhere("StatsScreenCanvas")->GetComponent<StatsScreenCanvasManager>();
    ShowScreen();
    Click(Object("ContactButton"));
    StepSeconds(0.25f);
    EXPECT_EQ(Text(screen->contactDialogueText), "UPGRADE\nCONTACT?");
    Click(*FindIn(Object("ContactDialogue"), "No"));
    StepSeconds(0.25f);
    EXPECT_FALSE(Object("ContactDialogue").IsActiveSelf());
    EXPECT_EQ(Player::SkillPoints(), 1) << "nothing spent";
    Click(Object("ContactButton"));
    StepSeconds(0.25f);
    // Cleared after the refusal by No, so the list below holds just the Yes and the direct call.
    analytics.recorder.calls.clear();
    Click(*FindIn(Object("ContactDialogue"), "Yes"));
    StepSeconds(0.25f);
    EXPECT_FALSE(Object("ContactDialogue").IsActiveSelf());
    EXPECT_EQ(Player::ContactRating(), 1);
    EXPECT_EQ(Text(screen->contactText), "1");
    EXPECT_TRUE(screen->statDescriptionObject->IsActiveSelf());
    // Called directly, because without a point the dialogue offers only OK. The refused raise
    // still sends its event, with the unchanged level 0.
    screen->AddPower(); // no point left: refused
    EXPECT_EQ(Player::Power(), 0);
    EXPECT_EQ(analytics.recorder.calls,
              (std::vector<AnalyticsCall>{{"event", "m_Stats_IncreaseContact", {{"NewContactLevel", "1"}}},
                                          {"event", "m_Stats_IncreasePower", {{"NewPowerLevel", "0"}}}}));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(CanvasStatsTest, TheScreensButtonsSwitchPanesSoundsAndScreensAndLeave) {
    OpenAfterGame(10);
    // Lets the count finish first, 3 s for a single segment, so its own calls do not mix with
    // those checked below.
    StepUntil([&] { return !screen->IsCounting(); }, 4);
    // The item's first child is the pane to buy from and the second the one that explains. They
    // trade places by local position: 0 is in view and x = -3000 is away.
    GameObject& zipBuy = Object("ZipItem").GetTransform().GetChild(0)->GetGameObject();
    GameObject& zipInfo = Object("ZipItem").GetTransform().GetChild(1)->GetGameObject();
    EXPECT_EQ(zipInfo.GetTransform().GetLocalPosition(), Vector3(-3000, 0, 0)) << "the info pane starts away";
    analytics.recorder.calls.clear();
    Click(*FindIn(zipBuy, "InfoButton"));
    EXPECT_TRUE(ClickPlaying());
    EXPECT_EQ(zipBuy.GetTransform().GetLocalPosition(), Vector3(-3000, 0, 0));
    EXPECT_EQ(zipInfo.GetTransform().GetLocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(analytics.recorder.calls, (std::vector<AnalyticsCall>{{"event", "m_Stats_Info", {{"InfoType", "Zip"}}}}));
    Click(*FindIn(zipInfo, "CloseButton"));
    EXPECT_EQ(zipBuy.GetTransform().GetLocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(zipInfo.GetTransform().GetLocalPosition(), Vector3(-3000, 0, 0));

    // SOUND: the canvas options; switching sound effects off silences the screen's effect sources.
    Click(Object("SoundButton"));
    StepSeconds(0.5f);
    ASSERT_TRUE(Object("OptionsScreen").IsActiveSelf());
    EXPECT_FALSE(screen->statsScreen->IsActiveSelf());
    Click(Object("SoundsSwitch"));
    // The volumes are read one frame after the switch. The effect source goes silent while the
    // level source, a voice, keeps its full volume.
    Step();
    EXPECT_FALSE(OptionsMenu::soundOn);
    EXPECT_EQ(screen->xpSource->volume(), 0);
    EXPECT_EQ(screen->levelSource->volume(), 1) << "a voice";
    Click(*FindIn(Object("OptionsScreen"), "BackButton"));
    StepSeconds(0.5f);
    EXPECT_TRUE(screen->statsScreen->IsActiveSelf());

    Click(Object("MoreButton"));
    EXPECT_EQ(links.GetOpenedLinks(), Lines{"https://www.example.com/fruit-derby/more"});

    // CONTINUE: back to the main panel, whose buttons react again.
    Click(Object("ContinueButton"));
    StepSeconds(0.5f);
    EXPECT_FALSE(screen->statsScreen->IsActiveSelf());
    ASSERT_TRUE(menu->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Local("MainMenuPanel"), Vector3(0, 0, 0));
    // A press on the returned panel shows that it takes input again and is not merely in view.
    Press("MainMenuPanel", "OptionsButton");
    StepSeconds(0.3f);
    EXPECT_EQ(menu->selectedPanel, "Options");

    // PLAY AGAIN goes through the loading scene to the derby.
    OpenAfterGame(10);
    // Clicked without waiting for the new count to end, so leaving in the middle of it must log no
    // problem either. `screen` was set again by the reopening, as the earlier pointer belongs to
    // the replaced scene.
    Click(*FindIn(*screen->statsScreen, "PlayAgainButton"));
    EXPECT_EQ(LoadingBehavior::targetLevel, 2);
    EXPECT_EQ(scenesLoaded.back(), "LoadingScene");
    EXPECT_EQ(ProblemLines(), Lines{});
}

} // namespace
