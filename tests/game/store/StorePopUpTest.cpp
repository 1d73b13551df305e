// The store pop-up made from its template: opening for each type on and off the stats panel,
// and closing on the stats panel and in the derby (where it waits for its click in real time).
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/PauseState.h"
#include "game/profile/PlacementManager.h"
#include "game/store/StoreFixture.h"

namespace storetest {
namespace {

// Builds the pop-up through the shared fixture, drives it with Init and CancelButtonPressed, and
// reads the outcome from the object tree, the static flags, the analytics recorder and the log.
// Parked means the root sits at x = -3000 with both panels inactive. On the stats panel a close
// finishes inside the call; in the derby it finishes on a later frame, so those tests have their
// own fixture, which first puts the game in its paused, store-open state and then tests for
// closure between steps.
class StorePopUp : public StoreFixture {};

TEST_F(StorePopUp, RestsParkedWithBothPanelsHidden) {
    StorePopUpManager* store = MakeStore();
    ASSERT_TRUE(store);
    EXPECT_FLOAT_EQ(storeRoot->GetTransform().GetPosition().x, -3000);
    EXPECT_FALSE(store->ZoomParent->IsActiveSelf());
    EXPECT_FALSE(store->ZipParent->IsActiveSelf());
    EXPECT_TRUE(store->StatScreenStore);
    // Three pack buttons a panel, each carrying its purchase.
    const char* const packs[] = {"ZoomSixPackButton", "ZoomCaseButton", "ZoomKegButton",
                                 "ZipSixPackButton",  "ZipCaseButton",  "ZipKegButton"};
    const char* const ids[] = {"QXBLFR_IAP_ZOOM_SIXPACK", "QXBLFR_IAP_ZOOM_CASE", "QXBLFR_IAP_ZOOM_KEG",
                               "QXBLFR_IAP_ZIP_SIXPACK",  "QXBLFR_IAP_ZIP_CASE",  "QXBLFR_IAP_ZIP_KEG"};
    // The two arrays run in parallel, and the order also fixes the method number: i = 4 is the Zip
    // case, so its button must call StoreItem5ButtonPressed.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(packs[i]);
        GameObject* b = Find(packs[i]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetComponent<KitButton>()->method, "StoreItem" + std::to_string(i + 1) + "ButtonPressed");
        EXPECT_EQ(b->GetComponent<PurchaseButton>()->productId, ids[i]);
        EXPECT_TRUE(purchasing.HasProduct(ids[i]));
    }
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
}

TEST_F(StorePopUp, InitShowsThePanelOfItsTypeAndPlacesTheCloseButton) {
    struct Case {
        bool onStats;
        const char* type;
        bool zoomShown, zipShown;
        const char* event;
    };
    const Case cases[] = {
        {true, "Zip", false, true, "iap_Zip_Menu"},    {false, "Zip", false, true, "iap_Zip_Menu"},
        {true, "Zoom", true, false, "iap_Zoom_Menu"},  {false, "Zoom", true, false, "iap_Zoom_Menu"},
        {true, "Stitchy", false, false, nullptr},      {false, "Stitchy", false, false, nullptr},
    };
    // The event reports the level plus one, so the 3 set here is expected as "4".
    Player::SetCurrentLevel(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.onStats ? " on the stats panel" : " in the derby"));
        StorePopUpManager* store = MakeStore();
        Transform& anchor = store->CloseButtonAnchor->GetTransform();
        // Centring the anchor first means that positive x and y afterwards can only come from
        // Init; z is kept.
        anchor.SetPosition({0, 0, anchor.GetPosition().z});
        analytics.recorder.calls.clear();
        store->Init(c.onStats, c.type);
        EXPECT_EQ(store->SelectedType, c.type);
        EXPECT_EQ(store->StatScreenStore, c.onStats);
        EXPECT_EQ(store->ZoomParent->IsActiveSelf(), c.zoomShown);
        EXPECT_EQ(store->ZipParent->IsActiveSelf(), c.zipShown);
        // Stays empty for a type with no event, so the exact comparison also proves that nothing
        // was sent.
        std::vector<testkit::AnalyticsCall> want;
        if (c.event)
            want.push_back({"event", c.event, {{"Location", c.onStats ? "Stats Menu" : "In-Game"}, {"PlayerLevel", "4"}}});
        EXPECT_EQ(analytics.recorder.calls, want);
        // The anchor goes to the top right corner through the kit's camera, whatever the type.
        EXPECT_GT(anchor.GetPosition().x, 0);
        EXPECT_GT(anchor.GetPosition().y, 0);
        // Removes this case's pop-up at once, so the next turn starts from a fresh one.
        world().DestroyImmediate(storeRoot);
    }
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(StorePopUp, ClosingOnTheStatsPanelParksAtOnce) {
    StorePopUpManager* store = MakeStore();
    // Nonzero y and z let the later check show that parking changes x alone.
    storeRoot->GetTransform().SetPosition({0, 5, -40});
    store->Init(true, "Zip");
    StatsScreenManager::SetStorePopupShowing(true);
    // Drops the sounds heard so far, leaving just the click for the comparison after the close.
    Heard();
    store->CancelButtonPressed();
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX MenuClick"});
    EXPECT_FALSE(StatsScreenManager::StorePopupShowing());
    EXPECT_EQ(storeRoot->GetTransform().GetPosition(), Vector3(-3000, 5, -40));
    EXPECT_FALSE(store->ZipParent->IsActiveSelf());
    EXPECT_FALSE(store->ZoomParent->IsActiveSelf());
}

// Sets up a derby with its store open, and checks that the separate signs of closing change
// together.
class StoreClosingInTheDerby : public StoreFixture {
protected:
    StorePopUpManager* Open() {
        states = Make("GameStateManager")->AddComponent<Vellora::VellGameStateManager>();
        StorePopUpManager* store = MakeStore();
        storeRoot->GetTransform().SetPosition({0, 0, -40});
        store->Init(false, "Zoom");
        states->ChangeState<Vellora::PauseState>();
        HRD_Manager_HomeRunDerby::SetStorePopUpShowing(true);
        HRD_Manager_HomeRunDerby::StoreShowing = true;
        // A pick and an input block are left in place so that the tests can show closing touches
        // neither.
        StorePopUpManager::SetSelectedItemIndex(1);
        kit->SetInputBlocked(true);
        return store;
    }
    // Besides answering, each call expects the play state, both store flags and the parked
    // position to agree, so polling it every frame fails the test on a half-closed store.
    bool Closed() const {
        const auto* s = states->CurrentState();
        // typeid compares the exact class, so a state derived from GamePlayState would not count
        // as playing; a null state counts as not playing.
        const bool playing = s && typeid(*s) == typeid(Vellora::GamePlayState);
        const bool parked = storeRoot->GetTransform().GetPosition() == Vector3(-3000, 0, -40);
        EXPECT_EQ(playing, parked);
        EXPECT_EQ(!HRD_Manager_HomeRunDerby::StoreShowing, parked);
        EXPECT_EQ(!HRD_Manager_HomeRunDerby::StorePopUpShowing(), parked);
        return parked;
    }
    Vellora::VellGameStateManager* states = nullptr;
};

TEST_F(StoreClosingInTheDerby, WithoutAClickItReturnsToPlayOneFrameLater) {
    StorePopUpManager* store = Open();
    world().DestroyImmediate(&sounds->GetGameObject()); // no sound manager: the click gives no reference
    store->CancelButtonPressed();
    // Even with no click to wait for, the close is not finished within the call itself.
    EXPECT_FALSE(Closed());
    Step();
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(store->ZoomParent->IsActiveSelf());
    // Closing neither changes the pick nor lifts the block.
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(Blocked());
}

TEST_F(StoreClosingInTheDerby, WithAClickItWaitsTheClickAndAMomentInRealTime) {
    StorePopUpManager* store = Open();
    EXPECT_EQ(Time::TimeScale(), 0) << "the derby is paused while its store shows";
    store->CancelButtonPressed();
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX MenuClick"});
    // The time scale is 0, so scaled time would stand still; the wait is measured in real time.
    // The loop gives up after a second, so a close that never comes fails the bounds below instead
    // of hanging.
    const float pressed = Time::RealtimeSinceStartup();
    while (!Closed() && Time::RealtimeSinceStartup() - pressed < 1) Step(0.01f);
    const float waited = Time::RealtimeSinceStartup() - pressed;
    // The wait is the click's length plus 0.05 s. The lower bound allows for float rounding, the
    // upper one for two and a half of the 0.01 s steps.
    EXPECT_GE(waited, kClickSeconds + 0.05f - 0.0001f);
    EXPECT_LT(waited, kClickSeconds + 0.05f + 0.025f);
    EXPECT_EQ(Time::TimeScale(), 1) << "play resumes";
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(Blocked());
}

} // namespace
} // namespace storetest
