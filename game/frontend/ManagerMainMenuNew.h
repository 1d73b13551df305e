#pragma once
/// The sprite-kit main menu. Its main panel opens the about, options and stats panels, and Play
/// brings up the loading panel, which loads the derby. Every press shows a highlight (a splat)
/// behind the button, plays a click, waits a quarter of a second with the kit's input blocked and
/// then switches panels; Back closes the open panel the same way behind that panel's back splat.
/// Panels are shown and hidden by moving them. The menu scene's loader calls `Init`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/SpriteText.h"

namespace Vellora {
class Vell_AndroidHardwareButtons;
}

namespace game {

class LoadingScreenManager;
class ManagerAbout;
class ManagerOptions;
class StatsScreenManager;

class ManagerMainMenuNew : public engine::Behaviour {
    FD_MESSAGES(ManagerMainMenuNew)
public:
    static constexpr float kSwitchWait = 0.25f;

    /// The panel `Init` opens: "MainMenu" or "Stats".
    static inline std::string StartPanel = "MainMenu";
    /// Play-again presses since the stats panel was last left by Back.
    static inline int consecutivePlayAgains = 0;

    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<StatsScreenManager> StatsPanel;
    engine::Ref<engine::GameObject> StatsSplat;
    engine::Ref<LoadingScreenManager> LoadingPanel;
    engine::Ref<ManagerOptions> OptionsPanel;
    engine::Ref<ManagerAbout> AboutPanel;
    engine::Ref<engine::GameObject> AboutSplat;
    engine::Ref<engine::GameObject> PlaySplat;
    engine::Ref<engine::GameObject> OptionsSplat;
    engine::Ref<engine::GameObject> AboutPanelBackSplat;
    engine::Ref<engine::GameObject> StatsPanelBackSplat;
    engine::Ref<engine::GameObject> OptionsPanelBackSplat;
    engine::Ref<engine::GameObject> PlayAgainSplat;
    engine::Ref<engine::SpriteText> VersionLabel;
    engine::Ref<engine::GameObject> AndroidQuitPrompt; // held for the scene; nothing uses it
    engine::Ref<engine::KitManager> uiManager;
    std::string selectedPanel;
    engine::Vector3 HidePos{-3000, 0, 0};
    engine::Vector3 ShowPos{0, 0, 0};
    bool StatsScreenShowing = false;

    void Init();
    /// Hides the main panel and every splat.
    void Hide();

    void PlayButtonPressed();
    void StatsButtonPressed();
    void AboutButtonPressed();
    void OptionsButtonPressed();
    void BackButtonPressed();
    /// The device's back key; ignored while a switch runs.
    void BackButtonPressed(engine::KeyCode keyCode);
    void QuitPromptConfirmPressed() {}
    void QuitPromptCancelPressed() {}

    /// Performs a press of "About", "Options", "Stats", "Play" or "Back".
    engine::Routine ButtonPressedRoutine(std::string button);
    /// A press is being performed (its routine runs).
    bool IsSwitching() const { return m_switching > 0; }

    void OnDestroy() override;

private:
    void Press(const char* button);
    void MoveMainPanel(const engine::Vector3& position);
    void ShowStatsPanel();
    void HideStatsPanel();
    /// The stats panel's store or confirmation pop-up is up: Play and Back wait for it.
    static bool StatsPopUpShowing();
    void EndSwitch();

    int m_switching = 0;
    engine::Ref<Vellora::Vell_AndroidHardwareButtons> m_hardware;
    engine::EventToken m_backKeyToken = 0;
};

} // namespace game
