// The ad placements over the scripted ads stand-in: the interstitial gate, and the rewarded ads'
// results for the menu, the derby, the Stitchy buy window and the slugger offer.
#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "game/derby/SluggerSpecial.h"
#include "game/store/AdsManager.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StoreFixture.h"

namespace storetest {
namespace {

// Drives an AdsManager by hand: a test sets what the ad service has ready and what kind of content
// it holds, calls the manager as the game would, and then reads the list of shows, the grants, the
// log and the input block. Results travel in two stages, queued on the service first and handed to
// the manager's handler by a later Step. RewardedAds adds a Stitchy special and a slugger offer,
// so that grants have somewhere to land. Player, PlayerPrefs and the selected store item are
// shared static state, so the tests set the values they depend on or start from the fixture's
// reset.
class Ads : public StoreFixture {
protected:
    Ads() {
        World::BuildScope scope(world());
        manager = Make("Ads")->AddComponent<AdsManager>();
    }
    // Counts over the service's whole show history, which is not cleared between passes, so
    // callers compare with a count taken beforehand.
    int Interstitials() const {
        int n = 0;
        for (const std::string& s : ads.GetShows()) n += s == AdsManager::kInterstitial;
        return n;
    }
    /// Ends a show that has no handler, so the next can start.
    void EndAnyShow() {
        if (ads.IsShowing()) ads.EndShow(ShowResult::Finished);
        Step();
    }
    AdsManager* manager = nullptr;
};

TEST_F(Ads, StartInitialisesTheServiceWithTheGameId) {
    Step();
    EXPECT_EQ(AdsManager::instance(), manager);
    EXPECT_EQ(ads.GetInitializeCount(), 1);
    EXPECT_EQ(ads.GetGameId(), "fruit-derby");
    EXPECT_FALSE(ads.IsTestMode());
}

TEST_F(Ads, InterstitialGate) {
    // Eight passes, of which one expects shows: nothing bought, not held back, ad ready. There
    // gate is 1, giving one show at the fifth hit and a second at game over.
    for (int bought : {0, 1})
        for (bool blocked : {false, true})
            for (bool ready : {false, true}) {
                SCOPED_TRACE("bought " + std::to_string(bought) + (blocked ? ", held back" : "") + (ready ? ", ready" : ""));
                // playedFive lives on the manager, so a new manager is what gives the pass its
                // fifth-hit chance back.
                world().DestroyImmediate(&manager->GetGameObject());
                manager = Make("Ads")->AddComponent<AdsManager>(); // a new game
                Step();
                PlayerPrefs::SetInt("BoughtAnything", bought);
                ads.SetReady(AdsManager::kInterstitial, ready);
                ads.SetContent(AdsManager::kInterstitial, AdContentKind::Ad);
                manager->tempBlock = blocked;
                const int before = Interstitials();
                const int gate = ready && !bought && !blocked ? 1 : 0;

                manager->HitHappened(4);
                EXPECT_EQ(Interstitials() - before, 0);
                manager->HitHappened(5);
                EXPECT_EQ(Interstitials() - before, gate);
                EXPECT_EQ(manager->playedFive, ready) << "the chance is used when the ad is ready, shown or not";
                EndAnyShow();
                // Lifting the block proves the chance was spent rather than postponed. With an ad
                // ready but held back, playedFive is already true, so another fifth hit and a
                // sixth still show nothing.
                manager->tempBlock = false;
                manager->HitHappened(5);
                manager->HitHappened(6);
                EXPECT_EQ(Interstitials() - before, gate) << "one chance a game";
                EndAnyShow();
                // The block goes back on because game over passes the same gate; without this the
                // held-back pass with a ready ad would show one.
                manager->tempBlock = blocked;
                manager->GameOver();
                EXPECT_EQ(Interstitials() - before, 2 * gate);
                EndAnyShow();
            }
    // A promotion in the placement is no ad.
    ads.SetContent(AdsManager::kInterstitial, AdContentKind::Promo);
    // The last pass ended with a purchase recorded, the block on and the ad ready. Clearing the
    // first two leaves the content kind as the one thing that can stop the show.
    PlayerPrefs::SetInt("BoughtAnything", 0);
    manager->tempBlock = false;
    const int before = Interstitials();
    manager->GameOver();
    EXPECT_EQ(Interstitials(), before);
}

class RewardedAds : public Ads {
protected:
    RewardedAds() {
        World::BuildScope scope(world());
        stitchy = Make("Stitchy")->AddComponent<StitchySpecial>();
        stitchy->stitchyPurchaseWindow = Make("BuyWindow");
        slugger = Make("Slugger")->AddComponent<SluggerSpecial>();
        slugger->sluggerWindow = Make("SluggerWindow")->AddComponent<RectTransform>();
        slugger->sluggerSprite = Make("SluggerButton")->AddComponent<RectTransform>();
        slugger->maxStarfruit = 0; // no derby here to take lives
    }
    // The first Step lets the components start before a test calls them. The three rewarded
    // placements then begin ready, and a test that needs one missing turns it off itself.
    void SetUp() override {
        Step();
        for (const char* p : {AdsManager::kMenuConsumable, AdsManager::kGameConsumable, AdsManager::kSlugger}) {
            ads.SetReady(p, true);
            ads.SetContent(p, AdContentKind::RewardedAd);
        }
    }
    StitchySpecial* stitchy = nullptr;
    SluggerSpecial* slugger = nullptr;
};

TEST_F(RewardedAds, ResultsGrantLogAndCloseAsTheirPlacementSays) {
    enum Kind { Menu, Derby, Stitchy, Slugger };
    struct Case {
        Kind kind;
        ShowResult result;
        const char* line;
        LogLevel level;
        int zoom, zip, softballs;
        const char* sound;
        bool blocked;
    };
    // The numbers are totals, not gains, from a start of 10 zoom, 10 zip and 3 softballs. A
    // finished menu ad for zip gives 10 + 2 = 12, and a finished Stitchy ad gives 3 + 2 = 5. For
    // Menu, Derby and Stitchy a skipped or failed ad leaves the input block on, while the slugger
    // lifts it on all three results.
    const Case cases[] = {
        {Menu, ShowResult::Finished, "The ad was successfully shown.", LogLevel::Info, 10, 12, 3, "Zip Gain", false},
        {Menu, ShowResult::Skipped, "The ad was skipped before reaching the end.", LogLevel::Info, 10, 10, 3, nullptr, true},
        {Menu, ShowResult::Failed, "The ad failed to be shown.", LogLevel::Error, 10, 10, 3, nullptr, true},
        {Derby, ShowResult::Finished, "The ad was successfully shown.", LogLevel::Info, 12, 10, 3, "Zoom Gain", false},
        {Derby, ShowResult::Skipped, "The ad was skipped before reaching the end.", LogLevel::Info, 10, 10, 3, nullptr, true},
        {Derby, ShowResult::Failed, "The ad failed to be shown.", LogLevel::Error, 10, 10, 3, nullptr, true},
        {Stitchy, ShowResult::Finished, "The ad was successfully shown.", LogLevel::Info, 10, 10, 5, nullptr, false},
        {Stitchy, ShowResult::Skipped, "The ad was skipped before reaching the end.", LogLevel::Info, 10, 10, 3, nullptr, true},
        {Stitchy, ShowResult::Failed, "The ad failed to be shown.", LogLevel::Error, 10, 10, 3, nullptr, true},
        {Slugger, ShowResult::Finished, "The slugger ad was successfully shown.", LogLevel::Info, 12, 11, 4, nullptr, false},
        {Slugger, ShowResult::Skipped, "The slugger ad was skipped before reaching the end.", LogLevel::Info, 10, 10, 3, nullptr, false},
        {Slugger, ShowResult::Failed, "The slugger ad failed to be shown.", LogLevel::Error, 10, 10, 3, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.result)) + " ad of kind " + std::to_string(int(c.kind)));
        Player::SetZoom(10);
        Player::SetZip(10);
        Player::SetNumPurchases(0);
        // Grants the difference, which may be negative: after the finished Stitchy row left 5,
        // this adds -2 to get back to 3.
        stitchy->ReceivePurchaseSilent(3 - stitchy->numStitchies);
        stitchy->stitchyPurchaseWindow->SetActive(true);
        slugger->sluggerWindow->GetGameObject().SetActive(true);
        manager->tempBlock = false;
        slugger->curStitchy = 1;
        kit->SetInputBlocked(true); // as the window or button that started the ad left it
        // The result is dropped on purpose: the call marks sounds that are already playing as
        // heard, so later checks see just this row's.
        Heard();
        log().Clear();

        switch (c.kind) {
        case Menu: manager->ShowRewardedAdMenu(true); break;
        case Derby: manager->ShowRewardedAd(false); break;
        case Stitchy: manager->ShowRewardedAdStitchy(); break;
        // The arguments run softballs, starfruit, zoom, zip, hence the expected totals of 4
        // softballs, 12 zoom and 11 zip.
        case Slugger: manager->ShowRewardedAdSlugger(1, 0, 2, 1); break;
        }
        // Stops the test here, since a result queued with no show running would make the checks
        // below meaningless.
        ASSERT_TRUE(ads.IsShowing());
        ads.QueueResult(c.result);
        Step(); // the show ends and its result reaches the handler
        EXPECT_TRUE(log().Has(c.level, c.line));
        EXPECT_EQ(Player::Zoom(), c.zoom);
        EXPECT_EQ(Player::Zip(), c.zip);
        EXPECT_EQ(stitchy->numStitchies, c.softballs);
        EXPECT_EQ(Blocked(), c.blocked);
        EXPECT_EQ(Index(), -1);
        if (c.kind == Menu || c.kind == Derby)
            EXPECT_EQ(Player::NumPurchases(), c.result == ShowResult::Finished ? 1 : 0);
        if (c.kind == Stitchy && c.result == ShowResult::Finished) EXPECT_FALSE(stitchy->stitchyPurchaseWindow->IsActiveSelf());
        if (c.kind == Slugger) {
            EXPECT_FALSE(slugger->sluggerWindow->GetGameObject().IsActiveSelf()) << "every result closes the offer";
            EXPECT_EQ(manager->tempBlock, c.result == ShowResult::Finished);
        }
        EXPECT_TRUE(Heard().empty()) << "the gain sound waits a frame";
        Step();
        EXPECT_EQ(Heard(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
}

TEST_F(RewardedAds, APlacementNotReadyShowsNothingAndKeepsTheKind) {
    ads.SetReady(AdsManager::kGameConsumable, false);
    // Set to the opposite of what the next call asks for, so a manager that recorded the kind
    // before checking readiness would be caught.
    manager->zipAd = true;
    manager->ShowRewardedAd(false);
    manager->ShowRewardedAdStitchy();
    EXPECT_TRUE(ads.GetShows().empty());
    EXPECT_TRUE(manager->zipAd);
    // The slugger's counts are kept before readiness is asked.
    ads.SetReady(AdsManager::kSlugger, false);
    EXPECT_FALSE(manager->SluggerAdReady());
    manager->ShowRewardedAdSlugger(1, 2, 0, 1);
    EXPECT_TRUE(ads.GetShows().empty());
    EXPECT_EQ(manager->numNewStitchy, 1);
    EXPECT_EQ(manager->numNewStarfruit, 2);
    EXPECT_EQ(manager->numNewZoom, 0);
    EXPECT_EQ(manager->numNewZip, 1);
}

TEST_F(RewardedAds, AResultAfterTheSceneHasGoneReachesNothing) {
    manager->ShowRewardedAd(true);
    ads.QueueResult(ShowResult::Finished);
    // The manager goes after the result is queued but before a Step delivers it. The late result
    // must be logged and dropped, leaving zip at its starting 10.
    world().DestroyImmediate(&manager->GetGameObject());
    StepFrames(3);
    EXPECT_EQ(Player::Zip(), 10);
    EXPECT_TRUE(log().Contains("after its scene had gone"));
}

TEST_F(RewardedAds, WithoutTheSluggerOfferTheGrantStillHappens) {
    // With the offer gone there is no window to close, yet one zoom and one zip must still be
    // added, 10 + 1 = 11 each, with a single log line about the missing offer.
    world().DestroyImmediate(&slugger->GetGameObject());
    manager->ShowRewardedAdSlugger(0, 0, 1, 1);
    ads.QueueResult(ShowResult::Finished);
    StepFrames(2);
    EXPECT_EQ(Player::Zoom(), 11);
    EXPECT_EQ(Player::Zip(), 11);
    EXPECT_EQ(log().CountContaining("no slugger offer"), 1);
}

} // namespace
} // namespace storetest
