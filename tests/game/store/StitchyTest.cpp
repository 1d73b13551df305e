// The Stitchy special's softball stock and button over a game.
#include <climits>
#include <optional>
#include <string>

#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/Sprite.h"
#include "game/derby/fruit/Fruit.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StoreFixture.h"

namespace storetest {
namespace {

// Plays a game's worth of pitches against the special. numStitchies is the owned stock, kept in
// PlayerPrefs, and curStitchies is the uses left this game: the smaller of the stock and three
// less the uses already made. Offer stands in for the derby by clearing the pitch's use and
// enabling the button; PlayStitchy then spends one or, with no stock, opens the buy window.
// ReceivePurchase and ReceivePurchaseSilent refill the stock.
class Stitchy : public StoreFixture {
protected:
    /// The special as a derby scene sets it up, over a stored stock (none: a fresh installation).
    StitchySpecial* MakeStitchy(std::optional<int> stored) {
        // Written before the component exists, so its start-up reads this stock. With no value the
        // key is left unset, which is the fresh installation case.
        if (stored) PlayerPrefs::SetInt("Stitchies", *stored);
        World::BuildScope scope(world());
        s = Make("Stitchy")->AddComponent<StitchySpecial>();
        GameObject* button = Make("StitchyButton");
        image = button->AddComponent<CanvasImage>();
        s->stitchyButton = button->AddComponent<CanvasButton>();
        // Two separate sprites, because the tests tell the active look from the inactive one by
        // comparing pointers.
        s->activeSprite = std::make_shared<Sprite>();
        s->inactiveSprite = std::make_shared<Sprite>();
        s->allStitchieCount = Make("Owned")->AddComponent<CanvasText>();
        s->maxStitchieCount = Make("Left")->AddComponent<CanvasText>();
        s->stitchyPurchaseWindow = Make("BuyWindow");
        s->stitchyPurchaseWindow->SetActive(false);
        s->stitchyCelebration = Make("Celebration");
        s->stitchyCelebration->SetActive(false);
        return s;
    }
    /// Owned, uses left, and what the two counters show.
    std::string Counts() const {
        return std::to_string(s->numStitchies) + "," + std::to_string(s->curStitchies) + " shown " +
               s->allStitchieCount->GetText() + "," + s->maxStitchieCount->GetText();
    }
    bool Interactable() const { return s->stitchyButton->interactable; }
    /// The derby offers the next pitch.
    void Offer() {
        // The flag has to be cleared first: EnableStitchy keeps the button off while this pitch's
        // use is still marked.
        s->stitchyUsedThisPitch = false;
        s->EnableStitchy();
    }
    StitchySpecial* s = nullptr;
    CanvasImage* image = nullptr;
};

TEST_F(Stitchy, AFreshInstallationOwnsThreeWithThreeUsesButWaitsForTheFirstOffer) {
    MakeStitchy(std::nullopt);
    Step();
    EXPECT_EQ(Counts(), "3,3 shown 3,3");
    EXPECT_FALSE(Interactable()) << "a press before the first offer would be lost on a random fruit";
    EXPECT_EQ(image->sprite, s->inactiveSprite);
    Offer();
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(image->sprite, s->activeSprite);
}

TEST_F(Stitchy, ThreeUsesAGameThenPressesAreIgnored) {
    // A stock of 10 outlasts the three uses, so the limit is what stops the fourth press: 10 - 3
    // leaves 7 owned and 0 to use.
    MakeStitchy(10);
    Step();
    for (int use = 1; use <= 3; ++use) {
        Offer();
        s->PlayStitchy();
        EXPECT_TRUE(s->stitchyUsedThisPitch);
        EXPECT_FALSE(Interactable());
        EXPECT_TRUE(s->stitchyCelebration->IsActiveSelf());
        s->EnableStitchy();
        EXPECT_FALSE(Interactable()) << "stays off until the derby clears the pitch's use";
    }
    EXPECT_EQ(Counts(), "7,0 shown 7,0");
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 7);
    // 99 is a marker that differs from the real stock of 7, so a press that stored anything would
    // overwrite it and be noticed.
    PlayerPrefs::SetInt("Stitchies", 99); // a fourth press must store nothing
    Offer();
    s->PlayStitchy();
    EXPECT_EQ(Counts(), "7,0 shown 7,0");
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 99);
    // Seven are still owned, so running out of uses must not be treated as running out of stock.
    EXPECT_FALSE(s->stitchyPurchaseWindow->IsActiveSelf());
    StepSeconds(2.1f);
    EXPECT_FALSE(s->stitchyCelebration->IsActiveSelf()) << "the celebration lasts animTime";
}

TEST_F(Stitchy, WithNoneLeftThePressOpensTheBuyWindow) {
    MakeStitchy(1);
    Step();
    Offer();
    s->PlayStitchy();
    EXPECT_EQ(Counts(), "0,0 shown 0,0");
    Offer();
    EXPECT_EQ(image->sprite, s->inactiveSprite) << "nothing left keeps the inactive look";
    s->PlayStitchy();
    EXPECT_TRUE(s->stitchyPurchaseWindow->IsActiveSelf());
    EXPECT_TRUE(Blocked());
    // The pack lifts the stock from 0 to 24, but one use is already spent this game, so 3 - 1 = 2
    // are left. The button gets its active look back at once, without another Offer.
    s->ReceivePurchase(24);
    EXPECT_EQ(Counts(), "24,2 shown 24,2");
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 24);
    EXPECT_FALSE(s->stitchyPurchaseWindow->IsActiveSelf());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(image->sprite, s->activeSprite);
}

TEST_F(Stitchy, AfterThreeUsesABoughtPackIsStoredButGivesNoUse) {
    MakeStitchy(3);
    Step();
    for (int i = 0; i < 3; ++i) {
        Offer();
        s->PlayStitchy();
    }
    // All three uses are gone, so the six bought are stored for later while the uses left stay at
    // 0.
    s->ReceivePurchase(6);
    EXPECT_EQ(Counts(), "6,0 shown 6,0");
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 6);
    // The slugger's silent grant only adds and stores; the buy window is not touched.
    s->stitchyPurchaseWindow->SetActive(true);
    // Granting 0 changes no count, which isolates the other difference from ReceivePurchase: the
    // window opened just above must stay open.
    s->ReceivePurchaseSilent(0);
    EXPECT_EQ(Counts(), "6,0 shown 6,0");
    EXPECT_TRUE(s->stitchyPurchaseWindow->IsActiveSelf());
}

TEST_F(Stitchy, BadStoredStockReadsAsNoneAndCountsSaturate) {
    MakeStitchy(-4);
    Step();
    EXPECT_EQ(Counts(), "0,0 shown 0,0");
    EXPECT_EQ(log().CountContaining("stored Stitchies -4 is below 0; read as 0"), 1);
    s->ReceivePurchaseSilent(INT_MAX);
    // The stock is already at INT_MAX, where a plain addition would overflow. It must stay there,
    // and the uses left remain capped at 3.
    s->ReceivePurchaseSilent(112);
    EXPECT_EQ(s->numStitchies, INT_MAX);
    EXPECT_EQ(s->curStitchies, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), INT_MAX);
}

TEST_F(Stitchy, PauseGreysAndResumeWhitens) {
    MakeStitchy(3);
    Step();
    Offer();
    s->DisableStitchyHidden();
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(image->color, Color(0.6f, 0.6f, 0.6f, 1));
    EXPECT_EQ(s->allStitchieCount->color, Color(0.6f, 0.6f, 0.6f, 1));
    EXPECT_EQ(s->maxStitchieCount->color, Color(0.6f, 0.6f, 0.6f, 1));
    // Called directly rather than through Offer: the pitch has not been used, so resuming needs no
    // flag cleared to switch the button back on.
    s->EnableStitchy();
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(image->color, Color::White());
    EXPECT_EQ(s->maxStitchieCount->color, Color::White());
}

TEST_F(Stitchy, AUseMakesTheDerbysNextPitchTheStitchy) {
    MakeStitchy(3);
    // The use reaches into the derby, picking its next fruit and switching off its bat power
    // button, so the fruit manager and that button have to exist here.
    MakeDerby([this](HRD_Manager_HomeRunDerby& d) {
        Instantiate(scenes.LoadTemplate("templates/ManagerFruit"));
        d.Button_BatPower = Make("Zoom")->AddComponent<KitButton>();
    });
    Step();
    Offer();
    // Drops what the bare derby logged while starting, so the warning count at the end covers the
    // press alone.
    log().Clear();
    s->PlayStitchy();
    ASSERT_TRUE(HRD_Manager_HomeRunDerby::SelectedFruit);
    EXPECT_EQ(HRD_Manager_HomeRunDerby::SelectedFruit->FruitType(), FRUIT::Stitchy);
    EXPECT_FALSE(derby->Button_BatPower->IsControlEnabled()) << "no Zip or Zoom on a Stitchy pitch";
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(Stitchy, WithoutADerbyAUseIsStillCounted) {
    MakeStitchy(3);
    Step();
    Offer();
    s->PlayStitchy();
    // One use takes both the stock and the uses left from 3 to 2, although there is no derby to
    // receive the pitch.
    EXPECT_EQ(Counts(), "2,2 shown 2,2");
    EXPECT_EQ(log().CountContaining("no derby to pitch the Stitchy"), 1);
}

} // namespace
} // namespace storetest
