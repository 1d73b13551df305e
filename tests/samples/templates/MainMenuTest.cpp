// The template main menu ("MainMenuScene" of content/): the stored ads flag and volume brought
// to the toggle and the slider at start, Back only while the options are open, and the play
// latch (a dropped press leaves it clear; a resume clears it).
#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"
#include "framework/core/VellSaveSystem.h"
#include "framework/ui/VellSliderSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"
#include "engine/scene/Instantiate.h"
#include "game/frontend/Vell_ScreenFader.h"
#include "samples/templates/ManagerMainMenu.h"

using namespace samplestest;
using samples::ManagerMainMenu;
using Vellora::VellSaveSystem;

namespace {

// The tests call the menu's button handlers directly and read the outcome from its fields, the
// save system, the screen fader and the logged problem lines. OpenMenu is the usual way in: it
// loads the scene, lets the opening fade end and counts later toggle changes in flips. The table
// of stored settings loads the scene by itself, because it has to listen before the menu's first
// step. Files saved and problem lines logged stay for the rest of a test, so the order of steps
// inside each test matters.
class TemplateMainMenuTest : public SampleSceneFixture {
protected:
    // The subscription comes after the opening, so a change made while the menu brings in a stored
    // flag is not counted in flips.
    ManagerMainMenu& OpenMenu() {
        Open("MainMenuScene");
        StepUntil([] { return !game::Vell_ScreenFader::instance()->fading; }, 2);
        ManagerMainMenu& m = Only<ManagerMainMenu>();
        m.AdsToggle->ToggleButtonStateChange.Subscribe(
            [this](Vellora::VellToggleSpriteButton&, const Vellora::ToggleButtonStateChangeArgs&) { ++flips; });
        return m;
    }
    int flips = 0;
};

TEST_F(TemplateMainMenuTest, TheStoredSettingsReachTheToggleAndTheSliderOnce) {
    struct Row {
        const char* what;
        // `stored` and `volume` are written only when `storeIt` is set; in the first row they are
        // placeholders.
        bool stored, storeIt;
        float volume;
        bool toggledAfter, adsAfter;
    };
    // The scene's toggle starts off; a stored true switches it on once, as a press would.
    const Row rows[] = {
        {"never stored", false, false, 0, false, false},
        {"stored off", false, true, 0.25f, false, false},
        {"stored on", true, true, 0.8f, true, true},
    };
    // The row with nothing stored has to run first: the later rows write save files that stay in
    // place for the rows after them.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The flag is static and outlives a scene, so each row starts it at false; otherwise a
        // leftover true could pass for the stored one.
        game::ManagerSettings::SetAdsEnabled(false);
        if (r.storeIt) {
            VellSaveSystem::SaveData(r.stored, ManagerMainMenu::kAdsEnabledKey);
            VellSaveSystem::SaveData(r.volume, ManagerMainMenu::kVolumeLevelKey);
        }
        // The load is spelled out instead of using OpenMenu, so that the listener below is in
        // place before the menu starts.
        game::StartOutsideTheBootScene(world(), "MainMenuScene");
        ASSERT_TRUE(SceneManager::LoadScene("MainMenuScene"));
        ManagerMainMenu& m = Only<ManagerMainMenu>();
        int changes = 0;
        m.AdsToggle->ToggleButtonStateChange.Subscribe(
            [&](Vellora::VellToggleSpriteButton&, const Vellora::ToggleButtonStateChangeArgs&) { ++changes; });
        Step(); // the menu starts
        EXPECT_EQ(m.AdsToggle->IsToggled(), r.toggledAfter);
        // Counting changes catches a toggle that ends up right by flipping more than once. With
        // true stored it goes from off to on, one change; with false or nothing stored it stays
        // off, none.
        EXPECT_EQ(changes, r.toggledAfter ? 1 : 0);
        EXPECT_EQ(game::ManagerSettings::AdsEnabled(), r.adsAfter);
        EXPECT_FLOAT_EQ(m.VolumeSlider->SliderValue(), r.volume);
    }
    // This covers the first row too: settings that were never saved are read without logging a
    // problem.
    EXPECT_EQ(ProblemLines(), Lines{});
}

// The files exist here but hold text, so each read logs one line and falls back to its default,
// false or 0. The expected lines also fix the order: the flag is read before the volume.
TEST_F(TemplateMainMenuTest, StoredSettingsOfAnotherTypeReadAsNeverStored) {
    VellSaveSystem::SaveData(std::string("yes"), ManagerMainMenu::kAdsEnabledKey);
    VellSaveSystem::SaveData(std::string("loud"), ManagerMainMenu::kVolumeLevelKey);
    ManagerMainMenu& m = OpenMenu();
    EXPECT_FALSE(m.AdsToggle->IsToggled());
    EXPECT_FALSE(game::ManagerSettings::AdsEnabled());
    EXPECT_FLOAT_EQ(m.VolumeSlider->SliderValue(), 0);
    EXPECT_EQ(ProblemLines(), (Lines{"BinarySerializer: expected bool but found text",
                                     "BinarySerializer: expected float but found text"}));
}

TEST_F(TemplateMainMenuTest, BackSavesOnlyWhileTheOptionsAreOpen) {
    ManagerMainMenu& m = OpenMenu();
    // The options have not been opened yet, so this press must write neither file.
    m.Button_Back();
    EXPECT_FALSE(VellSaveSystem::HasSavedFile(ManagerMainMenu::kAdsEnabledKey));
    EXPECT_FALSE(VellSaveSystem::HasSavedFile(ManagerMainMenu::kVolumeLevelKey));

    m.Button_Options();
    EXPECT_TRUE(m.optionsOpen);
    // With nothing stored the toggle starts off, so one activation turns it on, and true is what
    // Back has to save.
    m.AdsToggle->TriggerActivated(nullptr);
    m.VolumeSlider->SetSliderValue(0.4f);
    m.Button_Back();
    EXPECT_FALSE(m.optionsOpen);
    EXPECT_TRUE(VellSaveSystem::LoadData<bool>(ManagerMainMenu::kAdsEnabledKey));
    EXPECT_FLOAT_EQ(VellSaveSystem::LoadData<float>(ManagerMainMenu::kVolumeLevelKey), 0.4f);
    // Still one change: saving and closing the options must not flip the toggle again.
    EXPECT_EQ(flips, 1);

    // A panel is shown or hidden by moving it between two fixed local positions, so both panels
    // are checked each way.
    m.Button_FeedbackScreen();
    EXPECT_EQ(m.FeedbackScreen->GetTransform().GetLocalPosition(), ManagerMainMenu::kShownPosition);
    EXPECT_EQ(m.MainMenuButtons->GetTransform().GetLocalPosition(), ManagerMainMenu::kHiddenPosition);
    m.Button_FeedbackScreen_Back();
    EXPECT_EQ(m.FeedbackScreen->GetTransform().GetLocalPosition(), ManagerMainMenu::kHiddenPosition);
    EXPECT_EQ(m.MainMenuButtons->GetTransform().GetLocalPosition(), ManagerMainMenu::kShownPosition);
}

TEST_F(TemplateMainMenuTest, PlayLatchesOnlyWhenTheFaderTakesItAndAResumeClearsIt) {
    ManagerMainMenu& m = OpenMenu();
    game::Vell_ScreenFader* fader = game::Vell_ScreenFader::instance();
    // The fader has to be gone before the press, immediately and not at the end of a frame, so
    // that Play finds none.
    world().DestroyImmediate(&fader->GetGameObject());
    m.Button_Play();
    // The latch must stay clear, since it is a resume that clears it and none follows a dropped
    // press.
    EXPECT_FALSE(m.buttonPressed);
    EXPECT_EQ(ProblemLines(), Lines{"WARNING: (MainMenu) cannot go to HRD_GameScene: there is no screen fader; the press is "
                                    "dropped"});

    Instantiate(scenes().LoadTemplate("templates/Vell_ScreenFader"), {0, 0, 0}, {1, 0, 0, 0});
    // The new fader gets time to finish its own fade, so that Play meets one that is idle.
    StepUntil([] { return !game::Vell_ScreenFader::instance()->fading; }, 2);
    m.Button_Play();
    EXPECT_TRUE(m.buttonPressed);
    EXPECT_EQ(game::Vell_ScreenFader::instance()->currentLevelName, "HRD_GameScene");
    // Going into pause leaves the latch set. Coming back clears it at once, with no step in
    // between, unlike the results screen, which waits about a second.
    world().SendApplicationPause(true);
    EXPECT_TRUE(m.buttonPressed);
    world().SendApplicationPause(false);
    EXPECT_FALSE(m.buttonPressed) << "cleared on resume only";
}

} // namespace
