#pragma once
/// The gameplay template's screen: a profile name kept in a small file of the data folder (shown
/// in a label and an editable field), a model turned by an on-screen joystick, radio buttons whose
/// on-states are remembered, and an end-game button that stores a random score, the on-states and
/// the name, then leaves for "ResultsScene" through the screen fader. Stored values:
///     "ProfileName.save"  file in the data folder, its whole text the name ("Jorvan" without it)
///     "ActivatedButtons"  VellSaveSystem text, the ids of the on buttons joined by "," ("0,2,5")
///     "score"             plain integer preference, 1 to 999, read by the results screen
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellRadioButtonScrollList.h"
#include "framework/ui/VellSpriteJoyStick.h"
#include "framework/ui/VellTextField.h"

namespace samples {

class ManagerGamePlay : public engine::Behaviour {
    FD_MESSAGES(ManagerGamePlay)
public:
    static constexpr const char* kProfileFile = "ProfileName.save";
    static constexpr const char* kDefaultName = "Jorvan";
    static constexpr const char* kModelName = "pelvis";
    static constexpr const char* kActivatedButtonsKey = "ActivatedButtons";
    static constexpr const char* kScoreKey = "score";
    static constexpr const char* kResultsScene = "ResultsScene";
    static constexpr int kLowestScore = 1, kHighestScore = 999;

    engine::Ref<Vellora::VellSpriteJoyStick> joystick;
    engine::Ref<Vellora::VellRadioButtonScrollList> radioButtonList;
    engine::Ref<Vellora::VellTextField> nameField;
    engine::Ref<Vellora::VellBitmapFontText> nameLabel;
    /// The synchronised copy of the profile file; empty when there is none (always, here).
    std::string profilePath;
    engine::Ref<engine::GameObject> model;
    /// The joystick's last value, in degrees per frame about (y, -x).
    engine::Vector2 rotationSpeed{0};
    /// Lets the end-game button act once.
    bool buttonPressed = false;

    void JoyStickValueChanged(Vellora::VellSpriteJoyStick& sender);
    void Button_EndGame();
    /// Four test achievements: "VKRD_ACH_1" complete, "VKRD_ACH_2" at 0.75, "VKRD_ACH_3" and
    /// "VKRD_ACH_4" complete.
    void Button_GiveAchievements();

    /// The ids of the buttons that are on, in the list's order of states, joined by ",".
    static std::string ActivatedButtonsText(const Vellora::RadioButtonStates& states);
    /// The ids of a stored text in order; a piece that is not a decimal whole number is skipped
    /// with a warning.
    std::vector<int> ParseActivatedButtons(const std::string& text) const;
    /// The synchronised copy, else the data folder's file, else "Jorvan" (also, with a warning,
    /// when the file is there but cannot be read).
    std::string ReadProfileName() const;

    void Start() override;
    void Update() override;

private:
    void StoreProfileName(const std::string& name) const;
};

} // namespace samples
