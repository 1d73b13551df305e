// The store pop-up's picks and the purchase grants: the pack table, the pick flows through the
// template's buttons and the purchasing stand-in, softballs and starfruit, and lost completions.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/kit/SpriteText.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/DerbySceneFixture.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StoreFixture.h"

namespace storetest {
namespace {

using Access = game::HRD_ManagerTestAccess;

class StorePurchase : public StoreFixture {
protected:
    /// A derby with its two counters.
    void MakeDerby() {
        // The qualified name is needed because this method hides the base version, which takes the
        // set-up function.
        StoreFixture::MakeDerby([this](HRD_Manager_HomeRunDerby& d) {
            d.NumBatPowerConsumables = Make("ZoomCount")->AddComponent<SpriteText>();
            d.NumContactRatingConsumables = Make("ZipCount")->AddComponent<SpriteText>();
        });
    }
    // Zoom first, then Zip: "16/10" after a Zoom six pack.
    std::string Counters() const {
        return derby->NumBatPowerConsumables->GetText() + "/" + derby->NumContactRatingConsumables->GetText();
    }
};

TEST_F(StorePurchase, PackTableGrantsCountsSoundsAndClears) {
    StorePopUpManager* store = MakeStore();
    ASSERT_TRUE(store);
    MakeDerby();
    StepFrames(2);
    // zoom and zip are expected totals, not amounts. From 10, a six pack adds 6 (16), a case 24
    // (34) and a keg 112 (122); the rows that warn leave both at 10.
    struct Case {
        const char* id;
        int zoom, zip;
        const char* sound;
        bool warned;
    };
    // Zoom and Zip start at 10 each (a fresh profile).
    const Case cases[] = {
        {"QXBLFR_IAP_ZIP_SIXPACK", 10, 16, "Zip Gain", false}, {"QXBLFR_IAP_ZIP_CASE", 10, 34, "Zip Gain", false},
        {"QXBLFR_IAP_ZIP_KEG", 10, 122, "Zip Gain", false},    {"QXBLFR_IAP_ZOOM_SIXPACK", 16, 10, "Zoom Gain", false},
        {"QXBLFR_IAP_ZOOM_CASE", 34, 10, "Zoom Gain", false},  {"QXBLFR_IAP_ZOOM_KEG", 122, 10, "Zoom Gain", false},
        {"QXBL_IAP_ZIP_CASE", 10, 10, nullptr, true},          {"", 10, 10, nullptr, true},
    };
    // Runs on across the cases, since the player's purchase count is not reset between them; it
    // ends at 8.
    int purchases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("product \"") + c.id + "\"");
        // Both counts go back to 10 each turn, or the grants would add up from row to row.
        Player::SetZoom(10);
        Player::SetZip(10);
        PlayerPrefs::SetInt("BoughtAnything", 0);
        store->Init(false, "Zip");
        store->StoreItem5ButtonPressed(); // a pick waits; the answer's id decides the grant
        EXPECT_TRUE(Blocked());
        // Button 5 is stored as index 4, the Zip case. The first row still expects 16, the six
        // pack's total, and not the case's 34.
        EXPECT_EQ(Index(), 4);
        Heard();
        // The dash shows that a completion rewrites both counters, even when nothing was granted
        // and they must read "10/10".
        derby->NumBatPowerConsumables->SetText("-");
        derby->NumContactRatingConsumables->SetText("-");
        log().Clear();

        // No step follows, so the grant, the cleared pick and the lifted block must all be done
        // when this call returns.
        Till()->PurchaseCompleted(Product{c.id});
        EXPECT_EQ(Player::NumPurchases(), ++purchases) << "every completion counts, granted or not";
        EXPECT_EQ(Player::Zoom(), c.zoom);
        EXPECT_EQ(Player::Zip(), c.zip);
        EXPECT_EQ(Heard(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_EQ(Index(), -1);
        EXPECT_EQ(Bought(), 1);
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(Counters(), std::to_string(c.zoom) + "/" + std::to_string(c.zip));
        EXPECT_FALSE(StatsScreenManager::RefreshStats()) << "the derby's store is not the stats panel's";
        EXPECT_EQ(log().Count(LogLevel::Warning), c.warned ? 1 : 0);
        if (c.warned) EXPECT_TRUE(log().Has(LogLevel::Warning, "is no Zoom or Zip pack"));
        StepSeconds(0.3f); // the sounds end, freeing their sources
    }
    // On the stats panel a purchase asks the panel to refresh.
    store->Init(true, "Zoom");
    store->StoreItem1ButtonPressed();
    Till()->PurchaseCompleted(Product{"QXBLFR_IAP_ZOOM_SIXPACK"});
    EXPECT_TRUE(StatsScreenManager::RefreshStats());
}

TEST_F(StorePurchase, OneTapOnAPackPicksAndBuysIt) {
    StorePopUpManager* store = MakeStore();
    store->Init(false, "Zip");
    analytics.recorder.calls.clear();
    // One tap works both components of the button: the kit button's method stores the pick and
    // blocks input, and the purchase button sends the request for its product.
    Tap(Find("ZipCaseButton"));
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(Index(), 4);
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX MenuClick"});
    EXPECT_EQ(analytics.recorder.calls,
              (std::vector<testkit::AnalyticsCall>{{"event", "iap_Zip_Select", {{"Amount", "Case"}, {"PlayerLevel", "1"}}}}));
    ASSERT_EQ(purchasing.GetRequests().size(), 1u);
    EXPECT_EQ(purchasing.GetRequests()[0].productId, "QXBLFR_IAP_ZIP_CASE");

    // The request is answered by its id, and the checks wait for one frame, unlike those after a
    // direct Till() call.
    purchasing.Complete(purchasing.GetRequests()[0].requestId, "tx-1");
    Step();
    EXPECT_EQ(Player::Zip(), 34);
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Bought(), 1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Zip Gain"});
}

TEST_F(StorePurchase, AFailedPickGrantsNothingAndLiftsTheBlock) {
    StorePopUpManager* store = MakeStore();
    store->Init(false, "Zoom");
    Tap(Find("ZoomKegButton"));
    EXPECT_EQ(Index(), 2);
    purchasing.Fail(purchasing.GetRequests()[0].requestId, PurchaseFailureReason::PaymentDeclined);
    Step();
    EXPECT_EQ(Player::Zoom(), 10);
    // A failure is not counted as a purchase, whereas a completion with an unknown id is.
    EXPECT_EQ(Player::NumPurchases(), 0);
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Bought(), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "purchase of \"QXBLFR_IAP_ZOOM_KEG\" failed: PaymentDeclined"));
}

TEST_F(StorePurchase, APickThatCannotStartIsAFailureNotABlockForGood) {
    StorePopUpManager* store = MakeStore();
    store->Init(false, "Zoom");
    // With no product id no request is made, so no answer can ever come. The failure itself must
    // clear the pick and lift the block, or input would stay blocked.
    Find("ZoomCaseButton")->GetComponent<PurchaseButton>()->productId = "";
    Tap(Find("ZoomCaseButton"));
    EXPECT_TRUE(purchasing.GetRequests().empty());
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log().Has(LogLevel::Warning, "failed: ProductUnavailable"));

}

TEST_F(StorePurchase, AnUnansweredPickSurvivesARestart) {
    StorePopUpManager* store = MakeStore();
    store->Init(false, "Zip");
    Tap(Find("ZipKegButton"));
    EXPECT_EQ(Index(), 5);
    // The program ends before the store answers; the next one reads the pick back.
    world().DestroyImmediate(storeRoot);
    world().DestroyImmediate(&player->GetGameObject());
    // Clears what is held in memory, so the index read below has to come from storage.
    ResetStatics();
    World next;
    EXPECT_EQ(Index(), 5);
    // The empty id makes the stored pick decide: index 5 is the Zip keg, so 10 + 112 = 122.
    next.CreateGameObject("Player")->AddComponent<Player>()->PurchaseSucceeded("");
    EXPECT_EQ(Player::Zip(), 122);
    EXPECT_EQ(Index(), -1);
}

TEST_F(StorePurchase, ATamperedPickGrantsNothing) {
    // -2 lies just below -1, the value for no pick, so a test for -1 alone would let it through.
    for (int stored : {8, -2, 1000}) {
        SCOPED_TRACE(stored);
        // Written straight to storage, past SetSelectedItemIndex, so the check under test is the
        // one made on reading.
        SecurePrefs::SetInt("SelectedItemIndex", stored);
        log().Clear();
        EXPECT_EQ(Index(), -1);
        EXPECT_TRUE(log().Has(LogLevel::Warning, "stored SelectedItemIndex " + std::to_string(stored) + " is no item"));
        player->PurchaseSucceeded("");
        EXPECT_EQ(Player::Zip(), 10);
        EXPECT_EQ(Player::Zoom(), 10);
    }
}

TEST_F(StorePurchase, SoftballsArriveATenthOfASecondLater) {
    MakeStore();
    StitchySpecial* stitchy = Make("Stitchy")->AddComponent<StitchySpecial>();
    Step();
    struct Case {
        const char* id;
        int softballs;
        bool warned;
    };
    // Unlike the Zoom and Zip packs, an unknown id is not refused here: it grants the pile's 6 and
    // logs a warning.
    const Case cases[] = {{"QXBLFR_IAP_SOFTBALL_BOX", 24, false},
                          {"QXBLFR_IAP_SOFTBALL_BUCKET", 112, false},
                          {"QXBLFR_IAP_SOFTBALL_PILE", 6, false},
                          {"QXBLFR_IAP_ZIP_CASE", 6, true},
                          {"", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The stock carries over from case to case, so each grant is measured from here.
        const int before = stitchy->numStitchies;
        PlayerPrefs::SetInt("BoughtAnything", 0);
        log().Clear();
        Till()->StitchyPurchaseCompleted(Product{c.id});
        EXPECT_EQ(Bought(), 1);
        // The two steps straddle the delay: at 0.05 s nothing has come, at 0.15 s the softballs
        // have. The bought flag is set without waiting.
        StepSeconds(0.05f);
        EXPECT_EQ(stitchy->numStitchies, before) << "not yet";
        StepSeconds(0.1f);
        EXPECT_EQ(stitchy->numStitchies, before + c.softballs);
        EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), before + c.softballs);
        EXPECT_EQ(log().Has(LogLevel::Warning, "is no softball pack; granted as a pile"), c.warned);
    }
}

TEST_F(StorePurchase, StarfruitSetsFiveLivesAndACancelEndsTheGame) {
    MakeStore();
    auto* states = Make("GameStateManager")->AddComponent<Vellora::VellGameStateManager>();
    MakeDerby();
    StepFrames(2);
    // Starting from 1 tells setting from adding, which would give 6.
    Access::Lives(*derby) = 1;
    Till()->StarfruitPurchaseCompleted(Product{"QXBLFR_IAP_STARFRUIT"});
    EXPECT_EQ(Bought(), 1);
    StepSeconds(0.05f);
    EXPECT_EQ(Access::Lives(*derby), 1);
    StepSeconds(0.1f);
    EXPECT_EQ(Access::Lives(*derby), 5) << "set, not added";

    // Five lives are left at this point, so reaching the result state shows that the cancel ends
    // the game, not a lack of lives.
    Till()->StarfruitPurchaseCanceled();
    StepSeconds(1);
    const auto* state = states->CurrentState();
    // Must come before the typeid below, which throws on a dereferenced null pointer.
    ASSERT_TRUE(state);
    EXPECT_EQ(typeid(*state), typeid(Vellora::ResultState));
}

TEST_F(StorePurchase, ACompletionWhoseButtonIsGoneIsGrantedOnce) {
    StorePopUpManager* store = MakeStore();
    store->Init(false, "Zoom");
    Tap(Find("ZoomCaseButton"));
    // The id is kept because the request outlives the button that made it.
    const auto request = purchasing.GetRequests()[0].requestId;
    // The scene changes while the store works: the next scene's store takes the grant.
    world().DestroyImmediate(storeRoot);
    ASSERT_TRUE(MakeStore());
    purchasing.Complete(request, "tx-1");
    Step();
    EXPECT_EQ(Player::Zoom(), 34);
    EXPECT_EQ(Player::NumPurchases(), 1);
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(Blocked());
    // The store replays it (and another it never told of): the first is dropped, the second granted.
    purchasing.Replay("QXBLFR_IAP_ZOOM_CASE", "tx-1");
    purchasing.Replay("QXBLFR_IAP_ZIP_SIXPACK", "tx-2");
    Step();
    // Granting tx-1 a second time would give 58. The new Zip six pack takes 10 to 16 and the
    // purchase count to 2.
    EXPECT_EQ(Player::Zoom(), 34);
    EXPECT_EQ(Player::Zip(), 16);
    EXPECT_EQ(Player::NumPurchases(), 2);

    // Softballs bought outside a game wait in the stored stock for the next one.
    purchasing.Replay("QXBLFR_IAP_SOFTBALL_BOX", "tx-4");
    // Longer than the tenth of a second softballs take to arrive.
    StepSeconds(0.2f);
    // No StitchySpecial exists in this test, so the box's 24 go onto the stored stock, which
    // starts at 3.
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 3 + 24);

    // A starfruit pack outside a game has nothing to grant.
    log().Clear();
    // This test makes no derby, so there are no lives to set and the warning is the only result
    // checked.
    purchasing.Replay("QXBLFR_IAP_STARFRUIT", "tx-3");
    Step();
    EXPECT_TRUE(log().Has(LogLevel::Warning, "starfruit bought with no game running; nothing to grant"));
}

} // namespace
} // namespace storetest
