#pragma once
/// The stats panel of the sprite-kit menu: level, experience bar and text, the Contact, Power and
/// Vision ratings, the Zip, Zoop and Zoom counts and the free skill points, which one confirmation
/// pop-up spends. Its Zip and Zoom buttons open the store pop-up, which talks back through the
/// static flags: closing it sets `StorePopupShowing` false (which refreshes the live panel), and a
/// purchase sets `RefreshStats`, polled every frame while the store is open. The pop-ups exclude
/// each other, and the main menu starts no game while either is up. Experience stored under
/// "NewExperience" is counted into the profile with the animated bar of the canvas screen, which
/// a skip button cuts short.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/SpriteText.h"
#include "framework/ui/VellProgressBarView.h"

namespace game {

class StorePopUpManager;

class StatsScreenManager : public engine::Behaviour {
    FD_MESSAGES(StatsScreenManager)
public:
    static constexpr const char* kNewExperienceKey = "NewExperience";
    static constexpr float kSegmentRate = 0.5f;
    static constexpr float kCountDelay = 1.0f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseRest = 2.0f;

    /// The live panel; reads as none once it is destroyed.
    static inline engine::Ref<StatsScreenManager> s_Instance;

    /// The store pop-up is open. Setting it false refreshes the live panel at once.
    static bool StorePopupShowing() { return storePopupShowing; }
    static void SetStorePopupShowing(bool showing);
    /// The confirmation pop-up is open.
    static bool ConfirmationPopupShowing() { return confirmationPopupShowing; }
    static void SetConfirmationPopupShowing(bool showing) { confirmationPopupShowing = showing; }
    /// Set after a purchase made from the panel's store; the panel refreshes on a following frame.
    static bool RefreshStats() { return refreshStats; }
    static void SetRefreshStats(bool refresh) { refreshStats = refresh; }
    /// Experience waiting to be counted, stored as decimal text; a negative or unreadable value
    /// reads as 0 with a warning.
    static int64_t NewExperience();
    static void SetNewExperience(int64_t experience);

    /// The store pop-up (parked at x = -3000 while hidden); without it the store buttons do nothing.
    engine::Ref<StorePopUpManager> storePopUp;
    engine::Ref<engine::GameObject> confirmationPopUp;
    engine::Ref<engine::GameObject> playAgainButton; // held for the scene; nothing uses it
    engine::Ref<engine::SpriteText> confirmationText;
    /// The two stat buttons that pulse while points are free.
    engine::Ref<engine::KitButton> AddContactRatingButton;
    engine::Ref<engine::KitButton> AddPowerButton;
    // Held for the scene; nothing uses them.
    engine::Ref<engine::KitButton> AddVisionButton, AddZipButton, AddZoopButton, AddZoomButton;
    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::GameObject> ConfirmButton;
    engine::Ref<engine::GameObject> OkButton;
    /// Hidden whenever the panel is shown.
    engine::Ref<engine::GameObject> LoadingLabel;
    engine::Ref<Vellora::VellProgressBarView> ExperienceBar;
    engine::Ref<engine::SpriteText> SkillPointsLabel;
    engine::Ref<engine::SpriteText> LevelUpInfoLabel;
    engine::Ref<engine::SpriteText> CurrentLevelLabel;
    engine::Ref<engine::SpriteText> ExperienceLabel;
    engine::Ref<engine::KitManager> uiManager;
    /// Takes touches only while a count runs.
    engine::Ref<engine::KitButton> RoutineSkipButton;
    engine::Ref<engine::SpriteText> PowerLabel, ContactLabel, VisionLabel, ZoopLabel, ZipLabel, ZoomLabel;
    /// What the confirm button does: "Power", "Contact", "Vision", "OK" or nothing.
    std::string ConfirmString;
    /// The experience from which the current segment counts.
    int64_t PreviousExperience = 0;
    engine::Vector3 PopupShowPosition{0, 0, -5};
    engine::Vector3 PopupHidePosition{-3000, 0, -5};
    bool pulseRunning = false;
    bool Skippable = false;

    void Show();
    /// Parks the panel and stops the pulse; a count goes on off screen.
    void Hide();
    void CheckStats();
    void CheckForSkillPoints();

    void AddContactRatingButtonPressed();
    void AddPowerButtonPressed();
    void AddVisionButtonPressed();
    void AddZipButtonPressed();
    void AddZoomButtonPressed();
    void ConfirmButtonPressed();
    void CancelButtonPressed();
    /// The skip button: the rest of the count at once.
    void InterruptRoutinePressed();
    // Debug buttons, kept out of the shipped scene.
    void ResetStatsButtonPressed();
    void ResetConsumablesButtonPressed();
    void GiveSkillPointsButtonPressed();
    void ResetAchievementsButtonPressed() {}
    void ShowDeepLinkComposer() {}
    void ResetResults(bool) {}

    engine::Routine CheckStatsRoutine();
    engine::Routine ExperienceBarRoutine(int64_t toCount);
    engine::Routine PulseStatButtonsRoutine();
    engine::Routine DeepLinkComposerRoutine();

    void Awake() override;
    void OnDestroy() override;

private:
    void UpgradePressed(int rating, int top, const char* key, const char* question, const char* maxedOut);
    void StorePressed(const char* type);
    void ClosePopUp();
    void SetSkipCollider(bool enabled);

    static inline bool storePopupShowing = false;
    static inline bool confirmationPopupShowing = false;
    static inline bool refreshStats = false;
};

} // namespace game
