/*
 * Keeps the softball stock in the prefs and a smaller per-game allowance in memory, and drives the
 * button that spends them. Start loads the stock, PlayStitchy takes one from it and tells the
 * derby, and AddStock puts grants in; both changes are written to the prefs at once and then to
 * the counters. The derby's enable and disable calls change the button's look and whether it can
 * be pressed, not the counts. A flag set by a use keeps the button off until the derby clears it
 * for the next pitch.
 */
#include "game/store/StitchySpecial.h"

#include <algorithm>
#include <climits>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/store/StoreShared.h"

namespace game {

namespace {
// The key of the saved stock. Under another name existing players would read as having the default
// of 3.
constexpr const char* kStitchies = "Stitchies";
}

const engine::MessageTable& StitchySpecial::Messages() {
    static const auto table = engine::MessageTable::For<StitchySpecial>()
                                  .On("PlayStitchy", &StitchySpecial::PlayStitchy)
                                  .On("DisableStitchy", &StitchySpecial::DisableStitchy)
                                  .On("DisableStitchyHidden", &StitchySpecial::DisableStitchyHidden)
                                  .On("EnableStitchy", &StitchySpecial::EnableStitchy)
                                  .On("OpenBuyWindow", &StitchySpecial::OpenBuyWindow)
                                  .On("CloseBuyWindow", &StitchySpecial::CloseBuyWindow)
                                  .On("ReceivePurchase", &StitchySpecial::ReceivePurchase)
                                  .On("ReceivePurchaseSilent", &StitchySpecial::ReceivePurchaseSilent)
                                  .On("TestNoStitchy", &StitchySpecial::TestNoStitchy)
                                  .Routine("WaitForAnimToFinish", &StitchySpecial::WaitForAnimToFinish)
                                  .Build();
    return table;
}

// A player with no saved value owns kDefaultStock softballs, and nothing is written until the
// first use or grant. A negative value is corrected in the result only; the stored one stays until
// the next write.
int StitchySpecial::StoredStitchies() {
    const int stored = engine::PlayerPrefs::GetInt(kStitchies, kDefaultStock);
    if (stored < 0) {
        engine::LogWarning("StitchySpecial: stored Stitchies " + std::to_string(stored) + " is below 0; read as 0");
        return 0;
    }
    return stored;
}

void StitchySpecial::AddToStoredStock(int newNum) {
    int stock = StoredStitchies();
    // The sum saturates instead of wrapping. With nothing stored, a grant of 6 gives 3 + 6 = 9; a
    // stock of 3 and a change of -5 gives -2, which the next line stores as 0.
    if (__builtin_add_overflow(stock, newNum, &stock)) stock = newNum > 0 ? INT_MAX : 0;
    engine::PlayerPrefs::SetInt(kStitchies, std::max(stock, 0));
}

void StitchySpecial::Start() {
    numStitchies = StoredStitchies();
    // No uses are spent yet, so the cap is the full three: a stock of 10 gives 3 uses, a stock of
    // 2 gives 2.
    curStitchies = std::clamp(numStitchies, 0, kUsesPerGame);
    if (curStitchies == 0) ShowSprite(inactiveSprite);
    WriteCounters();
    DisableStitchy(); // until the derby offers its first pitch
}

void StitchySpecial::PlayStitchy() {
    if (curStitchies > 0) {
        // The three counts move together to keep the header's rule: 5 owned, 3 left and 0 used
        // become 4, 2 and 1, and clamp(4, 0, 3 - 1) is again 2.
        --curStitchies;
        ++stitchiesUsed;
        --numStitchies;
        DisableStitchy();
        // From here EnableStitchy returns early, so the derby cannot offer a second Stitchy for
        // the same pitch.
        stitchyUsedThisPitch = true;
        // Saved at the moment of use, so leaving the game before the pitch does not give the
        // softball back.
        engine::PlayerPrefs::SetInt(kStitchies, numStitchies);
        HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance();
        if (derby) derby->SetNextPitchStitchy();
        else engine::LogWarning("StitchySpecial: no derby to pitch the Stitchy", this);
        if (engine::AudioSource* source = stitchySource.Get()) source->Play();
        if (engine::GameObject* party = stitchyCelebration.Get()) party->SetActive(true);
        WriteCounters();
        if (derby) derby->SetButtonStates(false);
        StartCoroutine(WaitForAnimToFinish());
    } else if (numStitchies == 0) {
        OpenBuyWindow();
    }
    // Otherwise softballs are owned but this game's uses are spent: nothing.
}

engine::Routine StitchySpecial::WaitForAnimToFinish() {
    co_await engine::WaitForSeconds(animTime);
    // The handle is read again after the wait, because the celebration object may have been
    // destroyed in the meantime.
    if (engine::GameObject* party = stitchyCelebration.Get()) party->SetActive(false);
}

void StitchySpecial::DisableStitchy() {
    SetInteractable(false);
    ShowSprite(inactiveSprite);
}

// Greys the button and both counters but keeps the current sprite, unlike DisableStitchy, which
// swaps the sprite and leaves the tint alone. EnableStitchy can undo either.
void StitchySpecial::DisableStitchyHidden() {
    SetInteractable(false);
    Tint(kGrey);
}

void StitchySpecial::EnableStitchy() {
    if (stitchyUsedThisPitch) return;
    SetInteractable(true);
    // With no uses left the inactive look stays, yet the button has already been made pressable:
    // with an empty stock a press has to reach PlayStitchy to open the buy window.
    if (curStitchies != 0) ShowSprite(activeSprite);
    Tint(engine::Color::White());
}

void StitchySpecial::OpenBuyWindow() {
    if (engine::GameObject* window = stitchyPurchaseWindow.Get()) window->SetActive(true);
    else engine::LogWarning("StitchySpecial: no buy window to open", this);
    // Holds the kit's input while the window is up. CloseBuyWindow releases it, so each way out of
    // the window must go through that method.
    SetKitInputBlocked(true);
}

void StitchySpecial::CloseBuyWindow() {
    if (engine::GameObject* window = stitchyPurchaseWindow.Get()) window->SetActive(false);
    SetKitInputBlocked(false);
}

void StitchySpecial::AddStock(int newNum) {
    // Saturates: a huge grant (or many) never wraps the stock round to a negative count.
    if (__builtin_add_overflow(numStitchies, newNum, &numStitchies)) numStitchies = newNum > 0 ? INT_MAX : 0;
    numStitchies = std::max(numStitchies, 0);
    // Uses already spent are not given back: with 1 used and an empty stock, a grant of 6 leaves
    // clamp(6, 0, 2) = 2 uses, and after 3 uses a grant leaves 0. The inner max keeps the upper
    // bound from falling below 0, where std::clamp would be undefined.
    curStitchies = std::clamp(numStitchies, 0, std::max(kUsesPerGame - stitchiesUsed, 0));
    // Changes the look only; whether the button can be pressed stays with the derby's enable and
    // disable calls.
    if (curStitchies > 0) ShowSprite(activeSprite);
    engine::PlayerPrefs::SetInt(kStitchies, numStitchies);
    WriteCounters();
}

void StitchySpecial::ReceivePurchase(int newNum) {
    AddStock(newNum);
    if (engine::GameObject* window = stitchyPurchaseWindow.Get()) window->SetActive(false);
    if (engine::AudioSource* source = stitchySource.Get()) source->Play();
    CloseBuyWindow();
}

// Leaves the sound, the buy window and the input block alone, as this grant does not come from the
// window.
void StitchySpecial::ReceivePurchaseSilent(int newNum) { AddStock(newNum); }

// ---- looks --------------------------------------------------------------------------------------

void StitchySpecial::SetInteractable(bool on) const {
    if (engine::CanvasButton* button = stitchyButton.Get()) button->interactable = on;
}

void StitchySpecial::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) const {
    if (engine::CanvasButton* button = stitchyButton.Get())
        if (auto* image = button->GetComponent<engine::CanvasImage>()) image->SetSprite(sprite);
}

// Colours the counters along with the button so the whole control dims or lights as one.
void StitchySpecial::Tint(const engine::Color& color) const {
    if (engine::CanvasButton* button = stitchyButton.Get())
        if (auto* image = button->GetComponent<engine::CanvasImage>()) image->color = color;
    for (const auto& text : {allStitchieCount, maxStitchieCount})
        if (engine::CanvasText* t = text.Get()) t->color = color;
}

void StitchySpecial::WriteCounters() const {
    if (engine::CanvasText* t = allStitchieCount.Get()) t->SetText(std::to_string(numStitchies));
    if (engine::CanvasText* t = maxStitchieCount.Get()) t->SetText(std::to_string(curStitchies));
}

} // namespace game
