#pragma once
/// The desktop store's confirmation in a window: the waiting product drawn over the game with the
/// debug interface, with Buy and Cancel, while the game's own controls under it take no input.
/// The player's answer reaches the store at the next frame begin, through the store's asker.
#include "engine/core/Geometry.h"

namespace engine {

class World;

/// Sets the sheet up for the world's DesktopPurchasing and GuiSystem; logs and does nothing
/// without both.
void ShowPurchaseSheet(World& world);

/// Where the sheet is drawn on a screen of the given size (pixels from the top left, y down).
struct PurchaseSheetLayout {
    Rect panel, message, buy, cancel;
};
PurchaseSheetLayout PurchaseSheetLayoutFor(float width, float height);

} // namespace engine
