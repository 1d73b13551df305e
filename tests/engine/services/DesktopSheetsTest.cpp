// The desktop stand-ins' sheets in a window: the store's confirmation answered by a click on Buy
// or Cancel, an ad skipped by a click on Skip, each modal while it shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopPurchasing.h"
#include "engine/services/DesktopSheets.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

/// A game control where the sheet's Buy button lands.
class GameButton : public Behaviour {
public:
    void OnGUI() override {
        // Drawing the control and asking for its press are one call, so clicks stays put when a
        // modal sheet above has taken the press.
        if (Gui::Button(rect, "Game")) ++clicks;
    }
    Rect rect;
    int clicks = 0;
};

class DesktopSheetsTest : public test::WorldFixture {
protected:
    DesktopSheetsTest() {
        // The same size goes to the screen, the input system and both layouts below, so that the
        // rectangles the tests click are those where the sheets are drawn.
        Screen::SetResolution(800, 600);
        input = &world().AddSystem<InputSystem>(800, 600);
        world().AddSystem<GuiSystem>(false);
        // The text "run" becomes the start of the transaction ids: the first completed purchase
        // reports "run-1".
        store = &world().AddSystem<DesktopPurchasing>(false, "run");
        store->SetCatalogue({"ZIP_PACK", "ZOOM_PACK"});
        ads = &world().AddSystem<DesktopAds>(false, 2.0f);
        ads->SetPlacement("rewardedVideo", AdContentKind::RewardedAd);
        ads->Initialize("g", false);
        script = std::make_unique<ScriptedInput>(*input);
        // Comes after the GUI, store and ads systems are added, because a world without the debug
        // interface is refused the sheets.
        ShowDesktopSheets(world());
        // Both callbacks write to one list, so it shows the order of successes and failures
        // together, such as "ZIP_PACK run-1" and then "ZOOM_PACK UserCancelled".
        callbacks.completed = [this](const Product& p, const std::string& tx) { answers.push_back(p.id + " " + tx); };
        callbacks.failed = [this](const Product& p, PurchaseFailureReason r) { answers.push_back(p.id + " " + ToString(r)); };
        Step();
    }
    // The sheet's rectangles run from the top left; touches from the bottom left.
    void Click(const Rect& r) {
        // Aims at the centre of the rectangle and flips y. For a rectangle at y 300 with height
        // 40, the centre lies 320 below the top, which is 280 above the bottom.
        script->Press(1, {r.x + r.width * 0.5f, 600 - (r.y + r.height * 0.5f)});
        // The press needs a frame of its own before the release, so that the GUI sees the two one
        // after the other.
        Step();
        script->Release(1);
        Step(); // the button answers on release
        Step(); // the store hears it at the next frame begin
    }

    InputSystem* input = nullptr;
    DesktopPurchasing* store = nullptr;
    DesktopAds* ads = nullptr;
    std::unique_ptr<ScriptedInput> script;
    PurchaseCallbacks callbacks;
    std::vector<std::string> answers;
    const PurchaseSheetLayout sheet = PurchaseSheetLayoutFor(800, 600);
    const AdSheetLayout adSheet = AdSheetLayoutFor(800, 600);
};

TEST_F(DesktopSheetsTest, BuyCompletesAndCancelDeclinesEachWaitingPurchaseInTurn) {
    store->Purchase("ZIP_PACK", callbacks);
    store->Purchase("ZOOM_PACK", callbacks);
    // Several idle frames show that an open confirmation neither times out nor answers itself.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(answers.empty()) << "a purchase waits for the player";
    Click(sheet.buy);
    EXPECT_EQ(answers, (std::vector<std::string>{"ZIP_PACK run-1"}));
    // The second purchase was waiting behind the first and takes over the sheet without being
    // asked for again.
    ASSERT_TRUE(store->GetConfirmation());
    EXPECT_EQ(store->GetConfirmation()->productId, "ZOOM_PACK");
    Click(sheet.cancel);
    EXPECT_EQ(answers, (std::vector<std::string>{"ZIP_PACK run-1", "ZOOM_PACK UserCancelled"}));
    EXPECT_FALSE(store->GetConfirmation());
}

TEST_F(DesktopSheetsTest, TheGamesControlsUnderTheSheetTakeNoPressWhileItShows) {
    auto* game = Make("Panel")->AddComponent<GameButton>();
    game->rect = sheet.buy;
    Step();
    // This first click proves that the position hits the game's control. Without it, an unchanged
    // count under the sheet could just mean that the click missed.
    Click(sheet.buy);
    EXPECT_EQ(game->clicks, 1) << "no sheet: the game's control takes the press";
    store->Purchase("ZIP_PACK", callbacks);
    Step();
    Click(sheet.buy);
    EXPECT_EQ(game->clicks, 1);
    EXPECT_EQ(answers, (std::vector<std::string>{"ZIP_PACK run-1"}));
    Click(sheet.buy);
    EXPECT_EQ(game->clicks, 2) << "the sheet gone, the game's control answers again";
}

TEST_F(DesktopSheetsTest, SkipEndsTheAdAtTheNextFrameBeginAndAnAdLeftAloneFinishes) {
    std::vector<ShowResult> results;
    auto* game = Make("Panel")->AddComponent<GameButton>();
    // The control lies exactly under Skip, so a press that went through the ad would be counted.
    game->rect = adSheet.skip;
    ads->Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    Step();
    Click(adSheet.skip);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    EXPECT_EQ(game->clicks, 0) << "the ad covers the game's controls";
    EXPECT_FALSE(ads->GetOverlay());

    ads->Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // Ten steps of 0.25 make 2.5, which is past the 2.0 the ads were set up with, so the ad runs
    // out by itself.
    StepFrames(10, 0.25f);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST_F(DesktopSheetsTest, WithoutTheDebugInterfaceTheyAreRefused) {
    World bare;
    // Store and ads are present and only the GuiSystem is left out, so its absence is the reason
    // for both refusals. Each sheet is refused with an error of its own.
    bare.AddSystem<DesktopPurchasing>(false, "run");
    bare.AddSystem<DesktopAds>(false);
    ShowDesktopSheets(bare);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (PurchaseSheet) needs the desktop store and the debug interface"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (AdSheet) needs the desktop ads and the debug interface"));
}

} // namespace
