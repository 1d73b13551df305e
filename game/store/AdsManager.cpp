/*
 * Shows interstitial and rewarded ads through the engine's ads service and turns a finished
 * rewarded ad into power-ups or softballs. A rewarded request notes in member fields what its
 * handler will need, then ShowRewarded gives the service a callback leading to that handler. The
 * handler reads the fields when the result arrives, makes the grant and refreshes what displays
 * it. Interstitials grant nothing and share one gate.
 */
#include "game/store/AdsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/SluggerSpecial.h"
#include "game/profile/Player.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StorePopUpManager.h"
#include "game/store/StoreShared.h"

namespace game {

using engine::ShowResult;

// The table is built on the first call and reused. Senders reach the methods by these texts, so a
// text must stay the same even if its method is renamed.
const engine::MessageTable& AdsManager::Messages() {
    static const auto table = engine::MessageTable::For<AdsManager>()
                                  .On("ShowRewardedAdMenu", &AdsManager::ShowRewardedAdMenu)
                                  .On("ShowRewardedAd", &AdsManager::ShowRewardedAd)
                                  .On("ShowRewardedAdMenuZip", &AdsManager::ShowRewardedAdMenuZip)
                                  .On("ShowRewardedAdMenuZoom", &AdsManager::ShowRewardedAdMenuZoom)
                                  .On("ShowRewardedAdZip", &AdsManager::ShowRewardedAdZip)
                                  .On("ShowRewardedAdZoom", &AdsManager::ShowRewardedAdZoom)
                                  .On("ShowRewardedAdStitchy", &AdsManager::ShowRewardedAdStitchy)
                                  .On("GameOver", &AdsManager::GameOver)
                                  .Routine("HandleResultSounds", &AdsManager::HandleResultSounds)
                                  .Build();
    return table;
}

engine::AdsService* AdsManager::Service() {
    engine::World* world = engine::World::Current();
    return world ? world->GetSystem<engine::AdsService>() : nullptr;
}

void AdsManager::Start() {
    s_instance = this;
    // A platform without an ads service shows none: every request then does nothing.
    if (engine::AdsService* ads = Service()) ads->Initialize(gameId, false);
}

// ---- interstitials ----------------------------------------------------------------------------

bool AdsManager::InterstitialGatePasses() const {
    // A passing gate proves that the service exists, which is why GameOver can use Service()
    // without a test of its own. Any stored purchase mark other than 0 turns interstitials off, as
    // does tempBlock.
    engine::AdsService* ads = Service();
    return ads && ads->IsReady(kInterstitial) && engine::IsShowableAd(ads->GetPlacementContent(kInterstitial)) &&
           engine::PlayerPrefs::GetInt("BoughtAnything", 0) == 0 && !tempBlock;
}

void AdsManager::GameOver() {
    if (InterstitialGatePasses()) Service()->Show(kInterstitial);
}

void AdsManager::HitHappened(int hitsRemaining) {
    engine::AdsService* ads = Service();
    // Only the exact count triggers this. When the ad is not ready the chance is kept: playedFive
    // stays false, and a later call with the same count may still use it.
    if (hitsRemaining != kStrikesForInterstitial || !ads || !ads->IsReady(kInterstitial) || playedFive) return;
    // Used up even when the rest of the gate stops the show: one chance a game.
    playedFive = true;
    if (InterstitialGatePasses()) ads->Show(kInterstitial);
}

// ---- rewarded ads -----------------------------------------------------------------------------

bool AdsManager::ShowRewarded(const char* placement, void (AdsManager::*handler)(ShowResult)) {
    // True means that the placement was ready, not that an ad began. With content that cannot be
    // shown, nothing starts and the handler does not run.
    engine::AdsService* ads = Service();
    if (!ads || !ads->IsReady(placement)) return false;
    if (!engine::IsShowableAd(ads->GetPlacementContent(placement))) return true;
    // The ad can outlast this component. The callback therefore holds a Ref, which comes back
    // empty once the object has gone, where a plain this would dangle.
    engine::Ref<AdsManager> self(this);
    ads->Show(placement, [self, handler](ShowResult result) {
        if (AdsManager* me = self.Get()) (me->*handler)(result);
        else engine::Log(std::string("AdsManager: an ad ended (") + engine::ToString(result) + ") after its scene had gone");
    });
    return true;
}

void AdsManager::ShowRewardedAdMenu(bool forZip) {
    engine::AdsService* ads = Service();
    // Readiness is tested here as well as in ShowRewarded, so a request refused for that reason
    // leaves zipAd as it was for an ad whose result is still to come.
    if (!ads || !ads->IsReady(kMenuConsumable)) return;
    zipAd = forZip;
    ShowRewarded(kMenuConsumable, &AdsManager::HandleShowResult);
}

void AdsManager::ShowRewardedAd(bool forZip) {
    engine::AdsService* ads = Service();
    if (!ads || !ads->IsReady(kGameConsumable)) return;
    zipAd = forZip;
    ShowRewarded(kGameConsumable, &AdsManager::HandleShowResult);
}

// Shares the in-game placement with ShowRewardedAd; the handler alone decides that softballs are
// given. It grants a fixed amount, so nothing is noted beforehand.
void AdsManager::ShowRewardedAdStitchy() { ShowRewarded(kGameConsumable, &AdsManager::HandleShowStitchyResult); }

bool AdsManager::SluggerAdReady() const {
    engine::AdsService* ads = Service();
    return ads && ads->IsReady(kSlugger);
}

void AdsManager::ShowRewardedAdSlugger(int numStitchy, int numStarfruit, int numZoom, int numZip) {
    // Noted before the show, because the handler receives only the result and takes the amounts
    // from these fields.
    numNewStitchy = numStitchy;
    numNewStarfruit = numStarfruit;
    numNewZoom = numZoom;
    numNewZip = numZip;
    ShowRewarded(kSlugger, &AdsManager::HandleShowResultSlugger);
}

// ---- results ----------------------------------------------------------------------------------

void AdsManager::HandleShowResult(ShowResult result) {
    // Failed and skipped ads leave here, before any grant.
    if (result == ShowResult::Failed) return engine::LogError("The ad failed to be shown.", this);
    if (result == ShowResult::Skipped) return engine::Log("The ad was skipped before reaching the end.", this);
    engine::Log("The ad was successfully shown.", this);
    // PurchaseSucceeded ignores its argument and grants the stored pick, so the pick must be set
    // first. Index 7 is two Zip and 6 is two Zoom in its table.
    StorePopUpManager::SetSelectedItemIndex(zipAd ? 7 : 6);
    if (Player* player = Player::Instance()) player->PurchaseSucceeded(zipAd ? "7" : "6");
    else engine::LogWarning("AdsManager: no player profile to grant the ad's power-ups to", this);
    StartCoroutine(HandleResultSounds());
    // The derby refreshes after the grant, once the counts have changed.
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->RefreshPlayerConsumables();
    // PurchaseSucceeded has already cleared the pick when there is a profile; this covers the case
    // without one.
    StorePopUpManager::SetSelectedItemIndex(StorePopUpManager::kNoItem);
    SetKitInputBlocked(false);
    RefreshStatsScreens();
}

engine::Routine AdsManager::HandleResultSounds() {
    // The frame after the grant, whether the result came at a frame's start or in its middle.
    co_await engine::WaitForEndOfFrame();
    // The wait above ends within the current frame, so a second one is needed to reach the next.
    co_await engine::WaitForNextFrame();
    PlayGainSound(zipAd, zoomSource.Get(), zipSource.Get());
}

void AdsManager::HandleShowStitchyResult(ShowResult result) {
    if (result == ShowResult::Failed) return engine::LogError("The ad failed to be shown.", this);
    if (result == ShowResult::Skipped) return engine::Log("The ad was skipped before reaching the end.", this);
    engine::Log("The ad was successfully shown.", this);
    if (StitchySpecial* stitchy = StitchySpecial::instance()) {
        stitchy->ReceivePurchase(2);
        stitchy->CloseBuyWindow();
    } else {
        engine::LogWarning("AdsManager: no Stitchy special to take the ad's softballs", this);
    }
    SetKitInputBlocked(false);
}

void AdsManager::HandleShowResultSlugger(ShowResult result) {
    SluggerSpecial* slugger = SluggerSpecial::instance();
    // Amounts of 0 are passed with a false flag: 3 Zoom and 0 Zip add three Zoom and leave Zip
    // alone. Skipped and failed ads share the other branch, since the offer has to hear of either.
    if (result == ShowResult::Finished) {
        engine::Log("The slugger ad was successfully shown.", this);
        if (Player* player = Player::Instance())
            player->SpecificPurchaseSucceeded(numNewZoom > 0, numNewZoom, numNewZip > 0, numNewZip);
        else engine::LogWarning("AdsManager: no player profile to grant the slugger's power-ups to", this);
        RefreshAfterGrant();
        // The offer is told last, after the grant and the refresh.
        if (slugger) slugger->SluggerAdOver();
    } else {
        if (result == ShowResult::Skipped) engine::Log("The slugger ad was skipped before reaching the end.", this);
        else engine::LogError("The slugger ad failed to be shown.", this);
        if (slugger) slugger->SluggerAdFailure();
    }
    if (!slugger) engine::LogWarning("AdsManager: no slugger offer to close", this);
}

} // namespace game
