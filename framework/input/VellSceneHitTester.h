#pragma once
/// The hit tester both gesture managers start with: the listed components are the renderer's
/// cameras, and a touch is cast through the live world's physics. Trigger volumes are hit too,
/// as widgets and joysticks sit on triggers so that they push nothing. Holds no state, so each
/// manager makes its own.
#include "framework/input/VellHitTester.h"

namespace Vellora {

class VellSceneHitTester final : public VellHitTester {
public:
    engine::Component* MainCamera() override;
    /// A component that is no camera draws nothing: mask 0 (and an empty rectangle below).
    std::uint32_t CullingMask(engine::Component& camera) override;
    engine::Rect PixelRect(engine::Component& camera) override;
    bool Raycast(engine::Component& camera, engine::Vector2 screenPoint, std::uint32_t layerMask,
                 VellRaycastHit& hit) override;
};

} // namespace Vellora
