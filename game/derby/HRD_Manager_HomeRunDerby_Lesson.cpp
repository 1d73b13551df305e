// The hitting lesson and the hit replay.
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

engine::Routine HRD_Manager_HomeRunDerby::PracticeHittingScript3() { co_return; }

} // namespace game
