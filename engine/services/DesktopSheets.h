#pragma once
/// The desktop stand-ins for the store's confirmation and for an ad, drawn over the game in a
/// window with the debug interface, while the game's own controls under them take no input. What
/// the player presses reaches the stand-in at the next frame begin, where its other answers are.
#include "engine/core/Geometry.h"

namespace engine {

class World;

/// Both sheets, for the world's DesktopPurchasing and DesktopAds; each logs and is left out
/// without its stand-in or the debug interface.
void ShowDesktopSheets(World& world);

/// The waiting purchase, with Buy and Cancel.
void ShowPurchaseSheet(World& world);
/// The ad being shown, its seconds left and Skip (a skipped rewarded ad grants nothing).
void ShowAdSheet(World& world);

/// Where the sheets are drawn on a screen of the given size (pixels from the top left, y down).
struct PurchaseSheetLayout {
    Rect panel, message, buy, cancel;
};
PurchaseSheetLayout PurchaseSheetLayoutFor(float width, float height);
struct AdSheetLayout {
    Rect panel, message, skip;
};
AdSheetLayout AdSheetLayoutFor(float width, float height);

} // namespace engine
