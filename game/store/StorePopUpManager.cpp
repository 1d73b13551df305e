/*
 * Runs the Zoom and Zip store pop-up: Init shows one product panel, PickItem records the pressed
 * item, and cancelling parks the pop-up off to the side. The pick lives in SecurePrefs and is
 * shared with InAppPurchaseManager, which also writes and clears it. Picking blocks the kit's
 * input, and a purchase's outcome must release it. The string-based PurchaseSucceeded,
 * PurchaseFailed and AlertButtonPressed form a second way to an outcome, in which the stored pick
 * decides what is granted and which sound plays.
 */
#include "game/store/StorePopUpManager.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/profile/PlacementManager.h"
#include "game/profile/Player.h"
#include "game/store/StoreShared.h"

namespace game {

using engine::SecurePrefs;
using Vellora::VellAnalyticsManager;

namespace {

constexpr const char* kSelectedItemIndex = "SelectedItemIndex";
constexpr const char* kClick = "SFX MenuClick";
// Ordered by size to match index % 3 and the granted amounts in PurchaseSucceeded; reordering one
// list alone would report the wrong pack.
const char* const kAmounts[] = {"Six Pack", "Case", "Keg"};

// Levels count from 0 in the profile and from 1 in the analytics, so level 0 is reported as "1".
std::string LevelText() { return std::to_string(Player::CurrentLevel() + 1); }

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.Get()) g->SetActive(show);
}

} // namespace

const engine::MessageTable& StorePopUpManager::Messages() {
    static const auto table = engine::MessageTable::For<StorePopUpManager>()
                                  .On("StoreItem1ButtonPressed", &StorePopUpManager::StoreItem1ButtonPressed)
                                  .On("StoreItem2ButtonPressed", &StorePopUpManager::StoreItem2ButtonPressed)
                                  .On("StoreItem3ButtonPressed", &StorePopUpManager::StoreItem3ButtonPressed)
                                  .On("StoreItem4ButtonPressed", &StorePopUpManager::StoreItem4ButtonPressed)
                                  .On("StoreItem5ButtonPressed", &StorePopUpManager::StoreItem5ButtonPressed)
                                  .On("StoreItem6ButtonPressed", &StorePopUpManager::StoreItem6ButtonPressed)
                                  .On("CancelButtonPressed", &StorePopUpManager::CancelButtonPressed)
                                  .On("PurchaseSucceeded", &StorePopUpManager::PurchaseSucceeded)
                                  .On("PurchaseFailed", &StorePopUpManager::PurchaseFailed)
                                  .Routine("SoundWaitRoutine", &StorePopUpManager::SoundWaitRoutine)
                                  .Build();
    return table;
}

// ---- the stored pick --------------------------------------------------------------------------

int StorePopUpManager::SelectedItemIndex() {
    // A missing value reads as kNoItem, and so does one outside the item range, so callers can use
    // the result without checking for a corrupt setting. The setter stores whatever it is given;
    // the check is made on reading.
    const int index = SecurePrefs::GetInt(kSelectedItemIndex, kNoItem);
    if (index < kNoItem || index > kLastItem) {
        engine::LogWarning("StorePopUpManager: stored SelectedItemIndex " + std::to_string(index) +
                           " is no item; read as none");
        return kNoItem;
    }
    return index;
}

void StorePopUpManager::SetSelectedItemIndex(int index) { SecurePrefs::SetInt(kSelectedItemIndex, index); }

// ---- opening, picking, closing ----------------------------------------------------------------

void StorePopUpManager::Init(bool isOnStatsScreen, const std::string& type) {
    SelectedType = type;
    StatScreenStore = isOnStatsScreen;
    const bool zip = type == "Zip";
    // Any other type logs no event and leaves both panels as they were, though the close button is
    // still placed below.
    if (zip || type == "Zoom") {
        if (VellAnalyticsManager::IsInit())
            VellAnalyticsManager::LogEventWithParameters(zip ? "iap_Zip_Menu" : "iap_Zoom_Menu",
                                                         {{"Location", isOnStatsScreen ? "Stats Menu" : "In-Game"},
                                                          {"PlayerLevel", LevelText()}});
        // The two calls take opposite values, so one panel is shown and the other hidden whatever
        // the last opening left behind.
        Show(ZoomParent, !zip);
        Show(ZipParent, zip);
    }
    if (PlacementManager* anchor = CloseButtonAnchor.Get()) {
        // A pop-up made from a template cannot name the scene's camera: the kit's draws it.
        if (!anchor->RenderCamera)
            if (engine::KitManager* kit = engine::KitManager::Instance()) anchor->RenderCamera = kit->camera;
        // Placed after the camera has been filled in, since the placement is made for that camera.
        // A camera set in the scene is kept.
        anchor->Place();
    } else engine::LogWarning("StorePopUpManager: no close button anchor to place", this);
}

// `button` must be 1 to 6: 1 to 3 are Zoom and 4 to 6 Zip. Button 5 logs a Zip "Case", since (5 -
// 1) % 3 = 1, and stores index 4, the number InAppPurchaseManager's table gives that pack. A
// button of 0 would index before the start of kAmounts.
void StorePopUpManager::PickItem(int button) {
    // Blocked before anything else so that no second item is picked while the purchase is pending.
    // The completion, failure and alert handlers lift it.
    SetKitInputBlocked(true);
    Vellora::Vell_SoundManager::PlayAudioClip(kClick);
    if (VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEventWithParameters(button <= 3 ? "iap_Zoom_Select" : "iap_Zip_Select",
                                                     {{"Amount", kAmounts[(button - 1) % 3]}, {"PlayerLevel", LevelText()}});
    SetSelectedItemIndex(button - 1);
}

void StorePopUpManager::CancelButtonPressed() {
    // From the stats screen the pop-up closes at once. From the derby the close goes through a
    // routine, because the game resumes only after the click has been heard.
    if (StatScreenStore) {
        Vellora::Vell_SoundManager::PlayAudioClip(kClick);
        StatsScreenManager::SetStorePopupShowing(false);
        Park();
        return;
    }
    StartCoroutine(SoundWaitRoutine());
}

engine::Routine StorePopUpManager::SoundWaitRoutine() {
    const std::optional<Vellora::Vell_SoundReference> click = Vellora::Vell_SoundManager::PlayAudioClip(kClick);
    co_await engine::WaitForNextFrame();
    // No clip means nothing to wait for, so the store closes after one frame. Otherwise the wait
    // is the clip's length plus a small margin: a 0.3 second click holds the store for at least
    // 0.35 seconds.
    if (click) {
        // Real time: the derby is paused while its store shows.
        const float deadline = engine::Time::RealtimeSinceStartup() + click->length() + 0.05f;
        while (engine::Time::RealtimeSinceStartup() < deadline) co_await engine::WaitForNextFrame();
    }
    HRD_Manager_HomeRunDerby::SetStorePopUpShowing(false);
    Park();
    if (Vellora::VellGameStateManager* states = Vellora::VellGameStateManager::instance())
        states->ChangeState<Vellora::GamePlayState>();
    // Cleared last, so code that tests it sees the store as open through the whole wait, the
    // parking and the change of state.
    HRD_Manager_HomeRunDerby::StoreShowing = false;
}

// Moves the pop-up aside by x alone, keeping y and z, and hides both panels. The object itself is
// not deactivated, and SoundWaitRoutine still has steps to run after this call.
void StorePopUpManager::Park() {
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.GetPosition();
    p.x = kParkedX;
    t.SetPosition(p);
    Show(ZipParent, false);
    Show(ZoomParent, false);
}

// ---- the older grant path ---------------------------------------------------------------------

void StorePopUpManager::PurchaseSucceeded(const std::string& /*id*/) {
    // Counted before the event below so that "Purchase#" includes this purchase. The count stops
    // at INT_MAX, where adding one would overflow.
    Player::SetNumPurchases(Player::NumPurchases() == INT_MAX ? INT_MAX : Player::NumPurchases() + 1);
    // The grant follows the stored pick, not the id passed in, so the pick must still be set when
    // the answer arrives. With none stored the purchase is counted but no consumable is added.
    const int index = SelectedItemIndex();
    if (index >= 0 && index <= 5) {
        static const int kAmountsGranted[] = {6, 24, 112};
        const bool zip = index >= 3;
        // Index 5 gives Zip, since 5 >= 3, and 5 % 3 = 2 selects 112, the keg.
        Player::AddConsumable(zip ? "Zip" : "Zoom", kAmountsGranted[index % 3]);
        if (VellAnalyticsManager::IsInit())
            VellAnalyticsManager::LogEventWithParameters(zip ? "iap_ZipSuccess" : "iap_ZoomSuccess",
                                                         {{"Amount", kAmounts[index % 3]},
                                                          {"Purchase#", std::to_string(Player::NumPurchases())},
                                                          {"PlayerLevel", LevelText()}});
    }
    // Raises a refresh flag for the screen that opened the store. The pick is left stored here
    // because AlertButtonPressed still needs it to choose the sound.
    if (StatScreenStore) StatsScreenManager::SetRefreshStats(true);
    else HRD_Manager_HomeRunDerby::RefreshConsumables = true;
}

void StorePopUpManager::PurchaseFailed(const std::string& error) {
    if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEventWithParameters("iap_Failure", {{"Error", error}});
    // Forgets the failed pick so that a later success cannot be granted as this item, then gives
    // the input back.
    SetSelectedItemIndex(kNoItem);
    SetKitInputBlocked(false);
}

// Ends the purchase once the player dismisses its alert. Success plays the gain sound first, while
// the listed failures go straight to clearing the pick and the block. An alert on neither list
// belongs to something else and must leave both untouched.
void StorePopUpManager::AlertButtonPressed(const std::string& alertId, const std::string& buttonName) {
    if (buttonName != "Okay") return;
    static const char* const kSucceeded[] = {"VellInAppPurchaseiOSPurchaseSuccessful",
                                             "VellInAppPurchaseAndroidPurchaseSuccessful"};
    static const char* const kFailed[] = {
        "VellInAppPurchaseiOSPurchaseFailed",         "VellInAppPurchaseiOSNoPurchaseAuth",
        "VellInAppPurchaseiOSPurchaseIncomplete",     "VellInAppPurchaseAndroidPurchaseFailed",
        "VellInAppPurchaseAndroidNoPurchaseAuth",     "VellInAppPurchaseAndroidPurchaseIncomplete",
        "VellInAppPurchaseiOSNoInternet",             "VellInAppPurchaseAndroidNoInternet"};
    // Each entry is compared with a std::string, so the text is matched and not the pointer.
    auto in = [&](const auto& list) { return std::find(std::begin(list), std::end(list), alertId) != std::end(list); };
    if (in(kSucceeded)) {
        // Read before the pick is cleared below; afterwards there would be no way to tell Zip from
        // Zoom.
        const int index = SelectedItemIndex();
        if (index >= 0 && index <= 5) PlayGainSound(index >= 3, nullptr, nullptr);
    } else if (!in(kFailed)) {
        return;
    }
    SetSelectedItemIndex(kNoItem);
    SetKitInputBlocked(false);
}

} // namespace game
