#pragma once
/// The sprite-kit menu's options panel: toggles for voice lines, sound effects, music and the
/// tutorial, stored in the integrity-checked preferences ("VO", "SFX", "Music": 1 on, 0 off;
/// "TutorialFinished": 1 when the tutorial is done). The sound toggles switch the sound manager's
/// channels of the same names at once; a fifth button opens the game-services front. Each
/// toggle's handler runs after the kit has flipped the toggle and reads its new state.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/kit/KitToggleButton.h"

namespace game {

class ManagerOptions : public engine::Behaviour {
    FD_MESSAGES(ManagerOptions)
public:
    static constexpr const char* kTutorialKey = "TutorialFinished";

    engine::Ref<engine::KitToggleButton> VOToggle;
    engine::Ref<engine::KitToggleButton> SFXToggle;
    engine::Ref<engine::KitToggleButton> MusicToggle;
    engine::Ref<engine::KitToggleButton> TutorialToggle;
    engine::Vector3 HidePos{-3000, 0, 0};
    engine::Vector3 ShowPos{0, 0, 0};

    /// Turns "Off" every toggle whose option is stored off; never turns one "On".
    void CheckButtonStates();
    void Show();
    void Hide();

    void Button_ToggleVO();
    void Button_ToggleSFX();
    void Button_ToggleMusic();
    void Button_ToggleTutorial();
    void Button_GameCenter();

private:
    /// Stores the sound toggle's new state and switches its channel.
    void ToggleChannel(engine::KitToggleButton* toggle, const char* key, bool music);
};

} // namespace game
