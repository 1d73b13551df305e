/*
 * Draws the stats panel from the Player profile and runs its button handlers as messages and its
 * timed work as coroutines. CheckStats is the common redraw: showing the panel, confirming an
 * upgrade, closing the store and ending a count all come back to it. Show also moves stored
 * experience into the profile and starts ExperienceBarRoutine, which animates that sum and raises
 * levels, while InterruptRoutinePressed settles the rest in one step. Two static flags tell
 * whether a pop-up is up, and both UpgradePressed and StorePressed refuse to open one while either
 * is set.
 */
#include "game/frontend/StatsScreenManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/frontend/FrontendShared.h"
#include "game/profile/Player.h"

namespace game {

using Vellora::VellAnalyticsManager;
using Vellora::Vell_SoundManager;

namespace {

// Takes null, so a label that is not set in the scene is skipped and callers can pass Get()
// unchecked.
void SetText(engine::SpriteText* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Shown and hidden the kit's way: every renderer of the object and its children.
void ShowLabel(engine::SpriteText* label, bool show) {
    if (label) ShowSplat(&label->GetGameObject(), show);
}

void Click() { Vell_SoundManager::PlayAudioClip("SFX MenuClick"); }

} // namespace

// Coroutines here are started and stopped by name, so the strings given to StartCoroutine and
// StopCoroutine must match the Routine entries letter for letter. The table is a function-local
// static, built on the first call and shared by later ones.
const engine::MessageTable& StatsScreenManager::Messages() {
    using M = StatsScreenManager;
    static const auto table = engine::MessageTable::For<M>()
                                  .On("Show", &M::Show)
                                  .On("Hide", &M::Hide)
                                  .On("CheckStats", &M::CheckStats)
                                  .On("AddContactRatingButtonPressed", &M::AddContactRatingButtonPressed)
                                  .On("AddPowerButtonPressed", &M::AddPowerButtonPressed)
                                  .On("AddVisionButtonPressed", &M::AddVisionButtonPressed)
                                  .On("AddZipButtonPressed", &M::AddZipButtonPressed)
                                  .On("AddZoomButtonPressed", &M::AddZoomButtonPressed)
                                  .On("ConfirmButtonPressed", &M::ConfirmButtonPressed)
                                  .On("CancelButtonPressed", &M::CancelButtonPressed)
                                  .On("InterruptRoutinePressed", &M::InterruptRoutinePressed)
                                  .On("ResetStatsButtonPressed", &M::ResetStatsButtonPressed)
                                  .On("ResetConsumablesButtonPressed", &M::ResetConsumablesButtonPressed)
                                  .On("GiveSkillPointsButtonPressed", &M::GiveSkillPointsButtonPressed)
                                  .On("ResetAchievementsButtonPressed", &M::ResetAchievementsButtonPressed)
                                  .On("ShowDeepLinkComposer", &M::ShowDeepLinkComposer)
                                  .Routine("CheckStatsRoutine", &M::CheckStatsRoutine)
                                  .Routine("ExperienceBarRoutine", &M::ExperienceBarRoutine)
                                  .Routine("PulseStatButtonsRoutine", &M::PulseStatButtonsRoutine)
                                  .Routine("DeepLinkComposerRoutine", &M::DeepLinkComposerRoutine)
                                  .Build();
    return table;
}

// ---- statics ----------------------------------------------------------------------------------

void StatsScreenManager::SetStorePopupShowing(bool showing) {
    storePopupShowing = showing;
    // Only closing refreshes the panel. While the store is open, CheckStatsRoutine does that work
    // on request.
    if (!showing)
        if (StatsScreenManager* panel = s_Instance.Get()) panel->CheckStats();
}

int64_t StatsScreenManager::NewExperience() {
    const std::string text = engine::SecurePrefs::GetString(kNewExperienceKey, "0");
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: from_chars stops at the first character it cannot use, so
    // "12a" parses as 12 but fails the end check, and "+5" or a number too large for 64 bits is
    // refused outright.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        engine::LogWarning("WARNING: (StatsScreenManager) the stored NewExperience is not a whole number of 0 or "
                           "more; it counts as 0");
        return 0;
    }
    return value;
}

// Overwrites the stored amount and does not add to it. A negative number can be written, but
// NewExperience reads it back as 0.
void StatsScreenManager::SetNewExperience(int64_t experience) {
    engine::SecurePrefs::SetString(kNewExperienceKey, std::to_string(experience));
}

// ---- life -------------------------------------------------------------------------------------

void StatsScreenManager::Awake() { s_Instance = this; }

void StatsScreenManager::OnDestroy() {
    // Clears the instance only if it is still this panel, so a newer panel that has already
    // registered in Awake stays reachable.
    if (s_Instance.Get() == this) s_Instance = nullptr;
    // The flags are static and outlive the panel. If one stayed true after a scene ended with a
    // pop-up open, the next panel's upgrade and store buttons would do nothing.
    confirmationPopupShowing = false;
    storePopupShowing = false;
}

void StatsScreenManager::Show() {
    Skippable = false;
    GetTransform().SetLocalPosition({0, 0, 0});
    PlaceAll(GetGameObject());
    ShowSplat(LoadingLabel.Get(), false);
    // Must run before the new experience is added: it puts the old values into the bar and labels,
    // and the count reads its starting point from the bar.
    CheckStats();
    const int64_t amount = NewExperience();
    // On these early exits the stored amount is left as it is, so it still waits for a later Show.
    if (amount == 0 || !Player::Instance() || Player::CurrentLevel() >= Player::MaxLevel()) return;
    // Kept from before the addition as the number the first segment counts up from. With 80 in the
    // profile and 150 stored, this is 80 and the profile goes to 230.
    PreviousExperience = Player::CurrentExperience();
    Player::SetCurrentExperience(PreviousExperience + amount);
    // Added once: the count works on its own copy, so a second Show (or a count cut short and
    // started again) finds nothing left to add.
    SetNewExperience(0);
    StartCoroutine("ExperienceBarRoutine", amount);
}

void StatsScreenManager::Hide() {
    StopCoroutine("PulseStatButtonsRoutine");
    // Stopping the routine does not touch the flag, so it is cleared by hand; otherwise the next
    // Show would take the pulse for running and not start it.
    pulseRunning = false;
    GetTransform().SetLocalPosition(PopupHidePosition);
}

// ---- refresh ----------------------------------------------------------------------------------

void StatsScreenManager::CheckStats() {
    CheckForSkillPoints();
    const int64_t experience = Player::CurrentExperience();
    const int64_t threshold = Player::ExperienceToNextLevel();
    // At the top level there is no next threshold to fill, so the bar is set full and the
    // experience text emptied without dividing.
    const bool top = Player::CurrentLevel() >= Player::MaxLevel();
    if (Vellora::VellProgressBarView* bar = ExperienceBar.Get())
        bar->SetProgressBarValue(top ? 1.0f : float(experience) / float(threshold));
    SetText(ExperienceLabel.Get(), top ? "" : ExperienceText(experience, threshold));
    // Levels are held from 0 and shown from 1, so a CurrentLevel of 0 reads "1". The count and its
    // analytics event add the same 1.
    SetText(CurrentLevelLabel.Get(), std::to_string(Player::CurrentLevel() + 1));
    SetText(ContactLabel.Get(), std::to_string(Player::ContactRating()));
    SetText(VisionLabel.Get(), std::to_string(Player::Vision()));
    SetText(PowerLabel.Get(), std::to_string(Player::Power()));
    SetText(ZipLabel.Get(), std::to_string(Player::Zip()));
    SetText(ZoopLabel.Get(), std::to_string(Player::Zoop()));
    SetText(ZoomLabel.Get(), std::to_string(Player::Zoom()));
}

// Shows one of the two labels and hides the other, according to whether points are free. Without
// both labels it returns at once, and then the pulse is not started either. The count calls it too
// after each level gained, so new points appear while the bar is still moving.
void StatsScreenManager::CheckForSkillPoints() {
    if (!SkillPointsLabel || !LevelUpInfoLabel) return;
    if (Player::SkillPoints() > 0) {
        ShowLabel(LevelUpInfoLabel.Get(), false);
        ShowLabel(SkillPointsLabel.Get(), true);
        SkillPointsLabel->SetText(std::to_string(Player::SkillPoints()) + " STAT POINTS AVAILABLE");
        // A panel out of the scene's running tree cannot host the pulse; it starts once shown.
        if (!pulseRunning && GetGameObject().IsActiveInHierarchy()) {
            pulseRunning = true;
            StartCoroutine("PulseStatButtonsRoutine");
        }
    } else {
        ShowLabel(SkillPointsLabel.Get(), false);
        ShowLabel(LevelUpInfoLabel.Get(), true);
    }
}

// ---- the count --------------------------------------------------------------------------------

void StatsScreenManager::SetSkipCollider(bool enabled) {
    if (engine::KitButton* skip = RoutineSkipButton.Get()) skip->SetColliderEnabled(enabled);
}

// Animates experience that Show has already put into the profile, one bar filling per loop pass.
// toCount only keeps the loop going: it is not reduced by what was counted, just set to 0 when the
// last segment is done or the top level is reached.
engine::Routine StatsScreenManager::ExperienceBarRoutine(int64_t toCount) {
    UnfinishedCount unfinished;
    SetSkipCollider(true);
    co_await engine::WaitForSeconds(kCountDelay);
    // The skip button takes touches from the start, but InterruptRoutinePressed ignores a press
    // until this is set, after the one-second delay.
    Skippable = true;
    Vell_SoundManager::PlayAudioClip("SFX XPGain");
    while (toCount > 0) {
        const int64_t threshold = Player::ExperienceToNextLevel();
        const bool passes = CountPassesThreshold();
        const float start = ExperienceBar ? ExperienceBar->ProgressBarValue() : 0.0f;
        const float end = passes ? 1.0f : engine::Mathf::Clamp01(float(Player::CurrentExperience()) / float(threshold));
        // A segment runs to the threshold if the experience passes it, otherwise to the experience
        // itself. From 80 with 230 in the profile and a threshold of 100, the first segment counts
        // 20; after the level-up 130 remains, and with a next threshold of 200 the second counts
        // 130 and ends the bar at 0.65.
        const int64_t xpThisBar = (passes ? threshold : Player::CurrentExperience()) - PreviousExperience;
        float t = 0;
        while (t < 1) {
            co_await engine::WaitForEndOfFrame();
            // At a rate of 0.5 per second a segment lasts about two seconds, however much
            // experience it covers.
            t += engine::Time::DeltaTime() * kSegmentRate;
            // Halfway through a segment of 20 that began at 80, the text shows 90.
            const int64_t shown = PreviousExperience + RoundHalfEven(t * float(xpThisBar));
            SetText(ExperienceLabel.Get(), ExperienceText(shown, threshold));
            if (Vellora::VellProgressBarView* bar = ExperienceBar.Get())
                bar->SetProgressBarValue(engine::Mathf::Lerp(start, end, t));
        }
        // Asked again and not taken from passes, since many frames have gone by and the profile
        // may have changed in them.
        if (!CountPassesThreshold()) {
            toCount = 0;
            continue;
        }
        // The threshold is read before the level is raised, so what is taken off belongs to the
        // level just completed. The remainder is counted from 0 in the next segment.
        Player::SetCurrentExperience(Player::CurrentExperience() - Player::ExperienceToNextLevel());
        PreviousExperience = 0;
        Player::SetCurrentLevel(Player::CurrentLevel() + 1);
        Player::AddSkillPoints(Player::SkillPointsPerLevel());
        CheckForSkillPoints();
        Vell_SoundManager::PlayAudioClip("VO LevelUp");
        VellAnalyticsManager::LogEventWithParameters("m_Stats_LevelUp",
                                                     {{"Level", std::to_string(Player::CurrentLevel() + 1)}});
        SetText(CurrentLevelLabel.Get(), std::to_string(Player::CurrentLevel() + 1));
        if (Vellora::VellProgressBarView* bar = ExperienceBar.Get()) bar->SetProgressBarValue(0);
        // Experience left over at the top level stays in the profile; the closing CheckStats shows
        // a full bar and no text.
        if (Player::CurrentLevel() >= Player::MaxLevel()) toCount = 0;
    }
    Vell_SoundManager::Stop("SFX XPGain");
    SetSkipCollider(false);
    CheckStats();
    unfinished.Finish();
}

// Finishes the count without animation: ApplyRemainingXp brings the profile to its final state,
// the routine is stopped so it cannot apply a level again, and CheckStats redraws from the
// profile. Clearing Skippable first makes a second press do nothing.
void StatsScreenManager::InterruptRoutinePressed() {
    if (!Skippable) return;
    Skippable = false;
    const int before = Player::CurrentLevel();
    // Here experience equal to the threshold levels up too.
    Player::ApplyRemainingXp();
    StopCoroutine("ExperienceBarRoutine");
    SetNewExperience(0);
    Vell_SoundManager::Stop("SFX XPGain");
    SetSkipCollider(false);
    CheckStats();
    // Played once however many levels the skip gained, whereas the running count plays it at each
    // level.
    if (Player::CurrentLevel() != before) Vell_SoundManager::PlayAudioClip("VO LevelUp");
}

engine::Routine StatsScreenManager::PulseStatButtonsRoutine() {
    // Both buttons must be set for the pulse to begin; if one is missing, it gets one more frame
    // to appear before the routine gives up.
    if (!AddContactRatingButton || !AddPowerButton) {
        co_await engine::WaitForNextFrame();
        if (!AddContactRatingButton || !AddPowerButton) co_return;
    }
    const engine::Vector3 small{1, 1, 1};
    const engine::Vector3 large = small * kPulseScale;
    // Looks the buttons up on each call, so one destroyed during the pulse is skipped.
    auto scaleTo = [this](const engine::Vector3& s) {
        for (engine::KitButton* b : {AddContactRatingButton.Get(), AddPowerButton.Get()})
            if (b) b->GetTransform().SetLocalScale(s);
    };
    for (;;) {
        // Checked once per pulse, not per frame: when the last point is spent, the pulse under way
        // still shrinks the buttons back to scale 1 before the routine ends. A full cycle is one
        // second up, one down and two of rest.
        if (Player::SkillPoints() <= 0) co_return;
        for (const bool growing : {true, false}) {
            float t = 0;
            while (t < 1) {
                co_await engine::WaitForEndOfFrame();
                // Capped at 1 so that each half ends exactly on its target scale, 1.2 or 1,
                // whatever the frame time.
                t = std::min(t + engine::Time::DeltaTime(), 1.0f);
                scaleTo(growing ? engine::math::Lerp(small, large, t) : engine::math::Lerp(large, small, t));
            }
        }
        co_await engine::WaitForSeconds(kPulseRest);
    }
}

// ---- the confirmation pop-up ------------------------------------------------------------------

void StatsScreenManager::UpgradePressed(int rating, int top, const char* key, const char* question,
                                        const char* maxedOut) {
    if (!confirmationPopUp || !confirmationText) return;
    if (confirmationPopupShowing || storePopupShowing) return;
    Click();
    // A rating at its top counts before missing points: 5 of 10 with no points gives the "no
    // available skill points" text, while 10 of 10 gives maxedOut whether or not points are free.
    const bool offer = rating < top && Player::SkillPoints() > 0;
    Activate(ConfirmButton.Get(), offer);
    Activate(CancelButton.Get(), offer);
    Activate(OkButton.Get(), !offer);
    // ConfirmButtonPressed compares this with "Power", "Contact" and "Vision", so the keys passed
    // in must match those exactly. "OK" matches none of them and raises nothing.
    ConfirmString = offer ? key : "OK";
    confirmationText->SetText(offer              ? question
                              : rating < top ? "YOU HAVE NO AVAILABLE SKILL POINTS, PLAY THE GAME TO EARN MORE."
                                             : maxedOut);
    confirmationPopUp->GetTransform().SetLocalPosition(PopupShowPosition);
    confirmationPopupShowing = true;
}

void StatsScreenManager::AddContactRatingButtonPressed() {
    UpgradePressed(Player::ContactRating(), Player::MaxContact(), "Contact", "UPGRADE CONTACT?",
                   "THIS STAT HAS ALREADY BEEN MAXED OUT");
}

void StatsScreenManager::AddPowerButtonPressed() {
    UpgradePressed(Player::Power(), Player::MaxPower(), "Power", "UPGRADE POWER?",
                   "THIS STAT HAS ALREADY BEEN MAXED OUT.");
}

void StatsScreenManager::AddVisionButtonPressed() {
    UpgradePressed(Player::Vision(), Player::MaxVision(), "Vision", "UPGRADE VISION?",
                   "THIS STAT HAS ALREADY BEEN MAXED OUT.");
}

void StatsScreenManager::ClosePopUp() {
    ConfirmString.clear();
    if (engine::GameObject* popUp = confirmationPopUp.Get()) popUp->GetTransform().SetLocalPosition(PopupHidePosition);
    confirmationPopupShowing = false;
}

// Raises the rating named by ConfirmString, which must be read before ClosePopUp empties it. With
// the string empty, a further press upgrades nothing. CheckStats comes last so that the labels
// show the new rating and the points left.
void StatsScreenManager::ConfirmButtonPressed() {
    Click();
    if (ConfirmString == "Power") {
        Player::AddPower();
        // Logged after the upgrade, so the event carries the new rating.
        if (VellAnalyticsManager::IsInit())
            VellAnalyticsManager::LogEventWithParameters("m_Stats_IncreasePower",
                                                         {{"NewPowerLevel", std::to_string(Player::Power())}});
    } else if (ConfirmString == "Contact") {
        Player::AddContactRating();
        if (VellAnalyticsManager::IsInit())
            VellAnalyticsManager::LogEventWithParameters("m_Stats_IncreaseContact",
                                                         {{"NewContactLevel", std::to_string(Player::ContactRating())}});
    } else if (ConfirmString == "Vision") {
        Player::AddVision();
    }
    ClosePopUp();
    CheckStats();
}

void StatsScreenManager::CancelButtonPressed() {
    Click();
    ClosePopUp();
}

// ---- the store pop-up -------------------------------------------------------------------------

void StatsScreenManager::StorePressed(const char* type) {
    engine::GameObject* store = storePopUp.Get();
    if (!store || storePopupShowing || confirmationPopupShowing) return;
    Click();
    store->GetTransform().SetPosition(PopupShowPosition);
    // Store seam: the store pop-up's manager is not built yet; its Init(true, type) (opened from
    // the stats screen, on the Zip or Zoom packs) is called here once it is.
    (void)type;
    // Set before the routine starts, because CheckStatsRoutine loops only while this flag is true
    // and would end at once if it found it false.
    SetStorePopupShowing(true);
    StartCoroutine("CheckStatsRoutine");
}

void StatsScreenManager::AddZipButtonPressed() { StorePressed("Zip"); }

void StatsScreenManager::AddZoomButtonPressed() { StorePressed("Zoom"); }

engine::Routine StatsScreenManager::CheckStatsRoutine() {
    while (storePopupShowing) {
        if (refreshStats) {
            // Cleared as it is served, so one purchase causes one refresh and not one every frame.
            refreshStats = false;
            CheckStats();
        }
        co_await engine::WaitForEndOfFrame();
    }
}

// ---- debug ------------------------------------------------------------------------------------

void StatsScreenManager::ResetStatsButtonPressed() {
    Player::ResetSkills();
    CheckStats();
}

void StatsScreenManager::ResetConsumablesButtonPressed() {
    Player::ResetConsumables();
    CheckStats();
}

// Adds experience, not points directly; the redraw then shows whatever level and points the
// profile holds.
void StatsScreenManager::GiveSkillPointsButtonPressed() {
    Player::AddXp(273546);
    CheckStats();
}

engine::Routine StatsScreenManager::DeepLinkComposerRoutine() {
    if (engine::KitManager* kit = uiManager.Get()) kit->SetInputBlocked(true);
    co_await engine::WaitForEndOfFrame();
    // Looked up again because the manager may have gone during the frame of waiting.
    if (engine::KitManager* kit = uiManager.Get()) kit->SetInputBlocked(false);
}

} // namespace game
