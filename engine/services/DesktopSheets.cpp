/*
 * Draws the purchase and ad sheets as overlays on the debug interface. Each Show function looks up
 * its systems once and registers two callbacks: one tells whether the sheet is up, the other draws
 * it and reads its buttons. The callbacks keep plain pointers to those systems, so the systems
 * must exist for as long as the overlays can run. Layout is computed apart from drawing, from the
 * screen size alone.
 */
#include "engine/services/DesktopSheets.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopPurchasing.h"

namespace engine {

// The panel has a fixed size and is centred. On a 1280 by 720 screen it starts at (430, 285); Buy
// is at (700, 380) and Cancel at (460, 380), each 30 pixels in from its side of the panel.
PurchaseSheetLayout PurchaseSheetLayoutFor(float width, float height) {
    const float w = 420, h = 150;
    const float x = (width - w) * 0.5f, y = (height - h) * 0.5f;
    return {Rect(x, y, w, h), Rect(x + 20, y + 20, w - 40, 60), Rect(x + w - 150, y + h - 55, 120, 36),
            Rect(x + 30, y + h - 55, 120, 36)};
}

AdSheetLayout AdSheetLayoutFor(float width, float height) {
    // An ad covers most of the screen, as a network's own does.
    const float w = width * 0.8f, h = height * 0.8f;
    // On a 1000 by 500 screen the panel is 800 by 400 at (100, 50), the message starts at y 220 so
    // that it is centred vertically, and Skip sits at (790, 60) in the top right corner.
    const float x = (width - w) * 0.5f, y = (height - h) * 0.5f;
    return {Rect(x, y, w, h), Rect(x + 20, y + h * 0.5f - 30, w - 40, 60), Rect(x + w - 110, y + 10, 100, 32)};
}

void ShowDesktopSheets(World& world) {
    ShowPurchaseSheet(world);
    ShowAdSheet(world);
}

void ShowPurchaseSheet(World& world) {
    auto* store = world.GetSystem<DesktopPurchasing>();
    auto* gui = world.GetSystem<GuiSystem>();
    FAIL_IF(!store || !gui, "ERROR: (PurchaseSheet) needs the desktop store and the debug interface");
    // The press lands in the interface pass; the store hears it at the next frame begin, for the
    // purchase that was shown (the oldest waiting one, both times).
    auto answer = std::make_shared<std::optional<bool>>();
    // Taking the answer also clears it, so one press settles one purchase. With two waiting and
    // Buy pressed, the store confirms the first, gets no answer for the second and leaves it
    // queued. The slot is shared because both callbacks outlive this function.
    store->SetAsker([answer](const DesktopPurchasing::Confirmation&) { return std::exchange(*answer, std::nullopt); });
    gui->AddOverlay([store] { return store->GetConfirmation().has_value(); },
                    [store, answer] {
                        const std::optional<DesktopPurchasing::Confirmation> waiting = store->GetConfirmation();
                        // Checked again before use, since reading an empty optional is undefined.
                        if (!waiting) return;
                        const PurchaseSheetLayout l = PurchaseSheetLayoutFor(float(Screen::Width()), float(Screen::Height()));
                        Gui::Box(l.panel, "");
                        Gui::Label(l.message, "Buy \"" + waiting->productId + "\"?\nNothing is charged on this computer.");
                        if (Gui::Button(l.buy, "Buy")) *answer = true;
                        if (Gui::Button(l.cancel, "Cancel")) *answer = false;
                    });
}

void ShowAdSheet(World& world) {
    auto* ads = world.GetSystem<DesktopAds>();
    auto* gui = world.GetSystem<GuiSystem>();
    FAIL_IF(!ads || !gui, "ERROR: (AdSheet) needs the desktop ads and the debug interface");
    gui->AddOverlay([ads] { return ads->GetOverlay().has_value(); },
                    [ads] {
                        const std::optional<DesktopAds::Overlay> shown = ads->GetOverlay();
                        if (!shown) return;
                        const AdSheetLayout l = AdSheetLayoutFor(float(Screen::Width()), float(Screen::Height()));
                        Gui::Box(l.panel, "");
                        // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only once no
                        // time is left.
                        const int seconds = int(std::ceil(shown->secondsLeft));
                        Gui::Label(l.message, "An ad would play here (" + shown->placement + ").\n" +
                                                  std::to_string(seconds) + " s");
                        if (Gui::Button(l.skip, "Skip")) ads->RequestSkip();
                    });
}

} // namespace engine
