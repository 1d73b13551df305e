#pragma once
/// The derby's pause menu: a kit panel with Resume, Replay (restart the round), Menu (leave to
/// the main menu) and Tutorial (the instruction pages again), and a confirmation box with Confirm
/// and Cancel for Replay and Menu. The derby shows it from its pause, while time stands still, so
/// every button routine waits in real time: each press blocks the kit's input, plays the click
/// (with a highlight splat), waits for it, acts, and always ends by lifting the block.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class KitButton;
class SpriteText;
} // namespace engine

namespace game {

class PlacementManager;

class ManagerPauseMenu : public engine::Behaviour {
    FD_MESSAGES(ManagerPauseMenu)
public:
    static constexpr const char* kClick = "SFX MenuClick";
    static constexpr const char* kAskReplay = "ARE YOU SURE YOU WANT TO RESTART THIS ROUND?";
    static constexpr const char* kAskMenu = "ARE YOU SURE YOU WANT TO RETURN TO THE MAIN MENU?";
    static inline const engine::Vector3 kConfirmationShown{0, 0, -5};
    static inline const engine::Vector3 kConfirmationParked{-1500, 0, -5};

    /// Raised when leaving to the main menu is confirmed.
    static inline engine::Event<> ReturnToMainMenuEvent;

    // ---- set on the scene object ---------------------------------------------------------------
    /// Highlight splats; shown and hidden through their renderers.
    engine::Ref<engine::GameObject> MenuButtonSplat, ResumeButtonSplat, ReplayButtonSplat;
    engine::Ref<engine::GameObject> ConfirmationPopup;
    engine::Ref<engine::SpriteText> ConfirmationText;
    engine::Ref<engine::KitButton> TutorialButton;
    engine::Ref<PlacementManager> BottomLeftAnchor;
    engine::Vector3 showPos{0, 0, -40};
    engine::Vector3 hidePos{-3000, 0, -40};

    // ---- run-time state ------------------------------------------------------------------------
    /// The open confirmation: empty for none, "Replay" or "Menu".
    std::string confirmationString;
    /// Real-time deadline of the wait in progress.
    float showTime = 0;

    /// Hides the splats, offers the Tutorial button only while the derby allows it, and moves
    /// the menu on screen.
    void Show();
    /// Parks the menu off screen.
    void Hide();

    void Button_Resume();
    void Button_Replay();
    void Button_Menu();
    void Button_Tutorial();
    void Button_Confirm();
    void Button_Cancel();
    void RestartGame() { ReLoadLevel(); }
    /// Leaves the main-menu event, takes every pooled effect back and loads the derby scene again
    /// with the same level.
    virtual void ReLoadLevel();

    engine::Routine ButtonPressedRoutine(std::string button);

private:
    /// Blocks the kit's input and starts the button's routine.
    void Pressed(const std::string& button);
    /// The click, then its length (0.25 s without one) and 0.05 s more, in real time.
    engine::Routine ClickWait();
    engine::Ref<engine::GameObject>* SplatOf(const std::string& button);
    void ShowSplat(const engine::Ref<engine::GameObject>& splat, bool show) const;
    static void LiftBlock();
    /// Once, at the first showing: what the content lacks, and so skips.
    void WarnOfMissingParts();

    /// Confirm has acted on the open confirmation: a second Confirm before the scene changes
    /// does nothing more.
    bool m_confirmActed = false;
    bool m_warned = false;
};

} // namespace game
