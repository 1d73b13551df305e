#pragma once
/// The derby's main camera, reached through `Managers::CameraMgr()`.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace game {

class CameraManager : public engine::Behaviour {
public:
    /// The camera on this object.
    engine::Camera* GetCamera() const { return GetComponent<engine::Camera>(); }
};

} // namespace game
