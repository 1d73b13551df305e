// The store's scene components and their settings.
#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/profile/PlacementManager.h"
#include "game/app/GameSetup.h"
#include "game/store/AdsManager.h"
#include "game/store/InAppPurchaseManager.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StorePopUpManager.h"

namespace game {

// Ties each component's name, and each setting's name, to the class and member that receive it.
// The strings are what scene content refers to, so renaming a member is harmless as long as its
// string stays. Members not listed keep their initial values until code sets them.
void RegisterStoreComponents(engine::ComponentRegistry& registry) {
    // StatScreenStore is a starting value only: Init overwrites it each time the store opens.
    registry.Register<StorePopUpManager>("StorePopUpManager")
        .Field("ZoomParent", &StorePopUpManager::ZoomParent)
        .Field("ZipParent", &StorePopUpManager::ZipParent)
        .Field("CloseButtonAnchor", &StorePopUpManager::CloseButtonAnchor)
        .Field("StatScreenStore", &StorePopUpManager::StatScreenStore);
    registry.Register<InAppPurchaseManager>("InAppPurchaseManager")
        .Field("zoomSource", &InAppPurchaseManager::zoomSource)
        .Field("zipSource", &InAppPurchaseManager::zipSource);
    // The pending reward counts and the once-a-game flags are left out because they are running
    // state, not settings.
    registry.Register<AdsManager>("AdsManager")
        .Field("gameId", &AdsManager::gameId)
        .Field("zipSource", &AdsManager::zipSource)
        .Field("zoomSource", &AdsManager::zoomSource);
    // The softball counts are not settings either; Start fills them from the prefs. animTime stays
    // at 2 seconds unless the scene sets it.
    registry.Register<StitchySpecial>("StitchySpecial")
        .Field("stitchyCelebration", &StitchySpecial::stitchyCelebration)
        .Field("stitchyPurchaseWindow", &StitchySpecial::stitchyPurchaseWindow)
        .Field("stitchySource", &StitchySpecial::stitchySource)
        .Field("stitchyButton", &StitchySpecial::stitchyButton)
        .Field("activeSprite", &StitchySpecial::activeSprite)
        .Field("inactiveSprite", &StitchySpecial::inactiveSprite)
        .Field("allStitchieCount", &StitchySpecial::allStitchieCount)
        .Field("maxStitchieCount", &StitchySpecial::maxStitchieCount)
        .Field("animTime", &StitchySpecial::animTime);
}

} // namespace game
