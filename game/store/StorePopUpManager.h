#pragma once
/// The store pop-up for Zoom and Zip packs, built from the sprite kit: it shows the Zoom or the
/// Zip panel, remembers which pack was picked and closes. The derby opens it from a power-up
/// button, the menu's stats panel from its Zip and Zoom buttons (`StatScreenStore` tells which).
/// It rests off screen at x = -3000 with both panels hidden.
///
/// `SelectedItemIndex` is the one owner of the stored pick "SelectedItemIndex": every read and
/// write goes to the stored value, so a pick survives a restart until a grant or failure clears
/// it. -1 nothing, 0..2 Zoom six pack/case/keg, 3..5 Zip, 6 and 7 the Zoom and Zip ad grants.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class PlacementManager;

class StorePopUpManager : public engine::Behaviour {
    FD_MESSAGES(StorePopUpManager)
public:
    static constexpr float kParkedX = -3000;
    static constexpr int kNoItem = -1;
    static constexpr int kLastItem = 7;

    engine::Ref<engine::GameObject> ZoomParent, ZipParent;
    engine::Ref<PlacementManager> CloseButtonAnchor;
    bool StatScreenStore = true;
    std::string SelectedType;

    // Store identifiers kept for reference; no operation reads them.
    static constexpr const char* ZoomSixPackID = "QXBL_IAP_ZOOM_SIXPACK";
    static constexpr const char* ZoomCaseID = "QXBL_IAP_ZOOM_CASE";
    static constexpr const char* ZoomKegID = "QXBL_IAP_ZOOM_KEG";
    static constexpr const char* ZipSixPackID = "QXBL_IAP_ZIP_SIXPACK";
    static constexpr const char* ZipCaseID = "QXBL_IAP_ZIP_CASE";
    static constexpr const char* ZipKegID = "QXBL_IAP_ZIP_KEG";
    static constexpr std::array<const char*, 6> iOS_ConsumableProductIDs = {ZoomSixPackID, ZoomCaseID, ZoomKegID,
                                                                            ZipSixPackID,  ZipCaseID,  ZipKegID};
    static constexpr const char* ZoomSixPackAndroidID = "qxbl_iap_zoom_sixpack_man";
    static constexpr const char* ZoomCaseAndroidID = "qxbl_iap_zoom_case_man";
    static constexpr const char* ZoomKegAndroidID = "qxbl_iap_zoom_keg_man";
    static constexpr const char* ZipSixPackAndroidID = "qxbl_iap_zip_sixpack_man";
    static constexpr const char* ZipCaseAndroidID = "qxbl_iap_zip_case_man";
    static constexpr const char* ZipKegAndroidID = "qxbl_iap_zip_keg_man";
    static constexpr std::array<const char*, 6> Android_ConsumableProductIDs = {
        ZoomSixPackAndroidID, ZoomCaseAndroidID, ZoomKegAndroidID, ZipSixPackAndroidID, ZipCaseAndroidID, ZipKegAndroidID};

    /// The pop-up that woke last; none once it is gone with its scene.
    static StorePopUpManager* Live() { return s_live.Get(); }

    /// The stored pick; a stored value outside -1..7 reads as -1 (nothing to grant), with a warning.
    static int SelectedItemIndex();
    static void SetSelectedItemIndex(int index);

    /// Prepares the pop-up for "Zip" or "Zoom"; the caller has already moved it on screen.
    void Init(bool isOnStatsScreen, const std::string& type);
    // The six pack buttons, for item indices 0 to 5.
    void StoreItem1ButtonPressed() { PickItem(1); }
    void StoreItem2ButtonPressed() { PickItem(2); }
    void StoreItem3ButtonPressed() { PickItem(3); }
    void StoreItem4ButtonPressed() { PickItem(4); }
    void StoreItem5ButtonPressed() { PickItem(5); }
    void StoreItem6ButtonPressed() { PickItem(6); }
    /// Closes the pop-up (also the derby's back key while the store shows).
    void CancelButtonPressed();
    engine::Routine SoundWaitRoutine();

    // An older grant path that nothing calls; content may bind the first two with a fixed text.
    void PurchaseSucceeded(const std::string& id);
    void PurchaseFailed(const std::string& error);
    void AlertButtonPressed(const std::string& alertId, const std::string& buttonName);

private:
    void PickItem(int button);
    /// Back to x = -3000 (keeping y and z) with both panels hidden.
    void Park();
    void Awake() override { s_live = this; }

    static inline engine::Ref<StorePopUpManager> s_live;
};

} // namespace game
