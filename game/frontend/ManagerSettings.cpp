/*
 * Does all its work on waking, so the instance and the frame rate are set from then on.
 */
#include "game/frontend/ManagerSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<ManagerSettings> ManagerSettings::s_instance;
bool ManagerSettings::_adsEnabled = false;

void ManagerSettings::Awake() {
    // A later object leaves the instance alone.
    if (!s_instance) s_instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

} // namespace game
