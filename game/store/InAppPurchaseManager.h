#pragma once
/// Turns the purchasing service's answers into grants: Zoom and Zip packs through the profile,
/// softballs through the Stitchy special, starfruit lives through the derby. A scene object of
/// the derby and the menu; the scene's purchase buttons bind their answers to its messages
/// ("PurchaseCompleted", "PurchaseFailed", "StitchyPurchaseCompleted",
/// "StarfruitPurchaseCompleted", "StarfruitPurchaseCanceled").
///
/// A paid completion whose button has gone (the scene changed) or that the store replays reaches
/// the live manager as the service's unclaimed completion, and is granted by its product id.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/PurchasingService.h"

namespace engine {
class AudioSource;
}

namespace game {

class InAppPurchaseManager : public engine::Behaviour {
    FD_MESSAGES(InAppPurchaseManager)
public:
    // The catalogue's product ids.
    static constexpr const char* kZoomSixPack = "QXBLFR_IAP_ZOOM_SIXPACK";
    static constexpr const char* kZoomCase = "QXBLFR_IAP_ZOOM_CASE";
    static constexpr const char* kZoomKeg = "QXBLFR_IAP_ZOOM_KEG";
    static constexpr const char* kZipSixPack = "QXBLFR_IAP_ZIP_SIXPACK";
    static constexpr const char* kZipCase = "QXBLFR_IAP_ZIP_CASE";
    static constexpr const char* kZipKeg = "QXBLFR_IAP_ZIP_KEG";
    static constexpr const char* kSoftballPile = "QXBLFR_IAP_SOFTBALL_PILE";
    static constexpr const char* kSoftballBox = "QXBLFR_IAP_SOFTBALL_BOX";
    static constexpr const char* kSoftballBucket = "QXBLFR_IAP_SOFTBALL_BUCKET";
    static constexpr const char* kStarfruitPack = "QXBLFR_IAP_STARFRUIT";
    static constexpr float kGrantDelay = 0.1f;

    static InAppPurchaseManager* instance() { return s_instance.Get(); }

    engine::Ref<engine::AudioSource> zoomSource, zipSource;

    void PurchaseCompleted(engine::Product product);
    void PurchaseFailed(engine::PurchaseFailure failure);
    void StitchyPurchaseCompleted(engine::Product product);
    void StarfruitPurchaseCompleted(engine::Product product);
    void StarfruitPurchaseCanceled();
    engine::Routine StitchyWait(engine::Product product);
    engine::Routine StarfruitWait();

    /// The pack's item index (Zip first), -1 for any other id (with a warning).
    static int GetNumberForPurchase(const engine::Product& product);
    /// The softballs a pack holds; 6 for any other id (with a warning).
    static int GetStitchyPurchase(const engine::Product& product);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A completion no button took: granted by what its id names.
    void GrantUnclaimed(const engine::Product& product);

    static inline engine::Ref<InAppPurchaseManager> s_instance;
    // Systems outlive the components of their world, so the raw pointer is safe until OnDisable.
    engine::PurchasingService* m_unclaimedSource = nullptr;
    engine::EventToken m_unclaimedToken = 0;
};

} // namespace game
