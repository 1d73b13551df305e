#pragma once
/// What the gesture layer asks of the scene: the main camera, a camera's pixel rectangle and
/// culling mask, and a ray cast from a camera through a screen point against a layer mask.
/// Cameras are held as plain components so the gesture layer does not depend on the renderer;
/// the tester that joins cameras and physics (`VellSceneHitTester`) casts them back. Both gesture
/// managers hold a shared tester, that one unless they are given another (tests give a stub).
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Vellora {

/// One ray-cast hit; empty (no collider, no transform) when nothing was hit.
struct VellRaycastHit {
    engine::Ref<engine::Component> collider;
    engine::Ref<engine::Transform> transform;
    engine::Vector3 point{0};
    float distance = 0;

    /// The hit object, or none once it is gone.
    engine::GameObject* GetObject() const { return transform ? &transform->GetGameObject() : nullptr; }
};

class VellHitTester {
public:
    virtual ~VellHitTester() = default;
    /// The scene's main camera, or none.
    virtual engine::Component* MainCamera() = 0;
    virtual std::uint32_t CullingMask(engine::Component& camera) = 0;
    virtual engine::Rect PixelRect(engine::Component& camera) = 0;
    /// Casts an unlimited ray from `camera` through `screenPoint` (depth 0) against the layers of
    /// `layerMask`; fills `hit` and answers true when something is hit.
    virtual bool Raycast(engine::Component& camera, engine::Vector2 screenPoint, std::uint32_t layerMask,
                         VellRaycastHit& hit) = 0;
};

} // namespace Vellora
