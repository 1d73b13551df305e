/*
 * Carries each pause-menu button from its message to its action. The Button_ handlers go through
 * Pressed, which blocks kit input and starts ButtonPressedRoutine; that routine branches on the
 * button's name. Replay and Menu act in two steps: the first press only opens the confirmation box
 * and leaves its name in confirmationString, and a later Confirm or Cancel reads that name to know
 * what it answers.
 */
#include "game/derby/ManagerPauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/KitManager.h"
#include "engine/render/Camera.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/SpriteText.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/LevelManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/profile/PlacementManager.h"

namespace game {

using Vellora::VellAnalyticsManager;
using Vellora::Vell_SoundManager;

namespace {
// Events that come before analytics is initialised are dropped, not queued.
void LogIfInit(const char* event) {
    if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent(event);
}
void BlockKit() {
    if (engine::KitManager* kit = engine::KitManager::Instance()) kit->SetInputBlocked(true);
}
void DespawnPooledEffects() {
    if (ZOB_EffectsManager* pool = ZOB_EffectsManager::instance()) pool->DespawnAllEffects();
}
/// Waits frame by frame until the real time reaches `deadline`: time stands still in the pause.
engine::Routine UntilRealTime(float deadline) {
    while (engine::Time::RealtimeSinceStartup() < deadline) co_await engine::WaitForNextFrame();
}
} // namespace

// Built once, on the first call. The strings are what the buttons send, so renaming a method must
// leave its string as it is.
const engine::MessageTable& ManagerPauseMenu::Messages() {
    // What the menu's scene buttons reach by name.
    static const auto table = engine::MessageTable::For<ManagerPauseMenu>()
                                  .On("Button_Resume", &ManagerPauseMenu::Button_Resume)
                                  .On("Button_Replay", &ManagerPauseMenu::Button_Replay)
                                  .On("Button_Menu", &ManagerPauseMenu::Button_Menu)
                                  .On("Button_Tutorial", &ManagerPauseMenu::Button_Tutorial)
                                  .On("Button_Confirm", &ManagerPauseMenu::Button_Confirm)
                                  .On("Button_Cancel", &ManagerPauseMenu::Button_Cancel)
                                  .Build();
    return table;
}

void ManagerPauseMenu::WarnOfMissingParts() {
    if (m_warned) return;
    // Set before the checks, so only the first Show reports, even if a part goes missing later.
    m_warned = true;
    std::string missing;
    // Joins the absent names with commas: without the popup and its text the list reads
    // "ConfirmationPopup, ConfirmationText".
    auto note = [&missing](bool present, const char* name) {
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    note(bool(ResumeButtonSplat), "ResumeButtonSplat");
    note(bool(ReplayButtonSplat), "ReplayButtonSplat");
    note(bool(MenuButtonSplat), "MenuButtonSplat");
    note(bool(ConfirmationPopup), "ConfirmationPopup");
    note(bool(ConfirmationText), "ConfirmationText");
    note(bool(TutorialButton), "TutorialButton");
    note(bool(BottomLeftAnchor), "BottomLeftAnchor");
    if (!missing.empty())
        engine::LogWarning("WARNING: (" + GetName() + ") pause menu without " + missing + "; what needs them is skipped", this);
}

void ManagerPauseMenu::ShowSplat(const engine::Ref<engine::GameObject>& splat, bool show) const {
    if (splat) engine::SetRenderersEnabled(*splat, show);
}

// Gives null for other names; ButtonPressedRoutine dereferences the result only in the branch for
// these three, so a new name there needs an entry here too.
engine::Ref<engine::GameObject>* ManagerPauseMenu::SplatOf(const std::string& button) {
    if (button == "Resume") return &ResumeButtonSplat;
    if (button == "Replay") return &ReplayButtonSplat;
    if (button == "Menu") return &MenuButtonSplat;
    return nullptr;
}

void ManagerPauseMenu::LiftBlock() {
    if (engine::KitManager* kit = engine::KitManager::Instance()) kit->SetInputBlocked(false);
}

void ManagerPauseMenu::Show() {
    WarnOfMissingParts();
    for (const auto* splat : {&MenuButtonSplat, &ResumeButtonSplat, &ReplayButtonSplat}) ShowSplat(*splat, false);
    // The flag is read at each Show, so a change while the menu is open takes effect at the next
    // showing.
    if (engine::KitButton* tutorial = TutorialButton.Get())
        tutorial->SetControlIsEnabled(HRD_Manager_HomeRunDerby::CanShowTutorial);
    GetTransform().SetPosition(showPos);
    // The camera is filled in before Place runs, and one that is already set is kept.
    if (PlacementManager* anchor = BottomLeftAnchor.Get()) {
        // The menu is a template, which cannot name the scene's interface camera: the kit's it is.
        if (!anchor->RenderCamera)
            if (engine::KitManager* kit = engine::KitManager::Instance()) anchor->RenderCamera = kit->GetCamera();
        anchor->Place();
    }
}

// Only moves the menu and does not deactivate it, so the Tutorial routine can call this and still
// run on to lift the input block.
void ManagerPauseMenu::Hide() { GetTransform().SetPosition(hidePos); }

// The block comes before the routine starts, so kit input is already off during the click wait.
// Each way out of the routine has to call LiftBlock, or the kit would stay blocked.
void ManagerPauseMenu::Pressed(const std::string& button) {
    BlockKit();
    StartCoroutine(ButtonPressedRoutine(button));
}

void ManagerPauseMenu::Button_Resume() {
    LogIfInit("m_Pause_Resume");
    Pressed("Resume");
}
void ManagerPauseMenu::Button_Replay() {
    LogIfInit("m_Pause_Restart");
    Pressed("Replay");
}
void ManagerPauseMenu::Button_Menu() {
    LogIfInit("m_Pause_MainMenu");
    Pressed("Menu");
}
void ManagerPauseMenu::Button_Tutorial() { Pressed("Tutorial"); }
void ManagerPauseMenu::Button_Confirm() { Pressed("Confirm"); }
void ManagerPauseMenu::Button_Cancel() { Pressed("Cancel"); }

void ManagerPauseMenu::ReLoadLevel() {
    // The event is static and outlives the scene, so its handlers are dropped here rather than
    // carried into the reloaded one.
    ReturnToMainMenuEvent.Clear();
    DespawnPooledEffects();
    // Passing the stored level back keeps it unchanged; if none was chosen, that is -1 again.
    LevelManager::SelectLevel(LevelManager::CurrentLevel());
}

// With a 0.3 s click started at real time 10.0, the first deadline is 10.3; the clip is then
// stopped and the second deadline lies 0.05 s after that moment, at about 10.35.
engine::Routine ManagerPauseMenu::ClickWait() {
    const std::optional<Vellora::Vell_SoundReference> click = Vell_SoundManager::PlayAudioClip(kClick);
    showTime = engine::Time::RealtimeSinceStartup() + (click ? click->length() : 0.25f);
    // The deadline goes in by value, so giving showTime a new value later does not move a wait
    // already running.
    co_await StartCoroutine(UntilRealTime(showTime));
    Vell_SoundManager::Stop(kClick);
    showTime = engine::Time::RealtimeSinceStartup() + 0.05f;
    co_await StartCoroutine(UntilRealTime(showTime));
}

// The name is taken by value because the routine outlives the call that started it; a reference to
// the caller's string could dangle after the first wait.
engine::Routine ManagerPauseMenu::ButtonPressedRoutine(std::string button) {
    // The box needs both its panel and its text. Without either, Replay and Menu still play their
    // click but open nothing, and Cancel has nothing to close.
    const bool haveBox = ConfirmationPopup && ConfirmationText;
    if (button == "Resume" || button == "Replay" || button == "Menu") {
        // While a confirmation is open the three main buttons are ignored. Pressed has already
        // blocked input, so this early exit must lift the block itself.
        if (!confirmationString.empty()) {
            LiftBlock();
            co_return;
        }
        engine::Ref<engine::GameObject> splat = *SplatOf(button);
        ShowSplat(splat, true);
        co_await StartCoroutine(ClickWait());
        ShowSplat(splat, false);
        // Resume only asks for the state change; it does not call Hide here.
        if (button == "Resume") {
            if (Vellora::VellGameStateManager* states = Vellora::VellGameStateManager::instance())
                states->ChangeState<Vellora::GamePlayState>();
        } else if (haveBox) {
            // From here until Cancel clears the string, the main buttons do nothing. The acted
            // flag is reset so that the new question can be confirmed once.
            confirmationString = button;
            m_confirmActed = false;
            ConfirmationText->SetText(button == "Replay" ? kAskReplay : kAskMenu);
            ConfirmationPopup->GetTransform().SetLocalPosition(kConfirmationShown);
        }
    } else if (button == "Tutorial") {
        co_await StartCoroutine(ClickWait());
        Hide();
        // Set only after the click wait and Hide, so the menu has left the screen by the time the
        // request is visible.
        HRD_Manager_HomeRunDerby::ShowTutorial = true;
    } else if (button == "Cancel") {
        if (haveBox) {
            // Cancel and Confirm play the click without waiting for it, unlike the other buttons.
            Vell_SoundManager::PlayAudioClip(kClick);
            if (confirmationString == "Replay") {
                LogIfInit("m_Pause_Restart_Cancel");
                ShowSplat(ReplayButtonSplat, false);
            } else if (confirmationString == "Menu") {
                LogIfInit("m_Pause_MainMenu_Cancel");
                ShowSplat(MenuButtonSplat, false);
            }
            // Cleared only after the comparisons above have used it; an empty string makes Resume,
            // Replay and Menu respond again.
            confirmationString.clear();
            ConfirmationPopup->GetTransform().SetLocalPosition(kConfirmationParked);
        }
    } else if (button == "Confirm") {
        Vell_SoundManager::PlayAudioClip(kClick);
        // Once per confirmation: a second Confirm while the scene change runs would load twice.
        if (!m_confirmActed) {
            // A Menu confirmation counts as acted only when the event has a handler. With none,
            // the flag stays false and Confirm can be pressed again.
            if (confirmationString == "Menu" && ReturnToMainMenuEvent.HasHandlers()) {
                // Set before the event is raised, so a Confirm arriving while the handlers work
                // finds it already true.
                m_confirmActed = true;
                LogIfInit("m_Pause_MainMenu_Confirmed");
                // Pooled effects go back before the handlers run, since those may start leaving
                // the scene.
                DespawnPooledEffects();
                ReturnToMainMenuEvent.Raise();
            } else if (confirmationString == "Replay") {
                m_confirmActed = true;
                LogIfInit("m_Pause_Restart_Confirmed");
                ReLoadLevel();
            }
        }
    }
    // Every branch that does not return early ends here, as does a name that matches no branch.
    LiftBlock();
}

} // namespace game
