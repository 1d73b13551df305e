// The sprite-kit stats panel of the menu scene: the stored "NewExperience" counted once (plain,
// on a threshold, past two, to the top, at the top, nothing) with or without the skip, bad
// stored values, counts cut short, the pulse of the two stat buttons, the confirmation pop-up of
// Contact, Power and Vision, the store pop-up's flags (the refresh it asks for, the exclusion of
// the two pop-ups, the menu's wait on them), the panel's end and the debug buttons.
#include "MenuSceneFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/Vell_AudioReference.h"
#include "game/frontend/LoadingScreenManager.h"
#include "game/frontend/StatsScreenManager.h"

using namespace frontendtest;
using testkit::AnalyticsCall;
using Vellora::Vell_SoundManager;

namespace {

const Vector3 kPopUpShown{0, 0, -5};
const Vector3 kPopUpHidden{-3000, 0, -5};

class StatsPanelTest : public MenuSceneFixture {
protected:
    /// A profile stored as given (everything else as on a new one), read by a new profile
    /// object as the next run of the program reads it.
    void Store(const std::vector<std::pair<const char*, int>>& values, int64_t experience = 0,
               const std::string& newExperience = "0") {
        if (Player* old = Player::Instance()) world().DestroyImmediate(&old->GetGameObject());
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : values) SecurePrefs::SetInt(key, value);
        SecurePrefs::SetLong("CurrentExperience", experience);
        SecurePrefs::SetString("NewExperience", newExperience);
        Player::ResetStatics();
        Make("Player")->AddComponent<Player>();
    }
    /// The menu, then its STATS button: the panel is shown a quarter second later.
    void OpenPanel() {
        if (!Player::Instance()) Store({});
        OpenMenu();
        panel = FindAnywhere("StatsPanel")->GetComponent<StatsScreenManager>();
        Press("MainMenuPanel", "StatsButton");
        ASSERT_TRUE(StepUntil([&] { return Local("StatsPanel") == Vector3(0, 0, 0); }, 1));
    }
    static std::string Text(const Ref<SpriteText>& t) { return t ? t->GetText() : "<none>"; }
    static bool Shown(const Ref<SpriteText>& t) { return t && t->IsEnabled(); }
    /// Sources now playing the sound event of that name.
    static int Sounding(const std::string& name) {
        int n = 0;
        for (const auto& pool : Vell_SoundManager::instance()->pools())
            for (const auto& r : pool.livepool)
                if (r && r->referenceID == name && r->isPlaying()) ++n;
        return n;
    }
    /// Steps until the count ends (the skip button stops taking touches) or `seconds` pass,
    /// counting the level-up cheers that start meanwhile.
    bool StepThroughCount(float seconds, int* frames = nullptr) {
        int last = Sounding("VO LevelUp");
        return StepUntil(
            [&] {
                const int now = Sounding("VO LevelUp");
                if (now > last) cheers += now - last;
                last = now;
                return !panel->RoutineSkipButton->IsColliderEnabled();
            },
            seconds, frames);
    }
    int LevelUps() const {
        return int(std::count_if(analytics.recorder.calls.begin(), analytics.recorder.calls.end(),
                                 [](const AnalyticsCall& c) { return c.name == "m_Stats_LevelUp"; }));
    }
    /// A stand-in for the store pop-up, parked where the panel hides pop-ups.
    GameObject* StandInStore() {
        GameObject* store = Make("StorePopUp");
        store->GetTransform().SetPosition(kPopUpHidden);
        panel->storePopUp = store;
        return store;
    }

    testkit::ScopedAnalytics analytics{true};
    StatsScreenManager* panel = nullptr;
    int cheers = 0;
};

TEST_F(StatsPanelTest, StoredExperienceIsCountedOnceAndTheSkipLevelsUpAtOnceWhereTheCountWaits) {
    struct Case {
        const char* name;
        int level;
        int64_t experience, stored;
        bool skip; // pressed 1.5 s after the panel shows
        const char *levelText, *experienceText;
        float bar;
        int levelUps, cheers;
        float seconds; // of the whole count
        int64_t storedAfter;
    };
    const float twoPast = 250.0f / 1562.0f;
    const Case cases[] = {
        {"a plain count", 0, 100, 500, false, "1", "600/1000 POINTS", 0.6f, 0, 0, 3, 0},
        {"a plain count, skipped", 0, 100, 500, true, "1", "600/1000 POINTS", 0.6f, 0, 0, 1.5f, 0},
        {"exactly a threshold", 0, 0, 1000, false, "1", "1000/1000 POINTS", 1, 0, 0, 3, 0},
        {"exactly a threshold, skipped", 0, 0, 1000, true, "2", "0/1250 POINTS", 0, 1, 1, 1.5f, 0},
        {"two thresholds", 0, 500, 2000, false, "3", "250/1562 POINTS", twoPast, 2, 2, 7, 0},
        {"two thresholds, skipped", 0, 500, 2000, true, "3", "250/1562 POINTS", twoPast, 2, 1, 1.5f, 0},
        {"reaching the top", 18, 55000, 1000, false, "20", "", 1, 1, 1, 3, 0},
        {"reaching the top, skipped", 18, 55000, 1000, true, "20", "", 1, 1, 1, 1.5f, 0},
        {"at the top: kept stored", 19, 40, 500, false, "20", "", 1, 0, 0, 0, 500},
        {"nothing stored", 0, 100, 0, false, "1", "100/1000 POINTS", 0.1f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store({{"CurrentLevel", c.level}}, c.experience, std::to_string(c.stored));
        analytics.recorder.calls.clear();
        cheers = 0;
        log().Clear();
        OpenPanel();
        const bool counts = c.stored > 0 && c.level < Player::MaxLevel();
        EXPECT_EQ(panel->RoutineSkipButton->IsColliderEnabled(), counts);
        if (counts) {
            EXPECT_EQ(Player::CurrentExperience(), c.experience + c.stored) << "added when shown";
            EXPECT_EQ(SecurePrefs::GetString("NewExperience"), "0") << "and no longer stored";
        }
        int frames = 0;
        if (c.skip) {
            StepSeconds(0.5f);
            Press("StatsPanel", "SkipButton"); // not yet: the first second cannot be skipped
            EXPECT_TRUE(panel->RoutineSkipButton->IsColliderEnabled());
            StepSeconds(1.5f - 0.5f - 2 * kFrame);
            EXPECT_TRUE(Vell_SoundManager::IsPlayingTrack("SFX XPGain"));
            Press("StatsPanel", "SkipButton");
            cheers = Sounding("VO LevelUp");
            EXPECT_FALSE(panel->Skippable);
        } else {
            ASSERT_TRUE(StepThroughCount(9, &frames));
            EXPECT_NEAR(frames * kFrame, c.seconds, 3 * kFrame);
        }
        EXPECT_FALSE(panel->RoutineSkipButton->IsColliderEnabled());
        StepFrames(2);
        EXPECT_EQ(Sounding("SFX XPGain"), 0);
        EXPECT_EQ(Text(panel->CurrentLevelLabel), c.levelText);
        EXPECT_EQ(Text(panel->ExperienceLabel), c.experienceText);
        // The bar ignores a change below a millionth of its value.
        EXPECT_NEAR(panel->ExperienceBar->ProgressBarValue(), c.bar, 1e-5f);
        EXPECT_EQ(Text(panel->SkillPointsLabel), std::to_string(1 + c.levelUps) + " STAT POINTS AVAILABLE");
        EXPECT_EQ(LevelUps(), c.levelUps);
        EXPECT_EQ(cheers, c.cheers);
        EXPECT_EQ(SecurePrefs::GetString("NewExperience"), std::to_string(c.storedAfter));
        EXPECT_EQ(SecurePrefs::GetInt("CurrentLevel"), c.level + c.levelUps);
        EXPECT_EQ(ProblemLines(), Lines{});
    }
}

TEST_F(StatsPanelTest, TheCountsTextClimbsFromTheStartingExperienceAndTheBarFromItsValue) {
    Store({}, 100, "500");
    OpenPanel();
    EXPECT_EQ(Text(panel->ExperienceLabel), "100/1000 POINTS") << "refreshed before the experience is added";
    EXPECT_EQ(Player::CurrentExperience(), 600);
    // Half way through the segment, text and bar together between 100 and 600.
    StepSeconds(1 + 1);
    const std::string shown = Text(panel->ExperienceLabel);
    ASSERT_TRUE(shown.ends_with("/1000 POINTS")) << shown;
    const int counted = std::stoi(shown);
    EXPECT_NEAR(counted, 350, 10);
    EXPECT_NEAR(panel->ExperienceBar->ProgressBarValue(), counted / 1000.0f, 0.002f);
    EXPECT_TRUE(Vell_SoundManager::IsPlayingTrack("SFX XPGain"));
}

TEST_F(StatsPanelTest, NewExperienceIsAddedOnceWhateverStopsOrRepeatsTheCount) {
    // A second Show while counting (Back, then STATS again) adds nothing; the count goes on
    // behind the hidden panel and ends as one count would.
    Store({}, 100, "500");
    OpenPanel();
    StepSeconds(1.5f);
    Press("StatsPanel", "BackButton");
    StepSeconds(0.5f);
    EXPECT_EQ(Local("StatsPanel"), kPopUpHidden);
    Press("MainMenuPanel", "StatsButton");
    StepSeconds(0.5f);
    EXPECT_EQ(Player::CurrentExperience(), 600);
    ASSERT_TRUE(StepThroughCount(4));
    EXPECT_EQ(Text(panel->ExperienceLabel), "600/1000 POINTS");

    // A count cut short by leaving the scene turns the rest into its levels quietly, and the next
    // visit finds nothing to add again.
    Store({}, 500, "2000");
    analytics.recorder.calls.clear();
    OpenPanel();
    StepSeconds(1 + 2 + 1); // in the middle of the second segment
    EXPECT_EQ(LevelUps(), 1);
    ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
    EXPECT_EQ(LevelUps(), 1) << "the rest go without a report";
    EXPECT_EQ(std::make_tuple(SecurePrefs::GetInt("CurrentLevel"), SecurePrefs::GetLong("CurrentExperience"),
                              SecurePrefs::GetInt("SkillPoints")),
              std::make_tuple(2, int64_t(250), 3));
    OpenPanel();
    EXPECT_EQ(Player::CurrentExperience(), 250);
    EXPECT_FALSE(panel->RoutineSkipButton->IsColliderEnabled()) << "nothing to count";
    EXPECT_EQ(Text(panel->ExperienceLabel), "250/1562 POINTS");
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(StatsPanelTest, ABadStoredNewExperienceReadsAsNothingWithAWarning) {
    for (const char* stored : {"-5", "abc", "12x", ""}) {
        SCOPED_TRACE(stored);
        Store({}, 100, stored);
        log().Clear();
        OpenPanel();
        EXPECT_EQ(Player::CurrentExperience(), 100);
        EXPECT_FALSE(panel->RoutineSkipButton->IsColliderEnabled());
        EXPECT_EQ(Text(panel->ExperienceLabel), "100/1000 POINTS");
        EXPECT_EQ(ProblemLines(), Lines{"WARNING: (StatsScreenManager) the stored NewExperience is not a whole number "
                                        "of 0 or more; it counts as 0"});
    }
    // A value edited outside the program fails its check and reads as the default, 0: the
    // store's own warning is the only line.
    Store({}, 100, "500");
    PlayerPrefs::SetString("enc.v:NewExperience", "s" + PlayerPrefs::GetString("enc.v:NewExperience").substr(2));
    log().Clear();
    OpenPanel();
    EXPECT_EQ(Player::CurrentExperience(), 100);
    const Lines problems = ProblemLines();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("NewExperience"), std::string::npos) << problems[0];
}

TEST_F(StatsPanelTest, TheStatButtonsPulseEveryFourSecondsWhilePointsAreFreeAndHideStopsThem) {
    Store({{"SkillPoints", 2}});
    OpenPanel();
    EXPECT_TRUE(Shown(panel->SkillPointsLabel));
    EXPECT_FALSE(Shown(panel->LevelUpInfoLabel));
    EXPECT_EQ(Text(panel->SkillPointsLabel), "2 STAT POINTS AVAILABLE");
    Transform& power = panel->AddPowerButton->GetTransform();
    Transform& contact = panel->AddContactRatingButton->GetTransform();
    const std::pair<float, float> scales[] = {{0.5f, 1.1f}, {1.0f, 1.2f}, {1.5f, 1.1f}, {2.0f, 1.0f},
                                              {3.5f, 1.0f}, {4.5f, 1.1f}, {5.0f, 1.2f}};
    float at = 0;
    for (const auto& [seconds, scale] : scales) {
        StepSeconds(seconds - at);
        at = seconds;
        EXPECT_NEAR(power.GetLocalScale().x, scale, 0.02f) << "at " << seconds << " s";
        EXPECT_EQ(contact.GetLocalScale(), power.GetLocalScale());
        EXPECT_EQ(power.GetLocalScale().x, power.GetLocalScale().z);
    }
    // Hide stops the pulse where it is; showing the panel again starts it over.
    StepSeconds(0.25f);
    const Vector3 held = power.GetLocalScale();
    panel->Hide();
    StepSeconds(1);
    EXPECT_EQ(power.GetLocalScale(), held);
    EXPECT_FALSE(panel->pulseRunning);
    panel->Show();
    StepSeconds(0.5f);
    EXPECT_NEAR(power.GetLocalScale().x, 1.1f, 0.02f);

    // Without free points the description shows and nothing pulses.
    Store({{"SkillPoints", 0}});
    OpenPanel();
    EXPECT_FALSE(Shown(panel->SkillPointsLabel));
    EXPECT_TRUE(Shown(panel->LevelUpInfoLabel));
    StepSeconds(0.5f);
    EXPECT_EQ(panel->AddPowerButton->GetTransform().GetLocalScale(), Vector3(1, 1, 1));
}

TEST_F(StatsPanelTest, EachUpgradeButtonAsksOrExplainsInTheConfirmationPopUp) {
    struct Case {
        const char* button;
        std::vector<std::pair<const char*, int>> profile;
        const char* text;
        bool ask; // CONFIRM and CANCEL, else OK
        const char* confirm;
    };
    const char* none = "YOU HAVE NO AVAILABLE SKILL POINTS, PLAY THE GAME TO EARN MORE.";
    const Case cases[] = {
        {"AddContactButton", {}, "UPGRADE CONTACT?", true, "Contact"},
        {"AddPowerButton", {}, "UPGRADE POWER?", true, "Power"},
        {"AddVisionButton", {}, "UPGRADE VISION?", true, "Vision"},
        {"AddContactButton", {{"SkillPoints", 0}}, none, false, "OK"},
        {"AddPowerButton", {{"SkillPoints", 0}}, none, false, "OK"},
        {"AddContactButton", {{"ContactRating", 10}}, "THIS STAT HAS ALREADY BEEN MAXED OUT", false, "OK"},
        {"AddPowerButton", {{"Power", 10}, {"SkillPoints", 0}}, "THIS STAT HAS ALREADY BEEN MAXED OUT.", false, "OK"},
        {"AddVisionButton", {{"Vision", 10}}, "THIS STAT HAS ALREADY BEEN MAXED OUT.", false, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ": " + c.text);
        Store(c.profile);
        OpenPanel();
        StepSeconds(0.5f); // the menu's click is over
        Press("StatsPanel", c.button);
        EXPECT_TRUE(ClickPlaying());
        EXPECT_EQ(Local("ConfirmationPopUp"), kPopUpShown);
        EXPECT_TRUE(StatsScreenManager::ConfirmationPopupShowing());
        EXPECT_EQ(Text(panel->confirmationText), c.text);
        EXPECT_EQ(panel->ConfirmButton->IsActiveSelf(), c.ask);
        EXPECT_EQ(panel->CancelButton->IsActiveSelf(), c.ask);
        EXPECT_EQ(panel->OkButton->IsActiveSelf(), !c.ask);
        EXPECT_EQ(panel->ConfirmString, c.confirm);
        // OK only closes and refreshes.
        if (!c.ask) {
            Press("ConfirmationPopUp", "OkButton");
            EXPECT_EQ(Local("ConfirmationPopUp"), kPopUpHidden);
            EXPECT_FALSE(StatsScreenManager::ConfirmationPopupShowing());
            EXPECT_EQ(panel->ConfirmString, "");
        }
    }
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(StatsPanelTest, ConfirmSpendsThePointAndReportsContactAndPowerAndCancelSpendsNothing) {
    Store({{"SkillPoints", 3}});
    OpenPanel();
    Press("StatsPanel", "AddPowerButton");
    Press("ConfirmationPopUp", "CancelButton");
    EXPECT_EQ(Local("ConfirmationPopUp"), kPopUpHidden);
    EXPECT_FALSE(StatsScreenManager::ConfirmationPopupShowing());
    EXPECT_EQ(panel->ConfirmString, "");
    EXPECT_EQ(Player::SkillPoints(), 3) << "nothing spent";

    analytics.recorder.calls.clear();
    for (const char* button : {"AddPowerButton", "AddContactButton", "AddVisionButton"}) {
        Press("StatsPanel", button);
        Press("ConfirmationPopUp", "ConfirmButton");
        EXPECT_EQ(Local("ConfirmationPopUp"), kPopUpHidden) << button;
    }
    EXPECT_EQ(std::make_tuple(Player::Power(), Player::ContactRating(), Player::Vision(), Player::SkillPoints()),
              std::make_tuple(1, 1, 1, 0));
    for (const Ref<SpriteText>& label : {panel->PowerLabel, panel->ContactLabel, panel->VisionLabel})
        EXPECT_EQ(Text(label), "1");
    EXPECT_FALSE(Shown(panel->SkillPointsLabel));
    EXPECT_TRUE(Shown(panel->LevelUpInfoLabel));
    EXPECT_EQ(analytics.recorder.calls,
              (std::vector<AnalyticsCall>{{"event", "m_Stats_IncreasePower", {{"NewPowerLevel", "1"}}},
                                          {"event", "m_Stats_IncreaseContact", {{"NewContactLevel", "1"}}}}))
        << "Vision reports nothing";
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(StatsPanelTest, TheStorePopUpIsPolledForRefreshesRefreshesTheLabelsOnClosingAndExcludesTheOtherPopUp) {
    OpenPanel();
    GameObject* store = StandInStore();
    StepSeconds(0.5f);
    Press("StatsPanel", "AddZipButton");
    EXPECT_TRUE(ClickPlaying());
    EXPECT_EQ(store->GetTransform().GetPosition(), kPopUpShown);
    EXPECT_TRUE(StatsScreenManager::StorePopupShowing());

    // While it is up: no confirmation pop-up, no second store, no Play, no Back.
    StepSeconds(0.5f);
    Press("StatsPanel", "AddPowerButton");
    EXPECT_FALSE(ClickPlaying());
    EXPECT_EQ(Local("ConfirmationPopUp"), kPopUpHidden);
    EXPECT_FALSE(StatsScreenManager::ConfirmationPopupShowing());
    Press("StatsPanel", "AddZoomButton");
    Press("StatsPanel", "PlayAgainButton");
    Press("StatsPanel", "BackButton");
    StepSeconds(0.5f);
    EXPECT_EQ(Local("StatsPanel"), Vector3(0, 0, 0));
    EXPECT_EQ(Local("LoadingPanel"), Vector3(-3000, 0, -2));
    EXPECT_FALSE(kit->IsInputBlocked());

    // A purchase asks for a refresh, which comes at the end of the frame.
    Player::SetZip(14);
    StatsScreenManager::SetRefreshStats(true);
    Step();
    EXPECT_EQ(Text(panel->ZipLabel), "14");
    EXPECT_FALSE(StatsScreenManager::RefreshStats());
    // Closing the store refreshes at once and ends the polling.
    Player::SetZoom(16);
    StatsScreenManager::SetStorePopupShowing(false);
    EXPECT_EQ(Text(panel->ZoomLabel), "16");
    Player::SetZip(3);
    StatsScreenManager::SetRefreshStats(true);
    StepFrames(2);
    EXPECT_EQ(Text(panel->ZipLabel), "14");
    EXPECT_TRUE(StatsScreenManager::RefreshStats()) << "no one polls it now";
    StatsScreenManager::SetRefreshStats(false);

    // The confirmation pop-up keeps the store shut.
    store->GetTransform().SetPosition(kPopUpHidden);
    Press("StatsPanel", "AddPowerButton");
    ASSERT_TRUE(StatsScreenManager::ConfirmationPopupShowing());
    panel->AddZoomButtonPressed(); // its own button is under the pop-up's blocker
    EXPECT_FALSE(StatsScreenManager::StorePopupShowing());
    EXPECT_EQ(store->GetTransform().GetPosition(), kPopUpHidden);
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(StatsPanelTest, ThePanelsEndClearsItsInstanceAndBothPopUpFlags) {
    OpenPanel();
    EXPECT_EQ(StatsScreenManager::s_Instance.Get(), panel);
    StandInStore();
    Press("StatsPanel", "AddZipButton");
    StatsScreenManager::SetConfirmationPopupShowing(true);
    ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
    EXPECT_FALSE(StatsScreenManager::s_Instance);
    EXPECT_FALSE(StatsScreenManager::StorePopupShowing());
    EXPECT_FALSE(StatsScreenManager::ConfirmationPopupShowing());
    StatsScreenManager::SetStorePopupShowing(false); // no live panel to refresh: nothing happens
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(StatsPanelTest, TheDebugButtonsResetTheStatsAndPowerUpsAndGiveEighteenLevels) {
    Store({{"Power", 4}, {"ContactRating", 2}, {"Vision", 1}, {"SkillPoints", 0}});
    OpenPanel();
    panel->ResetStatsButtonPressed();
    EXPECT_EQ(Text(panel->PowerLabel), "0");
    EXPECT_EQ(Text(panel->ContactLabel), "0");
    EXPECT_EQ(Text(panel->VisionLabel), "0");
    panel->ResetConsumablesButtonPressed();
    for (const Ref<SpriteText>& label : {panel->ZipLabel, panel->ZoopLabel, panel->ZoomLabel}) EXPECT_EQ(Text(label), "0");

    Store({});
    OpenPanel();
    analytics.recorder.calls.clear();
    panel->GiveSkillPointsButtonPressed();
    EXPECT_EQ(Text(panel->CurrentLevelLabel), "19");
    EXPECT_EQ(Text(panel->ExperienceLabel), "55510/55511 POINTS") << "one short of the top";
    EXPECT_EQ(Text(panel->SkillPointsLabel), "19 STAT POINTS AVAILABLE");
    EXPECT_EQ(LevelUps(), 18);
}

} // namespace
