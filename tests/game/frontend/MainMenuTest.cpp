// The menu scene: its loader (first and later visits, an unreadable date, no game-state manager
// yet, the stored sound options, the parked pop-up and its waits) and the main menu (press
// sequences with their splats, click and input block, Play reaching the derby behind the ball,
// play-again counts, the device's back key, the version label).
#include "MenuSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/MainMenuState.h"
#include "framework/core/VellVersionNumber.h"
#include "framework/core/Vell_AndroidHardwareButtons.h"
#include "game/frontend/LoadingScreenManager.h"
#include "game/frontend/ManagerAbout.h"
#include "game/frontend/ManagerOptions.h"

using namespace frontendtest;
using Vellora::Vell_AndroidHardwareButtons;

namespace {

// A hidden panel stays active and is only moved 3000 to the left, so the tests tell shown from
// hidden by its local position.
const Vector3 kHidden{-3000, 0, 0};
const Vector3 kShown{0, 0, 0};

// These tests look at the menu from outside: panel positions, splats, blocked input and log lines.
// Panels change a quarter second after a press, so most checks come in pairs, one before that time
// and one after it.
class MainMenuTest : public MenuSceneFixture {};

TEST_F(MainMenuTest, TheFirstVisitStoresTheDateAndLaterVisitsReadItBack) {
    OpenMenu();
    EXPECT_EQ(PlayerPrefs::GetString("LastRequest"), "Monday, December 7, 2026");
    EXPECT_TRUE(log().Has(LogLevel::Info, "Monday, December 7, 2026"));
    EXPECT_TRUE(dynamic_cast<Vellora::MainMenuState*>(states->CurrentState()));
    // These two are made by the menu's loader and must go with the menu, unlike the managers in
    // the persistent scene.
    for (const char* own : {"AtlasManager(Clone)", "FontManager(Clone)"}) {
        ASSERT_TRUE(world().Find(own)) << own;
        EXPECT_NE(world().Find(own)->GetScene(), World::kPersistentScene) << own << " belongs to the menu";
    }
    EXPECT_EQ(ProblemLines(), Lines{});

    // With the clock moved on, a second write would store a date in March 2027, so the old text
    // proves that it was left alone.
    clock.Set({2027, 3, 14, 8, 0, 0});
    // The first visit logged the same line; without this the check below could find that one.
    log().Clear();
    OpenMenu();
    EXPECT_EQ(PlayerPrefs::GetString("LastRequest"), "Monday, December 7, 2026") << "written once";
    // The stored text holds only a day, so the date read back has midnight as its time, not the
    // 9:30 of the first visit.
    EXPECT_EQ(world().FindObjectOfType<LoaderMainMenuScene>()->lastRequest, (LocalDateTime{2026, 12, 7}));
    EXPECT_TRUE(log().Has(LogLevel::Info, "Monday, December 7, 2026"));
}

TEST_F(MainMenuTest, AnUnreadableDateIsWarnedAboutAndLeftAsItIsAndTheSetUpGoesOn) {
    // Stored before the menu opens, since the loader reads the key while it sets up the scene.
    PlayerPrefs::SetString("LastRequest", "lundi 7 décembre 2026");
    OpenMenu();
    EXPECT_EQ(ProblemLines(), Lines{"WARNING: (Loader) LastRequest \"lundi 7 décembre 2026\" is not a date; today is used instead"});
    EXPECT_EQ(PlayerPrefs::GetString("LastRequest"), "lundi 7 décembre 2026");
    // The fallback is the clock's full value, with its 9:30, where a date read from the text would
    // have midnight.
    EXPECT_EQ(world().FindObjectOfType<LoaderMainMenuScene>()->lastRequest, kToday);
    EXPECT_TRUE(log().Has(LogLevel::Info, "Monday, December 7, 2026"));
    EXPECT_EQ(Local("MainMenuPanel"), kShown) << "the menu was still initialised";
}

TEST_F(MainMenuTest, WithoutAGameStateManagerTheSceneManagersComeAFrameLater) {
    // Destroyed at once, so that the manager is already gone when the menu scene looks for it in
    // the next line.
    world().DestroyImmediate(&states->GetGameObject());
    // The scene is loaded directly, without a frame after it, so that the state before the first
    // frame can be seen.
    ASSERT_TRUE(SceneManager::LoadScene("MenuScene"));
    EXPECT_TRUE(log().Has(LogLevel::Info, "Could not locate an VellGameStateManager object."));
    // The absence is an information line, not a warning: the set-up goes on by itself one frame
    // later.
    EXPECT_FALSE(world().Find("AtlasManager(Clone)"));
    Step();
    EXPECT_TRUE(world().Find("AtlasManager(Clone)"));
    EXPECT_TRUE(world().Find("FontManager(Clone)"));
}

TEST_F(MainMenuTest, StoredSoundOptionsSwitchOffOnlyTheirChannelsAtTheFirstFrameEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        Lines off;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}},
        {"music off", {{"Music", 0}}, {"Music"}},
        {"voices off, the others on", {{"VO", 0}, {"SFX", 1}, {"Music", 1}}, {"VO"}},
        {"values other than 0 and 1 change nothing", {{"SFX", 2}, {"Music", -1}}, {}},
    };
    // All cases share one world, so each starts by deleting the three keys and loading the menu
    // scene afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"VO", "SFX", "Music"}) SecurePrefs::DeleteKey(key);
        for (const auto& [key, value] : c.stored) SecurePrefs::SetInt(key, value);
        ASSERT_TRUE(SceneManager::LoadScene("MenuScene"));
        // All three channels are on right after the load, even those with a stored 0, because the
        // options are applied only when the first frame ends. It also shows that a channel
        // switched off by an earlier case is on again.
        for (const char* channel : {"VO", "SFX", "Music"}) EXPECT_TRUE(ChannelOn(channel)) << "not before the frame ends";
        Step();
        for (const char* channel : {"VO", "SFX", "Music"}) {
            // Only a stored 0 switches a channel off. With `SFX` 2 and `Music` -1 the list is
            // empty, and both must stay on.
            const bool off = std::find(c.off.begin(), c.off.end(), channel) != c.off.end();
            EXPECT_EQ(ChannelOn(channel), !off) << channel;
            // The options panel shows the same.
            const char* toggle = std::string(channel) == "VO" ? "VoicesToggle" : std::string(channel) == "SFX" ? "SoundsToggle" : "MusicToggle";
            EXPECT_EQ(Object(toggle).GetComponent<KitToggleButton>()->GetStateName(), off ? "Off" : "On") << toggle;
        }
    }
    // A stored value tampered with outside the program reads as its default: on.
    SecurePrefs::SetInt("Music", 0);
    // The raw text is replaced after `SetInt` has written its own, so the order matters. Had the 0
    // still been readable, the music would be off.
    PlayerPrefs::SetString(EncryptedPrefs::ValueKey("Music"), "iAAAAAAAAAAAAAAAAAAAAAAA");
    OpenMenu();
    EXPECT_TRUE(ChannelOn("Music"));
}

TEST_F(MainMenuTest, TheLoaderParksThePopUpAndInitialisesTheMenuAfterTheFirstFrameThenWaitsASecond) {
    // A small tree in place of the menu scene: the loader, a pop-up, a menu and the menu's panel,
    // joined by their ids. The odd start positions make each move visible.
    GameObject* root = Build(Made("MenuLoader",
                                  Json::array({{{"type", "LoaderMainMenuScene"},
                                                {"pGUIMainMenu", {{"ref", "menu"}}},
                                                {"pGUIStorePopup", {{"ref", "popup"}}}}}),
                                  Json::array({{{"name", "Popup"}, {"id", "popup"}, {"position", {5, 6, 7}}, {"components", Json::array({{{"type", "StorePopUpManager"}}})}},
                                               {{"name", "Menu"},
                                                {"components", Json::array({{{"type", "ManagerMainMenuNew"}, {"id", "menu"},
                                                                             {"MainMenuPanel", {{"ref", "panel"}}}}})}},
                                               {{"name", "Panel"}, {"id", "panel"}, {"position", {7, 7, 7}}, {"components", Json::array()}}})));
    GameObject* popup = FindIn(*root, "Popup");
    // Building the tree starts no routine yet; they begin with the first frame.
    EXPECT_EQ(world().RunningRoutineCount(), 0);
    Step();
    // Parking changes only x, from 5 to -3000; y and z keep their 6 and 7.
    EXPECT_EQ(popup->GetTransform().GetPosition(), Vector3(-3000, 6, 7));
    EXPECT_EQ(FindIn(*root, "Panel")->GetTransform().GetLocalPosition(), kShown) << "Init ran";
    // The set-up ends a second later; the leaderboards after 2 s and the achievements after 4 s.
    const std::pair<float, int> routines[] = {{0.5f, 3}, {1.0f, 2}, {2.0f, 1}, {4.0f, 0}};
    // `at` is the time already run, one frame so far.
    float at = kFrame;
    for (const auto& [seconds, left] : routines) {
        // Each round stops one frame past the time in the table, so a routine due exactly then has
        // ended. The first runs 0.5 s on top of the one frame already made, the next another 0.5
        // s, to 1 s and a frame.
        StepSeconds(seconds - at + kFrame);
        at = seconds + kFrame;
        EXPECT_EQ(world().RunningRoutineCount(), left) << "after " << seconds << " s";
    }
}

TEST_F(MainMenuTest, EachPressShowsItsSplatClicksBlocksInputAQuarterSecondAndSwitchesPanels) {
    struct Case {
        const char* button;
        const char* splat;
        const char* panel;
        Vector3 panelShown;
        const char* backSplat;
        Vector3 panelHidden;
    };
    // The hidden place differs between the two: the about panel is parked at depth -2 but shown at
    // 0.
    const Case cases[] = {
        {"OptionsButton", "OptionsSplat", "OptionsPanel", {0, 0, 0}, "OptionsPanelBackSplat", {-3000, 0, 0}},
        {"AboutButton", "AboutSplat", "AboutPanel", {0, 0, 0}, "AboutPanelBackSplat", {-3000, 0, -2}},
    };
    OpenMenu();
    EXPECT_EQ(Local("MainMenuPanel"), kShown);
    for (const char* splat : {"PlaySplat", "StatsSplat", "OptionsSplat", "AboutSplat", "OptionsPanelBackSplat", "AboutPanelBackSplat"})
        EXPECT_FALSE(Shown(Object(splat))) << splat;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The splat, the click and the input block come with the press itself; only the panels
        // wait.
        Press("MainMenuPanel", c.button);
        EXPECT_TRUE(Shown(Object(c.splat)));
        EXPECT_TRUE(ClickPlaying());
        EXPECT_TRUE(kit->IsInputBlocked());
        EXPECT_EQ(Local("MainMenuPanel"), kShown) << "not yet";
        Press("MainMenuPanel", "PlayButton"); // blocked: no second press starts
        // Together with the frames the two presses took, this ends just short of the quarter
        // second, so the main panel must still be in place. The next two frames carry it over the
        // limit.
        StepSeconds(0.25f - 3 * kFrame);
        EXPECT_EQ(Local("MainMenuPanel"), kShown);
        StepFrames(2);
        EXPECT_EQ(Local("MainMenuPanel"), kHidden);
        EXPECT_EQ(Local(c.panel), c.panelShown);
        EXPECT_FALSE(kit->IsInputBlocked());
        // The press on Play came while input was blocked. Had it only been put off, its splat
        // would show by now.
        EXPECT_FALSE(Shown(Object("PlaySplat"))) << "the blocked press did nothing";

        Press(c.panel, "BackButton");
        // Going back hides the splat of the press that opened the panel at once, while the back
        // splat stays until the switch.
        EXPECT_FALSE(Shown(Object(c.splat)));
        EXPECT_TRUE(Shown(Object(c.backSplat)));
        EXPECT_TRUE(kit->IsInputBlocked());
        StepSeconds(0.25f);
        EXPECT_FALSE(Shown(Object(c.backSplat)));
        EXPECT_EQ(Local(c.panel), c.panelHidden);
        EXPECT_EQ(Local("MainMenuPanel"), kShown);
        // An empty name means that no panel is open over the main one; the next round and the
        // check after the loop start from that.
        EXPECT_TRUE(menu->selectedPanel.empty());
        EXPECT_FALSE(kit->IsInputBlocked());
    }
    // Back with no panel open: a click, the splats hidden, the main panel left where it is.
    StepSeconds(1); // the click above has ended
    // Without this the check after the next call could pass on the sound of an earlier press.
    ASSERT_FALSE(ClickPlaying());
    menu->BackButtonPressed();
    EXPECT_TRUE(ClickPlaying());
    // With no panel to close there is no switch, so input is not blocked even for the quarter
    // second.
    EXPECT_FALSE(kit->IsInputBlocked()) << "nothing to wait for";
    EXPECT_EQ(Local("MainMenuPanel"), kShown);
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(MainMenuTest, PlayBringsInTheLoadingPanelWhoseBallHoldsTheDerbyUntilItsAnimationEnds) {
    // Analytics is on for this test only; the scope ends with it and the recorder keeps the calls.
    testkit::ScopedAnalytics analytics(true);
    OpenMenu();
    Press("MainMenuPanel", "PlayButton");
    EXPECT_TRUE(Shown(Object("PlaySplat")));
    EXPECT_EQ(analytics.recorder.calls, (std::vector<testkit::AnalyticsCall>{{"event", "m_Main_PlayBall", {}}}));
    StepSeconds(0.25f);
    EXPECT_EQ(Local("MainMenuPanel"), kHidden);
    // The panel is in place after the same quarter second as any other, and it puts up the ball as
    // it comes in.
    EXPECT_EQ(Local("LoadingPanel"), Vector3(0, 0, -2));
    GameObject* icon = world().Find("GUI_ZestleLoadingIcon(Clone)");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetTransform().GetPosition(), Vector3(0, -190, 0));
    EXPECT_FALSE(asyncLoader->AllowLoadOperations()) << "the ball holds the load";
    // The label's renderer is off because the ball takes its place.
    EXPECT_FALSE(Object("LoadingLabel").GetComponent<Renderer>()->IsEnabled());
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return world().Find("DerbyThing") != nullptr; }, 6, &frames));
    // The count starts after the `StepSeconds` above, when the ball may already have run for a
    // frame, so one frame less than the 225 is accepted.
    EXPECT_GE(frames * kFrame, 3.75f - kFrame) << "eleven quarter turns and a second of Go";
    EXPECT_EQ(scenesLoaded, (Lines{"MenuScene", "HRD_GameScene"}));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(MainMenuTest, PlayAgainFromTheStatsPanelCountsWhileAnalyticsRunsAndBackFromItResets) {
    OpenMenu();
    // The stats panel and its splats are made by hand and hung on the menu, in the state the menu
    // has when a game has just ended.
    auto* stats = Make("StatsPanel")->AddComponent<StatsScreenManager>();
    GameObject* again = Make("PlayAgainSplat");
    // The splat starts switched off, so finding it on later must be the work of the press.
    again->AddComponent<PackedSprite>()->SetEnabled(false);
    menu->StatsPanel = stats;
    menu->StatsPanelBackSplat = Make("StatsPanelBackSplat");
    menu->PlayAgainSplat = again;
    // Without a loading panel the press goes through its switch but starts no load, so the menu
    // lives on and can be pressed again.
    menu->LoadingPanel = nullptr; // no game is started here
    menu->selectedPanel = "Stats";
    menu->StatsScreenShowing = true;

    // The handlers are called directly here and below, so no button has to be found on the screen.
    menu->PlayButtonPressed(); // analytics off: nothing counted
    // 0.3 s is a little more than the quarter second a press takes, so each press has finished
    // before the next.
    StepSeconds(0.3f);
    EXPECT_EQ(ManagerMainMenuNew::consecutivePlayAgains, 0);
    EXPECT_TRUE(again->GetComponent<PackedSprite>()->IsEnabled()) << "from the stats panel: the play-again splat";
    EXPECT_FALSE(Shown(Object("PlaySplat")));

    // From here on analytics runs. The recorder is new, so its three calls are those of the loop
    // alone.
    testkit::ScopedAnalytics analytics(true);
    for (int i = 0; i < 3; ++i) {
        menu->PlayButtonPressed();
        StepSeconds(0.3f);
    }
    ASSERT_EQ(analytics.recorder.calls.size(), 3u);
    // The count goes up before the event is sent, so the third press reports 3, as text.
    EXPECT_EQ(analytics.recorder.calls.back(),
              (testkit::AnalyticsCall{"event", "m_Stats_PlayAgain", {{"Consecutive Play Agains", "3"}}}));
    // The panel's name is set again so that the next call is sure to be a return from the stats
    // panel.
    menu->selectedPanel = "Stats";
    menu->BackButtonPressed();
    // The count is back at 0 at once, while the panel itself is closed only after the wait below.
    EXPECT_EQ(ManagerMainMenuNew::consecutivePlayAgains, 0);
    EXPECT_EQ(analytics.recorder.calls.back(), (testkit::AnalyticsCall{"event", "m_Stats_Menu", {}}));
    StepSeconds(0.3f);
    EXPECT_FALSE(menu->StatsScreenShowing);
    EXPECT_TRUE(menu->selectedPanel.empty());
}

TEST_F(MainMenuTest, TheDeviceBackKeyClosesPanelsButNotDuringASwitchNorAfterPlay) {
    GameObject* keys = Make("HardwareButtons");
    auto* hardware = keys->AddComponent<Vell_AndroidHardwareButtons>();
    // The key is handled as on Android whatever machine runs the test. The object is set up before
    // the menu opens, because the menu adds its handler to it then.
    hardware->runtimePlatform = RuntimePlatform::Android;
    // One full press takes two frames, one with the key down and one with it up.
    auto backKey = [&] {
        script.KeyDown(Input::kBackKey);
        Step();
        script.KeyUp(Input::kBackKey);
        Step();
    };
    OpenMenu();
    EXPECT_EQ(hardware->hardwareBackButtonInputDelegate.HandlerCount(), 1);

    Press("MainMenuPanel", "OptionsButton");
    // Had the key been obeyed here, the options panel would not be the selected one after the
    // wait.
    backKey(); // in the middle of the switch: ignored
    StepSeconds(0.25f);
    EXPECT_EQ(menu->selectedPanel, "Options");
    EXPECT_EQ(Local("OptionsPanel"), kShown);
    EXPECT_FALSE(menu->IsSwitching());
    backKey();
    StepSeconds(0.25f);
    EXPECT_EQ(Local("OptionsPanel"), kHidden) << "the key closes the open panel";
    EXPECT_EQ(Local("MainMenuPanel"), kShown);

    // A menu that goes takes its handler with it.
    ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
    // The buttons' object outlives the menu's scene, so a handler left behind would call a menu
    // that no longer exists.
    EXPECT_EQ(hardware->hardwareBackButtonInputDelegate.HandlerCount(), 0);

    OpenMenu();
    Press("MainMenuPanel", "PlayButton");
    StepSeconds(0.25f);
    // The handler is already gone while the menu still lives and the ball is on show, so the key
    // cannot bring the main panel back during the load.
    EXPECT_EQ(hardware->hardwareBackButtonInputDelegate.HandlerCount(), 0) << "after Play the key no longer reaches the menu";
    backKey();
    // The key press above started no switch, and the main panel is still parked.
    EXPECT_FALSE(menu->IsSwitching());
    EXPECT_EQ(Local("MainMenuPanel"), kHidden);
}

TEST_F(MainMenuTest, AStartPanelOtherThanTheTwoLeavesEveryPanelHiddenAndTheVersionShowsInCapitals) {
    // `remove` on a link takes away the link, not what it points to. It has to go before the file
    // is written, or the write would pass through it into the project's own resources.
    std::filesystem::remove(standIn / "resources"); // the link to the project's resources
    std::filesystem::create_directories(standIn / "resources");
    // Small letters and a line break at the end, while the label below must read `2.1 BETA` with
    // neither.
    test::WriteFile(standIn / "resources" / "AppVersion.txt", "2.1 beta\n");
    scenes.SetContentRoot(standIn.Path()); // forgets what was read from the project's
    Vellora::VellVersionNumber::UpdateVersionNumber();
    // Set before `Init`, which chooses the first panel by this name. The fixture puts the static
    // back when the test ends.
    ManagerMainMenuNew::StartPanel = "Parks";
    GameObject* root = Build(Made("Menu",
                                  Json::array({{{"type", "ManagerMainMenuNew"},
                                                {"MainMenuPanel", {{"ref", "panel"}}},
                                                {"VersionLabel", {{"ref", "label"}}}}}),
                                  Json::array({{{"name", "Panel"}, {"id", "panel"}, {"components", Json::array()}},
                                               {{"name", "Label"}, {"id", "label"}, {"components", Json::array({{{"type", "SpriteText"}}})}}})));
    // There is no loader in this tree, so the menu has to be initialised by hand.
    root->GetComponent<ManagerMainMenuNew>()->Init();
    // The panel was built at the origin, so `Init` hid it: a name it does not know still hides the
    // panels but brings none in.
    EXPECT_EQ(FindIn(*root, "Panel")->GetTransform().GetLocalPosition(), kHidden);
    EXPECT_TRUE(log().Has(LogLevel::Info, "StartPanel not set to a recognized value."));
    EXPECT_EQ(FindIn(*root, "Label")->GetComponent<SpriteText>()->GetText(), "2.1 BETA");
    // The version text is kept in a static and would reach later tests, so it is read again from
    // the project's content. The root has to be switched first, or the update would read the test
    // file once more.
    scenes.SetContentRoot(Application::ContentPath());
    Vellora::VellVersionNumber::UpdateVersionNumber();
}

} // namespace
