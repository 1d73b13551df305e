/*
 * Moves three panels in and out of view by position and carries two stored settings between
 * VellSaveSystem and their widgets. Start loads the settings into the toggle and the slider, the
 * toggle's event passes changes to ManagerSettings at once, and Button_Back is where this class
 * saves them. The optionsOpen flag pairs Button_Options with Button_Back, while buttonPressed
 * guards only the scene change.
 */
#include "samples/templates/ManagerMainMenu.h"

#include "engine/core/Transform.h"
#include "framework/core/VellSaveSystem.h"
#include "game/frontend/ManagerSettings.h"
#include "samples/templates/ManagerResults.h"
#include "samples/templates/SceneExit.h"

namespace samples {

using Vellora::ToggleButtonState;
using Vellora::VellSaveSystem;

const engine::MessageTable& ManagerMainMenu::Messages() {
    using M = ManagerMainMenu;
    static const auto table = engine::MessageTable::For<M>()
                                  .On("Button_Play", &M::Button_Play)
                                  .On("Button_Options", &M::Button_Options)
                                  .On("Button_Back", &M::Button_Back)
                                  .On("Button_FeedbackScreen", &M::Button_FeedbackScreen)
                                  .On("Button_FeedbackScreen_Back", &M::Button_FeedbackScreen_Back)
                                  .On("Button_ClearKeychain", &M::Button_ClearKeychain)
                                  .On("Button_Achievements", &M::Button_Achievements)
                                  .On("Button_Leaderboards", &M::Button_Leaderboards)
                                  .On("Button_TriggerKVAG", &M::Button_TriggerKVAG)
                                  .On("Button_ResetKVAG", &M::Button_ResetKVAG)
                                  .Build();
    return table;
}

void ManagerMainMenu::Start() {
    inEditor = ManagerResults::RunsInMacDesktop();
    if (Vellora::VellToggleSpriteButton* toggle = AdsToggle.Get()) {
        const bool stored = VellSaveSystem::LoadData<bool>(kAdsEnabledKey);
        // Subscribing comes before the flip below; otherwise the restored state would show on the
        // toggle without reaching the ads flag. When the toggle already matches the stored value,
        // no flip is triggered here.
        m_toggleToken = toggle->ToggleButtonStateChange.Subscribe(
            [this](Vellora::VellToggleSpriteButton& sender, const Vellora::ToggleButtonStateChangeArgs& e) {
                Button_AdsToggle(sender, e);
            });
        // As if pressed: the flip reaches Button_AdsToggle, which sets the settings' flag.
        if (toggle->IsToggled() != stored) toggle->TriggerActivated(nullptr);
    }
    if (Vellora::VellSliderSpriteView* slider = VolumeSlider.Get())
        slider->SetSliderValue(VellSaveSystem::LoadData<float>(kVolumeLevelKey));
}

void ManagerMainMenu::OnDestroy() {
    // The handler captures this, so it has to be removed before the menu is gone, in case the
    // toggle outlives it.
    if (Vellora::VellToggleSpriteButton* toggle = AdsToggle.Get()) toggle->ToggleButtonStateChange.Unsubscribe(m_toggleToken);
}

void ManagerMainMenu::OnApplicationPause(bool paused) {
    if (!paused) buttonPressed = false;
}

void ManagerMainMenu::Place(engine::GameObject* panel, const engine::Vector3& where) {
    // A missing panel is passed over, so callers may hand in a null reference's pointer.
    if (panel) panel->GetTransform().SetLocalPosition(where);
}

void ManagerMainMenu::Button_Play() {
    if (buttonPressed) return;
    game::Vell_ScreenFader* fader = FaderForSceneChange(*this, kPlayScene);
    // The latch waits for a usable fader, so a dropped press can be repeated.
    if (!fader) return;
    buttonPressed = true;
    StartSceneChange(*this, *fader, kPlayScene);
}

void ManagerMainMenu::Button_Options() {
    // Without an options panel the main buttons stay in place, rather than being hidden with
    // nothing to replace them.
    if (optionsOpen || !OptionsScreen) return;
    Place(OptionsScreen.Get(), kShownPosition);
    Place(MainMenuButtons.Get(), kHiddenPosition);
    optionsOpen = true;
}

void ManagerMainMenu::Button_Back() {
    // Both panels are required before anything is saved or moved, so a refused press leaves
    // settings and flag untouched.
    if (!optionsOpen || !OptionsScreen || !MainMenuButtons) return;
    if (Vellora::VellToggleSpriteButton* toggle = AdsToggle.Get()) VellSaveSystem::SaveData(toggle->IsToggled(), kAdsEnabledKey);
    if (Vellora::VellSliderSpriteView* slider = VolumeSlider.Get())
        VellSaveSystem::SaveData(slider->SliderValue(), kVolumeLevelKey);
    Place(MainMenuButtons.Get(), kShownPosition);
    Place(OptionsScreen.Get(), kHiddenPosition);
    optionsOpen = false;
}

// No open flag is kept: a repeated press only sets the same two positions again.
void ManagerMainMenu::Button_FeedbackScreen() {
    Place(FeedbackScreen.Get(), kShownPosition);
    Place(MainMenuButtons.Get(), kHiddenPosition);
}

void ManagerMainMenu::Button_FeedbackScreen_Back() {
    Place(FeedbackScreen.Get(), kHiddenPosition);
    Place(MainMenuButtons.Get(), kShownPosition);
}

void ManagerMainMenu::Button_AdsToggle(Vellora::VellToggleSpriteButton&, const Vellora::ToggleButtonStateChangeArgs& e) {
    // A state other than these two leaves the flag as it was.
    if (e.NewState == ToggleButtonState::InActive) game::ManagerSettings::SetAdsEnabled(false);
    else if (e.NewState == ToggleButtonState::Active) game::ManagerSettings::SetAdsEnabled(true);
}

} // namespace samples
