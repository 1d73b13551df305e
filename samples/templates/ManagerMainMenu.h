#pragma once
/// The template main menu: a panel of main-menu buttons, an options panel (an ads toggle and a
/// volume slider kept through VellSaveSystem as "AdsEnabled" and "VolumeLevel"), a feedback panel
/// and a play button that goes to "HRD_GameScene" through the screen fader. A panel shows at local
/// (0, 0, 0) and hides at local (2000, 0, 0). Play acts once; its latch is cleared when the
/// application comes back from a pause.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/VellSliderSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"

namespace samples {

class ManagerMainMenu : public engine::Behaviour {
    FD_MESSAGES(ManagerMainMenu)
public:
    static constexpr const char* kAdsEnabledKey = "AdsEnabled";
    static constexpr const char* kVolumeLevelKey = "VolumeLevel";
    static constexpr const char* kPlayScene = "HRD_GameScene";
    static inline const engine::Vector3 kShownPosition{0, 0, 0};
    static inline const engine::Vector3 kHiddenPosition{2000, 0, 0};

    engine::Ref<engine::GameObject> OptionsScreen;
    engine::Ref<engine::GameObject> MainMenuButtons;
    engine::Ref<engine::GameObject> FeedbackScreen;
    engine::Ref<Vellora::VellToggleSpriteButton> AdsToggle;
    engine::Ref<Vellora::VellSliderSpriteView> VolumeSlider;
    bool optionsOpen = false;
    bool buttonPressed = false;
    bool inEditor = false; // nothing reads it

    void Button_Play();
    void Button_Options();
    /// Saves the toggle and the slider, then back to the main-menu buttons; only while the
    /// options panel is open.
    void Button_Back();
    void Button_FeedbackScreen();
    void Button_FeedbackScreen_Back();
    /// The toggle's change: on sets ManagerSettings' ads flag, off clears it.
    void Button_AdsToggle(Vellora::VellToggleSpriteButton& sender, const Vellora::ToggleButtonStateChangeArgs& e);
    void Button_ClearKeychain() {}
    void Button_Achievements() {}
    void Button_Leaderboards() {}
    void Button_TriggerKVAG() {}
    void Button_ResetKVAG() {}

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Place(engine::GameObject* panel, const engine::Vector3& where);
    engine::EventToken m_toggleToken = 0;
};

} // namespace samples
