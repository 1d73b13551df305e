/*
 * Keeps four toggles in step with stored preferences, in both directions. `Show` moves the panel
 * into view and then lets `CheckButtonStates` carry stored values to the toggles; a press goes the
 * other way, from the toggle's state name to the preference. The three sound handlers share
 * `ToggleChannel`, which also switches the channel, while the tutorial has its own handler because
 * its stored value runs the opposite way.
 */
#include "game/frontend/ManagerOptions.h"

#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/frontend/FrontendShared.h"
#include "game/profile/GameCenterOptions.h"

namespace game {

using Vellora::VellAnalyticsManager;
using Vellora::Vell_SoundManager;

const engine::MessageTable& ManagerOptions::Messages() {
    // Built once, on the first call, and shared by every instance. Messages find their handler by
    // these strings, so renaming a method must not change its string.
    static const auto table = engine::MessageTable::For<ManagerOptions>()
                                  .On("Button_ToggleVO", &ManagerOptions::Button_ToggleVO)
                                  .On("Button_ToggleSFX", &ManagerOptions::Button_ToggleSFX)
                                  .On("Button_ToggleMusic", &ManagerOptions::Button_ToggleMusic)
                                  .On("Button_ToggleTutorial", &ManagerOptions::Button_ToggleTutorial)
                                  .On("Button_GameCenter", &ManagerOptions::Button_GameCenter)
                                  .Build();
    return table;
}

void ManagerOptions::CheckButtonStates() {
    // An option that was never stored reads as 1, so its toggle keeps the state it already has.
    const std::pair<engine::KitToggleButton*, const char*> sounds[] = {
        {VOToggle.Get(), "VO"}, {SFXToggle.Get(), "SFX"}, {MusicToggle.Get(), "Music"}};
    for (const auto& [toggle, key] : sounds)
        if (toggle && engine::SecurePrefs::GetInt(key, 1) == 0) toggle->SetToggleState("Off");
    // The meaning is reversed here: a stored 1 says the tutorial is finished, so the toggle goes
    // to "Off", and the default 0 leaves it alone.
    if (TutorialToggle && engine::SecurePrefs::GetInt(kTutorialKey, 0) == 1) TutorialToggle->SetToggleState("Off");
}

void ManagerOptions::Show() {
    GetTransform().SetLocalPosition(ShowPos);
    PlaceAll(GetGameObject());
    CheckButtonStates();
}

void ManagerOptions::Hide() { GetTransform().SetLocalPosition(HidePos); }

void ManagerOptions::ToggleChannel(engine::KitToggleButton* toggle, const char* key, bool music) {
    if (!toggle) return;
    // A state name other than "Off" or "On" matches neither branch, so nothing is stored or
    // switched.
    const std::string state = toggle->GetStateName();
    if (state == "Off") {
        engine::SecurePrefs::SetInt(key, 0);
        Vell_SoundManager::DisableChannel(key);
    } else if (state == "On") {
        engine::SecurePrefs::SetInt(key, 1);
        Vell_SoundManager::EnableChannel(key);
        // Only the music handler passes true. Its theme is started here, once the channel is
        // enabled; the other two channels are enabled without starting a clip.
        if (music) Vell_SoundManager::PlayAudioClip("Music Theme", 1, 0, true);
    }
}

void ManagerOptions::Button_ToggleVO() { ToggleChannel(VOToggle.Get(), "VO", false); }
void ManagerOptions::Button_ToggleSFX() { ToggleChannel(SFXToggle.Get(), "SFX", false); }
void ManagerOptions::Button_ToggleMusic() { ToggleChannel(MusicToggle.Get(), "Music", true); }

void ManagerOptions::Button_ToggleTutorial() {
    if (!TutorialToggle) return;
    const std::string state = TutorialToggle->GetStateName();
    // "Off" stores 1 and "On" stores 0, the inverse of `ToggleChannel`. Only the "On" direction,
    // which makes the tutorial count as not done, is logged.
    if (state == "Off") {
        engine::SecurePrefs::SetInt(kTutorialKey, 1);
    } else if (state == "On") {
        if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("m_Option_ResetTutorial");
        engine::SecurePrefs::SetInt(kTutorialKey, 0);
    }
}

void ManagerOptions::Button_GameCenter() {
    if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("m_Options_GameCenter");
    if (GameCenterOptions::instance()) GameCenterOptions::OpenGameCenterToDefault();
}

} // namespace game
