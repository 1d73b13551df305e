/*
 * Switches between the main menu's panels and starts the game. A button message goes to `Press`,
 * which blocks the kit's input and starts `ButtonPressedRoutine`; that shows a splat, waits, moves
 * the panels and ends in `EndSwitch`, which lifts the block. `selectedPanel` tells Back which
 * panel to close, and `StatsScreenShowing` tells Play which splat to show. The device's Back key
 * comes in through a delegate that `Init` registers, so `Init` has to run before that key works
 * here.
 */
#include "game/frontend/ManagerMainMenuNew.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/VellVersionNumber.h"
#include "framework/core/Vell_AndroidHardwareButtons.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/frontend/FrontendShared.h"
#include "game/frontend/LoadingScreenManager.h"
#include "game/frontend/ManagerAbout.h"
#include "game/frontend/ManagerOptions.h"
#include "game/frontend/StatsScreenManager.h"

namespace game {

using Vellora::VellAnalyticsManager;
using Vellora::Vell_AndroidHardwareButtons;

namespace {
void Click() { Vellora::Vell_SoundManager::PlayAudioClip("SFX MenuClick"); }
} // namespace

const engine::MessageTable& ManagerMainMenuNew::Messages() {
    using M = ManagerMainMenuNew;
    // The cast picks the overload of `BackButtonPressed` without a parameter; the bare name would
    // be ambiguous, as the key handler shares it.
    static const auto table = engine::MessageTable::For<M>()
                                  .On("PlayButtonPressed", &M::PlayButtonPressed)
                                  .On("StatsButtonPressed", &M::StatsButtonPressed)
                                  .On("AboutButtonPressed", &M::AboutButtonPressed)
                                  .On("OptionsButtonPressed", &M::OptionsButtonPressed)
                                  .On("BackButtonPressed", static_cast<void (M::*)()>(&M::BackButtonPressed))
                                  .On("QuitPromptConfirmPressed", &M::QuitPromptConfirmPressed)
                                  .On("QuitPromptCancelPressed", &M::QuitPromptCancelPressed)
                                  .Routine("ButtonPressedRoutine", &M::ButtonPressedRoutine)
                                  .Build();
    return table;
}

// Parks the panels first and then brings in the one `StartPanel` names, so their positions in the
// scene don't matter. An unknown name is logged and leaves them parked.
void ManagerMainMenuNew::Init() {
    if (Vell_AndroidHardwareButtons* hardware = Vell_AndroidHardwareButtons::s_Instance.Get()) {
        // The callback holds a checked reference instead of `this`, so a key press after the menu
        // is gone does nothing.
        engine::Ref<ManagerMainMenuNew> self(this);
        m_hardware = hardware;
        m_backKeyToken = hardware->AddHardwareBackButtonInputDelegate([self](engine::KeyCode key) {
            if (ManagerMainMenuNew* menu = self.Get()) menu->BackButtonPressed(key);
        });
    }
    if (OptionsPanel) OptionsPanel->CheckButtonStates();
    if (MainMenuPanel) Hide();
    if (AboutPanel) AboutPanel->Hide();
    if (OptionsPanel) OptionsPanel->Hide();
    if (LoadingPanel) LoadingPanel->Hide();
    HideStatsPanel();
    if (StartPanel == "MainMenu") {
        MoveMainPanel(ShowPos);
    } else if (StartPanel == "Stats") {
        // Set here because no button press led to this panel; without it Back would not know to
        // close the stats and Play would not count as a replay.
        selectedPanel = "Stats";
        if (StatsPanel) {
            StatsScreenShowing = true;
            ShowStatsPanel();
        }
    } else {
        engine::Log("StartPanel not set to a recognized value.", this);
    }
    if (engine::SpriteText* label = VersionLabel.Get()) {
        std::string version = Vellora::VellVersionNumber::Version();
        // The lambda takes an unsigned char because `std::toupper` is undefined for negative
        // values other than EOF.
        std::transform(version.begin(), version.end(), version.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        label->SetText(version);
    }
}

// Also clears the splats, including those on the other panels' back buttons, so none is left over
// from an earlier press.
void ManagerMainMenuNew::Hide() {
    MoveMainPanel(HidePos);
    for (engine::GameObject* splat : {AboutSplat.Get(), PlaySplat.Get(), PlayAgainSplat.Get(), OptionsSplat.Get(),
                                      StatsSplat.Get(), AboutPanelBackSplat.Get(), StatsPanelBackSplat.Get(),
                                      OptionsPanelBackSplat.Get()})
        ShowSplat(splat, false);
}

void ManagerMainMenuNew::MoveMainPanel(const engine::Vector3& position) {
    if (engine::GameObject* panel = MainMenuPanel.Get()) panel->GetTransform().SetLocalPosition(position);
}

void ManagerMainMenuNew::ShowStatsPanel() {
    if (StatsScreenManager* panel = StatsPanel.Get()) panel->Show();
}

void ManagerMainMenuNew::HideStatsPanel() {
    if (StatsScreenManager* panel = StatsPanel.Get()) panel->Hide();
}

bool ManagerMainMenuNew::StatsPopUpShowing() {
    return StatsScreenManager::StorePopupShowing() || StatsScreenManager::ConfirmationPopupShowing();
}

// Input is blocked before the routine starts, so no second kit button can begin a switch during
// the wait. The block is lifted only by `EndSwitch` at the routine's end.
void ManagerMainMenuNew::Press(const char* button) {
    if (engine::KitManager* kit = uiManager.Get()) kit->SetInputBlocked(true);
    StartCoroutine(ButtonPressedRoutine(button));
}

void ManagerMainMenuNew::AboutButtonPressed() {
    Press("About");
    if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("m_Main_About");
}

void ManagerMainMenuNew::OptionsButtonPressed() {
    Press("Options");
    if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("m_Main_Options");
}

void ManagerMainMenuNew::StatsButtonPressed() {
    Press("Stats");
    if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("m_Main_Stats");
}

void ManagerMainMenuNew::PlayButtonPressed() {
    Press("Play");
    // Sent on the press, also when the routine then refuses to start the game.
    if (!VellAnalyticsManager::IsInit()) return;
    // The Play branch leaves `selectedPanel` alone, so this still sees the panel the press came
    // from. The count rises before it is sent: after a reset the first replay reports 1 and the
    // next 2.
    if (selectedPanel == "Stats") {
        ++consecutivePlayAgains;
        VellAnalyticsManager::LogEventWithParameters("m_Stats_PlayAgain",
                                                     {{"Consecutive Play Agains", std::to_string(consecutivePlayAgains)}});
    } else {
        VellAnalyticsManager::LogEvent("m_Main_PlayBall");
    }
}

void ManagerMainMenuNew::BackButtonPressed() { Press("Back"); }

void ManagerMainMenuNew::BackButtonPressed(engine::KeyCode) {
    // The kit's block keeps its own buttons out of a switch, but not the device's key: a Back
    // in between would leave open a panel that `selectedPanel` no longer names.
    if (IsSwitching()) return;
    BackButtonPressed();
}

// Undoes both the count taken by the routine and the block taken by `Press`. The routine's
// branches all run down to this call, so a press refused because of a pop-up frees the input as
// well.
void ManagerMainMenuNew::EndSwitch() {
    --m_switching;
    if (engine::KitManager* kit = uiManager.Get()) kit->SetInputBlocked(false);
}

// The name is taken by value so that it lives in the coroutine's own frame; a reference to the
// temporary made in `Press` would dangle after the first wait.
engine::Routine ManagerMainMenuNew::ButtonPressedRoutine(std::string button) {
    ++m_switching;
    const engine::WaitForSeconds wait(kSwitchWait);
    if (button == "About" || button == "Options" || button == "Stats") {
        selectedPanel = button;
        Click();
        engine::GameObject* splat = button == "About"     ? AboutSplat.Get()
                                    : button == "Options" ? OptionsSplat.Get()
                                                          : StatsSplat.Get();
        // This splat stays on after the panel opens and is cleared by the next Back.
        ShowSplat(splat, true);
        co_await wait;
        MoveMainPanel(HidePos);
        if (button == "About") {
            if (AboutPanel) AboutPanel->Show();
        } else if (button == "Options") {
            if (OptionsPanel) OptionsPanel->Show();
        } else {
            StatsScreenShowing = true;
            ShowStatsPanel();
        }
    } else if (button == "Play") {
        // A store or confirmation pop-up lies over the stats, so Play, and likewise Back below,
        // does nothing while one is showing.
        if (!StatsPopUpShowing()) {
            Click();
            ShowSplat(StatsScreenShowing ? PlayAgainSplat.Get() : PlaySplat.Get(), true);
            co_await wait;
            if (Vell_AndroidHardwareButtons* hardware = Vell_AndroidHardwareButtons::s_Instance.Get())
                hardware->SetHardwareBackButtonInputDelegate(nullptr);
            // Clearing the token along with the delegate leaves `OnDestroy` nothing to remove.
            m_backKeyToken = 0;
            // Play can be pressed from the main menu or from the stats, so both are moved away
            // before the loading panel comes in.
            MoveMainPanel(HidePos);
            HideStatsPanel();
            if (LoadingScreenManager* loading = LoadingPanel.Get()) loading->Show();
        }
    } else if (button == "Back") {
        if (!StatsPopUpShowing()) {
            for (engine::GameObject* splat : {AboutSplat.Get(), PlaySplat.Get(), StatsSplat.Get(), OptionsSplat.Get()})
                ShowSplat(splat, false);
            Click();
            // `selectedPanel` names one panel at a time, so one press closes at most one of the
            // three. With none open, Back still clicks and puts the main panel at `ShowPos` again.
            if (selectedPanel == "About" && AboutPanel && AboutPanelBackSplat) {
                ShowSplat(AboutPanelBackSplat.Get(), true);
                co_await wait;
                ShowSplat(AboutPanelBackSplat.Get(), false);
                // Tested again because the panel may have been destroyed during the wait.
                if (AboutPanel) AboutPanel->Hide();
            }
            if (selectedPanel == "Stats" && StatsPanel && StatsPanelBackSplat) {
                if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("m_Stats_Menu");
                // Going back to the menu ends the run of replays, so the next one counts from 1.
                consecutivePlayAgains = 0;
                ShowSplat(StatsPanelBackSplat.Get(), true);
                co_await wait;
                ShowSplat(StatsPanelBackSplat.Get(), false);
                StatsScreenShowing = false;
                HideStatsPanel();
            }
            if (selectedPanel == "Options" && OptionsPanel && OptionsPanelBackSplat) {
                ShowSplat(OptionsPanelBackSplat.Get(), true);
                co_await wait;
                ShowSplat(OptionsPanelBackSplat.Get(), false);
                if (OptionsPanel) OptionsPanel->Hide();
            }
            // Cleared only after the blocks above, which all read it; from here Play is reported
            // as a start from the main menu.
            selectedPanel.clear();
            MoveMainPanel(ShowPos);
        }
    }
    EndSwitch();
}

void ManagerMainMenuNew::OnDestroy() {
    // Removal goes to the object the delegate was registered with, not to whatever `s_Instance`
    // now holds, since the token was issued by that object.
    if (Vell_AndroidHardwareButtons* hardware = m_hardware.Get(); hardware && m_backKeyToken)
        hardware->RemoveHardwareBackButtonInputDelegate(m_backKeyToken);
}

} // namespace game
