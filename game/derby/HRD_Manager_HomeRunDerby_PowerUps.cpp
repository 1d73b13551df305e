// The Zoom and Zip buttons, their pulses and the can pop-up.
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

void HRD_Manager_HomeRunDerby::Button_BatPower_Activate(const engine::KitInputEvent&) {}

void HRD_Manager_HomeRunDerby::Button_ContactRating_Activate(const engine::KitInputEvent&) {}

engine::Routine HRD_Manager_HomeRunDerby::PulseConsumableButton(std::string) { co_return; }

} // namespace game
