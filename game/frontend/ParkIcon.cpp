/*
 * Compares levels inclusively: a park for level 3 opens at 3.
 */
#include "game/frontend/ParkIcon.h"

#include "game/profile/Player.h"

namespace game {

bool ParkIcon::IsOpen() const { return LevelToUnlock <= Player::CurrentLevel(); }

} // namespace game
