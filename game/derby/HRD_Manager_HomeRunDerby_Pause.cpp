// Pause, resume and the camera following the batted fruit.
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

void HRD_Manager_HomeRunDerby::Button_Pause_Activate(const engine::KitInputEvent&) {}

void HRD_Manager_HomeRunDerby::StateChanged(Vellora::VellGameStateManager*, const Vellora::VellGameStateManager::Args*) {}

void HRD_Manager_HomeRunDerby::CalculateSlopeCameraFrustumBottom() {}

void HRD_Manager_HomeRunDerby::AdjustCameraPositionPerspective() {}

} // namespace game
