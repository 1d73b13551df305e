// The store pop-up's older grant path, which a scene may still bind to fixed-text buttons.
#include <string>
#include <vector>

#include "game/store/StoreFixture.h"

namespace storetest {
namespace {

// Calls the store pop-up's handlers directly, with no purchase running behind them. The selected
// item index is a static that ties the steps together: a test sets it as the player's pick, the
// success handler grants by it, and the failure handler and answered alerts reset it to -1. Since
// it and the refresh flags outlive a single call, the loops set them again on each pass.
class OlderGrantPath : public StoreFixture {};

TEST_F(OlderGrantPath, SucceededGrantsByThePickAndRaisesTheRefreshOfItsScreen) {
    StorePopUpManager* store = MakeStore();
    struct Case {
        int index;
        bool onStats;
        int zoom, zip;
        const char* event;
    };
    // Index 0 adds 6 zoom (10 to 16) and index 4 adds 24 zip (10 to 34). Indexes 6 and -1 grant
    // nothing and send no event, but still count as a purchase and raise a refresh.
    const Case cases[] = {
        {0, false, 16, 10, "iap_ZoomSuccess"}, {4, true, 10, 34, "iap_ZipSuccess"},
        {6, false, 10, 10, nullptr},           {-1, true, 10, 10, nullptr},
    };
    int purchases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Player::SetZoom(10);
        Player::SetZip(10);
        // Both flags start lowered so the checks can tell which one was raised: the stats screen's
        // or the derby's, never both.
        StatsScreenManager::SetRefreshStats(false);
        HRD_Manager_HomeRunDerby::RefreshConsumables = false;
        store->StatScreenStore = c.onStats;
        StorePopUpManager::SetSelectedItemIndex(c.index);
        analytics.recorder.calls.clear();
        store->PurchaseSucceeded("any");
        EXPECT_EQ(Player::NumPurchases(), ++purchases);
        EXPECT_EQ(Player::Zoom(), c.zoom);
        EXPECT_EQ(Player::Zip(), c.zip);
        EXPECT_EQ(Index(), c.index) << "this path leaves the pick as it was";
        EXPECT_EQ(StatsScreenManager::RefreshStats(), c.onStats);
        EXPECT_EQ(HRD_Manager_HomeRunDerby::RefreshConsumables, !c.onStats);
        EXPECT_EQ(analytics.recorder.calls.size(), c.event ? 1u : 0u);
        if (c.event && !analytics.recorder.calls.empty()) EXPECT_EQ(analytics.recorder.calls[0].name, c.event);
    }
}

TEST_F(OlderGrantPath, FailedAndTheAlertAnswersClearThePickAndLiftTheBlock) {
    StorePopUpManager* store = MakeStore();
    StorePopUpManager::SetSelectedItemIndex(3);
    kit->SetInputBlocked(true);
    analytics.recorder.calls.clear();
    store->PurchaseFailed("declined");
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(analytics.recorder.calls,
              (std::vector<testkit::AnalyticsCall>{{"event", "iap_Failure", {{"Error", "declined"}}}}));

    struct Case {
        const char* alert;
        const char* button;
        bool answered;
        const char* sound;
    };
    // The first two rows are answered and clear the pick. Cancel on the failed-purchase alert, and
    // an alert of unknown name, must leave both pick and block alone.
    const Case cases[] = {
        {"VellInAppPurchaseAndroidPurchaseSuccessful", "Okay", true, "Zip Gain"},
        {"VellInAppPurchaseiOSNoInternet", "Okay", true, nullptr},
        {"VellInAppPurchaseiOSPurchaseFailed", "Cancel", false, nullptr},
        {"SomethingElse", "Okay", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        // The fixture's sounds last 0.25 seconds, so 0.3 lets one from the previous row finish;
        // the Heard call then discards what was already started.
        StepSeconds(0.3f);
        Heard();
        StorePopUpManager::SetSelectedItemIndex(3);
        kit->SetInputBlocked(true);
        store->AlertButtonPressed(c.alert, c.button);
        EXPECT_EQ(Index(), c.answered ? -1 : 3);
        EXPECT_EQ(Blocked(), !c.answered);
        EXPECT_EQ(Heard(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace storetest
