/*
 * Grants what a paid product holds and clears up the store state afterwards. Answers come as
 * messages from the purchase buttons or through the service's unclaimed event, which
 * GrantUnclaimed sorts by product id into the same handlers. Zoom and Zip packs are granted at
 * once through the profile, while softballs and starfruit wait in a short coroutine and look up
 * their receiver after the wait. The completion handlers first store a flag that AdsManager's
 * interstitial gate reads. The event subscription lasts from OnEnable to OnDisable, and the
 * instance set in Awake decides which manager may act on it.
 */
#include "game/store/InAppPurchaseManager.h"

#include <climits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/profile/Player.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StorePopUpManager.h"
#include "game/store/StoreShared.h"

namespace game {

using engine::Product;

namespace {

constexpr const char* kBoughtAnything = "BoughtAnything";

// The flag is set to 1 and never cleared here, so one purchase of any kind keeps the interstitial
// gate shut from then on.
void MarkBought() { engine::PlayerPrefs::SetInt(kBoughtAnything, 1); }

/// `name` of `product` for the log: its id, or that it has none.
std::string IdText(const Product& product) { return product.id.empty() ? "(no id)" : "\"" + product.id + "\""; }

// The index carries both kind and size: 0 to 2 are Zoom, 3 to 5 are Zip, and index % 3 is the
// size. kZipCase is 4, so it is Zip (4 >= 3) and the middle size (4 % 3 = 1). StorePopUpManager
// decodes the stored pick the same way, so the numbers must change in both places together.
struct PackRow {
    const char* id;
    int index;
};
// Zip first, as the store's table reads.
constexpr PackRow kPacks[] = {
    {InAppPurchaseManager::kZipSixPack, 3},  {InAppPurchaseManager::kZipCase, 4},  {InAppPurchaseManager::kZipKeg, 5},
    {InAppPurchaseManager::kZoomSixPack, 0}, {InAppPurchaseManager::kZoomCase, 1}, {InAppPurchaseManager::kZoomKeg, 2},
};

} // namespace

const engine::MessageTable& InAppPurchaseManager::Messages() {
    static const auto table = engine::MessageTable::For<InAppPurchaseManager>()
                                  .On("PurchaseCompleted", &InAppPurchaseManager::PurchaseCompleted)
                                  .On("PurchaseFailed", &InAppPurchaseManager::PurchaseFailed)
                                  .On("StitchyPurchaseCompleted", &InAppPurchaseManager::StitchyPurchaseCompleted)
                                  .On("StarfruitPurchaseCompleted", &InAppPurchaseManager::StarfruitPurchaseCompleted)
                                  .On("StarfruitPurchaseCanceled", &InAppPurchaseManager::StarfruitPurchaseCanceled)
                                  .Build();
    return table;
}

// The manager that woke last is the live one. An earlier one may still be subscribed, but its
// callback fails the instance check and grants nothing.
void InAppPurchaseManager::Awake() { s_instance = this; }

void InAppPurchaseManager::OnEnable() {
    m_unclaimedSource = GetWorld().GetSystem<engine::PurchasingService>();
    if (!m_unclaimedSource) return;
    // The callback captures a handle instead of `this`, so it tests as empty once the component is
    // gone.
    engine::Ref<InAppPurchaseManager> self(this);
    m_unclaimedToken = m_unclaimedSource->UnclaimedCompletion.Subscribe([self](const Product& p, const std::string&) {
        // Only the live manager grants, so two scenes' managers never grant one purchase twice.
        if (self && instance() == self.Get()) self->GrantUnclaimed(p);
    });
}

void InAppPurchaseManager::OnDisable() {
    if (m_unclaimedSource) m_unclaimedSource->UnclaimedCompletion.Unsubscribe(m_unclaimedToken);
    // Cleared so that a second OnDisable does not unsubscribe a stale token; OnEnable fetches the
    // service afresh.
    m_unclaimedSource = nullptr;
}

// ---- the tables -------------------------------------------------------------------------------

int InAppPurchaseManager::GetNumberForPurchase(const Product& product) {
    for (const PackRow& row : kPacks)
        if (product.id == row.id) return row.index;
    engine::LogWarning("InAppPurchaseManager: " + IdText(product) + " is no Zoom or Zip pack");
    return StorePopUpManager::kNoItem;
}

// An unknown id still yields 6 because a button has reported a paid softball purchase.
// GrantUnclaimed compares the ids before it comes here, so an unrelated product never turns into
// softballs by that route.
int InAppPurchaseManager::GetStitchyPurchase(const Product& product) {
    if (product.id == kSoftballBox) return 24;
    if (product.id == kSoftballBucket) return 112;
    if (product.id != kSoftballPile)
        engine::LogWarning("InAppPurchaseManager: " + IdText(product) + " is no softball pack; granted as a pile");
    return 6;
}

// ---- the answers ------------------------------------------------------------------------------

void InAppPurchaseManager::PurchaseCompleted(Product product) {
    MarkBought();
    // Looked up once: the two writes below are the same value, and one warning is enough.
    const int index = GetNumberForPurchase(product);
    StorePopUpManager::SetSelectedItemIndex(index);
    if (Player* player = Player::Instance()) player->PurchaseSucceeded(product.id);
    else engine::LogWarning("InAppPurchaseManager: no player profile to grant " + IdText(product) + " to", this);
    // Runs after the profile grant, so a derby in progress refreshes from the new counts. In the
    // menu there is no derby and the step is skipped.
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->RefreshPlayerConsumables();
    StorePopUpManager::SetSelectedItemIndex(index);
    // The sound is chosen from the local index, not the stored pick. Index 4 passes true and plays
    // the Zip gain; kNoItem falls outside 0 to 5 and plays nothing.
    if (index >= 0 && index <= 5) PlayGainSound(index >= 3, zoomSource.Get(), zipSource.Get());
    StorePopUpManager::SetSelectedItemIndex(StorePopUpManager::kNoItem);
    // Releases the block that PickItem set when the item was pressed. PurchaseFailed has to do the
    // same, or the kit's input would stay blocked after a failed purchase.
    SetKitInputBlocked(false);
    RefreshStatsScreens();
}

void InAppPurchaseManager::PurchaseFailed(engine::PurchaseFailure failure) {
    engine::LogWarning("InAppPurchaseManager: purchase of " + IdText(failure.product) + " failed: " +
                           engine::ToString(failure.reason),
                       this);
    StorePopUpManager::SetSelectedItemIndex(StorePopUpManager::kNoItem);
    SetKitInputBlocked(false);
}

void InAppPurchaseManager::StitchyPurchaseCompleted(Product product) {
    MarkBought();
    // The product is moved into the coroutine's own parameter, because the routine outlives this
    // call and a reference would dangle after the first wait.
    StartCoroutine(StitchyWait(std::move(product)));
}

engine::Routine InAppPurchaseManager::StitchyWait(Product product) {
    co_await engine::WaitForSeconds(kGrantDelay);
    const int softballs = GetStitchyPurchase(product);
    // Looked up after the delay, since the scene's special may have come or gone meanwhile.
    // Without one the softballs go straight to the stored stock, which StitchySpecial::Start reads
    // in the next game.
    if (StitchySpecial* stitchy = StitchySpecial::instance()) {
        stitchy->ReceivePurchase(softballs);
    } else {
        engine::Log("InAppPurchaseManager: " + std::to_string(softballs) + " softballs stored for the next game", this);
        StitchySpecial::AddToStoredStock(softballs);
    }
}

void InAppPurchaseManager::StarfruitPurchaseCompleted(Product /*product*/) {
    MarkBought();
    StartCoroutine(StarfruitWait());
}

engine::Routine InAppPurchaseManager::StarfruitWait() {
    co_await engine::WaitForSeconds(kGrantDelay);
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->StarfruitBought();
    else engine::LogWarning("InAppPurchaseManager: starfruit bought with no game running; nothing to grant", this);
}

// The routine is started on the derby, not on this manager, so the derby owns its run. Without a
// derby a cancel has nothing to do.
void InAppPurchaseManager::StarfruitPurchaseCanceled() {
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->StartCoroutine(derby->SplatStarfruit());
}

// Packs, softballs and starfruit rejoin the handlers the buttons use, so both routes grant alike.
// An id that matches none of them is logged and changes nothing, not even the bought flag.
void InAppPurchaseManager::GrantUnclaimed(const Product& product) {
    engine::Log("InAppPurchaseManager: granting " + IdText(product) + ", whose purchase no button took");
    for (const PackRow& row : kPacks)
        if (product.id == row.id) return PurchaseCompleted(product);
    if (product.id == kSoftballPile || product.id == kSoftballBox || product.id == kSoftballBucket)
        return StitchyPurchaseCompleted(product);
    if (product.id == kStarfruitPack) {
        // The derby is checked before the handler is called, so starfruit with no game running
        // does not set the bought flag. StarfruitWait checks again because the game can end during
        // the delay.
        if (HRD_Manager_HomeRunDerby::Instance()) return StarfruitPurchaseCompleted(product);
        engine::LogWarning("InAppPurchaseManager: starfruit bought with no game running; nothing to grant", this);
        return;
    }
    engine::LogWarning("InAppPurchaseManager: " + IdText(product) + " is not sold here; nothing granted", this);
}

} // namespace game
