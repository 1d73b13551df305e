// What the game sells and where it shows ads, declared to the desktop's stand-in services.
#include "engine/core/World.h"
#include "engine/services/AdsService.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/PurchasingService.h"
#include "game/app/GameSetup.h"
#include "game/store/AdsManager.h"
#include "game/store/InAppPurchaseManager.h"

namespace game {

// Each service is optional: where the world lacks one, its declarations are skipped and the other
// is still set up. The identifiers come from the managers' own constants, so a new product or
// placement has to be added here too.
void ConfigureStoreServices(engine::World& world) {
    using P = InAppPurchaseManager;
    // The catalogue is handed over whole, in a single call.
    if (engine::PurchasingService* store = world.GetSystem<engine::PurchasingService>())
        store->SetCatalogue({P::kZoomSixPack, P::kZoomCase, P::kZoomKeg, P::kZipSixPack, P::kZipCase, P::kZipKeg,
                             P::kSoftballPile, P::kSoftballBox, P::kSoftballBucket, P::kStarfruitPack});
    // Looked up by its concrete type, DesktopAds. The interstitial is a plain ad; the other three
    // placements give a reward.
    if (engine::DesktopAds* ads = world.GetSystem<engine::DesktopAds>()) {
        ads->SetPlacement(AdsManager::kInterstitial, engine::AdContentKind::Ad);
        ads->SetPlacement(AdsManager::kMenuConsumable, engine::AdContentKind::RewardedAd);
        ads->SetPlacement(AdsManager::kGameConsumable, engine::AdContentKind::RewardedAd);
        ads->SetPlacement(AdsManager::kSlugger, engine::AdContentKind::RewardedAd);
    }
}

} // namespace game
