// The commentator, the hint messages and the on-screen texts.
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

engine::Routine HRD_Manager_HomeRunDerby::PlayZestleWithAudio(std::string, std::string) { co_return; }

void HRD_Manager_HomeRunDerby::PlaySpriteAudio(engine::PackedSprite*, std::string, std::string) {}

void HRD_Manager_HomeRunDerby::PlayZestleAudio(std::string, std::string) {}

void HRD_Manager_HomeRunDerby::PlayZestleAnimation(std::string, float) {}

void HRD_Manager_HomeRunDerby::ShowMessage(const std::string&, const std::string&) {}

void HRD_Manager_HomeRunDerby::RefreshPlayerRatings() {}

void HRD_Manager_HomeRunDerby::RefreshPitchDebug() {}

void HRD_Manager_HomeRunDerby::RefreshBatSpeedText() {}

void HRD_Manager_HomeRunDerby::RefreshHitAngle() {}

} // namespace game
