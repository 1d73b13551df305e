// "MainMenuScene" started as `--scene` starts it, walked with the mouse: it makes its persistent
// managers itself, the options panel keeps the ads toggle and the volume for the next visit, and
// PLAY goes through the screen fader, behind its loading bar, into the derby (a stand-in scene
// until the derby's own lands).
#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/VellSaveSystem.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "framework/ui/VellSliderSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"
#include "game/frontend/Vell_ScreenFader.h"
#include "samples/templates/ManagerMainMenu.h"

using namespace samplestest;
using samples::ManagerMainMenu;
using Vellora::VellSaveSystem;

namespace {

class TemplateWalkTest : public SampleSceneFixture {
protected:
    TemplateWalkTest() : SampleSceneFixture(true) {}

    GameObject& In(const std::string& panel, const std::string& name) {
        Transform& t = Object(panel).GetTransform();
        for (int i = 0; i < t.GetChildCount(); ++i)
            if (t.GetChild(i)->GetGameObject().GetName() == name) return t.GetChild(i)->GetGameObject();
        ADD_FAILURE() << panel << "/" << name;
        return Object(panel);
    }
    static bool Shown(GameObject& panel) { return panel.GetTransform().GetLocalPosition() == ManagerMainMenu::kShownPosition; }
    /// A drag from the slider's middle to the point `fraction` of the way along its bar.
    void DragSlider(GameObject& slider, float fraction) {
        Camera* camera = DrawingCamera(slider);
        ASSERT_TRUE(camera);
        const Vector3 middle = slider.GetTransform().GetPosition();
        const Vector3 from = camera->WorldToScreenPoint(middle);
        const Vector3 to = camera->WorldToScreenPoint(middle + Vector3((fraction - 0.5f) * 200, 0, 0));
        script->MouseMove({from.x, from.y});
        script->MouseDown(0);
        Step();
        script->MouseMove({to.x, to.y});
        StepFrames(2);
        script->MouseUp(0);
        Step();
    }
};

TEST_F(TemplateWalkTest, OptionsAreKeptAndPlayGoesToTheDerbyBehindTheFadersBar) {
    Open("MainMenuScene");
    ASSERT_TRUE(StepUntil([] { return !game::Vell_ScreenFader::instance()->fading; }, 2)) << "the fade at start ends";
    EXPECT_EQ(ProblemLines(), Lines{});
    Only<Vellora::VellGameStateManager>();
    Only<Vellora::VellAsyncManager>();

    Click(In("MainMenuButtons", "OptionsButton"));
    EXPECT_TRUE(Shown(Object("OptionsScreen")));
    EXPECT_FALSE(Shown(Object("MainMenuButtons")));
    Click(In("OptionsScreen", "AdsToggle"));
    EXPECT_TRUE(game::ManagerSettings::AdsEnabled());
    DragSlider(In("OptionsScreen", "VolumeSlider"), 0.75f);
    const float volume = In("OptionsScreen", "VolumeSlider").GetComponent<Vellora::VellSliderSpriteView>()->SliderValue();
    EXPECT_NEAR(volume, 0.75f, 0.05f);
    EXPECT_FALSE(VellSaveSystem::HasSavedFile(ManagerMainMenu::kAdsEnabledKey)) << "nothing is kept before Back";
    Click(In("OptionsScreen", "BackButton"));
    EXPECT_TRUE(Shown(Object("MainMenuButtons")));
    EXPECT_FALSE(Shown(Object("OptionsScreen")));
    EXPECT_TRUE(VellSaveSystem::LoadData<bool>(ManagerMainMenu::kAdsEnabledKey));
    EXPECT_FLOAT_EQ(VellSaveSystem::LoadData<float>(ManagerMainMenu::kVolumeLevelKey), volume);

    Click(In("MainMenuButtons", "PlayButton"));
    game::Vell_ScreenFader* fader = game::Vell_ScreenFader::instance();
    EXPECT_EQ(fader->currentLevelName, "HRD_GameScene");
    EXPECT_TRUE(fader->fading);
    ASSERT_TRUE(StepUntil([&] { return world().FindObjectOfType<Vellora::VellDynamicLoadingBar>() != nullptr; }, 3))
        << "the fader's loading bar comes up once the screen is covered";
    ASSERT_TRUE(StepUntil([&] { return world().Find("DerbyThing") != nullptr; }, 10));
    EXPECT_EQ(scenesLoaded, (Lines{"MainMenuScene", "HRD_GameScene"}));
    EXPECT_EQ(ProblemLines(), Lines{});

    // Back on the menu: the stored options come back, and no manager is made twice.
    Open("MainMenuScene");
    StepFrames(2);
    EXPECT_TRUE(In("OptionsScreen", "AdsToggle").GetComponent<Vellora::VellToggleSpriteButton>()->IsToggled());
    EXPECT_FLOAT_EQ(In("OptionsScreen", "VolumeSlider").GetComponent<Vellora::VellSliderSpriteView>()->SliderValue(), volume);
    Only<Vellora::VellGameStateManager>();
    Only<Vellora::VellAsyncManager>();
    Only<game::Vell_ScreenFader>();
    EXPECT_EQ(ProblemLines(), Lines{});
}

} // namespace
