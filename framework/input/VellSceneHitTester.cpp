/*
 * Answers the gesture layer's camera and ray questions with the engine's cameras and physics. Each
 * query first casts the plain component back to a camera through AsCamera, and a component of
 * another kind yields a neutral answer plus a warning.
 */
#include "framework/input/VellSceneHitTester.h"

#include <limits>

#include "engine/core/Check.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Vellora {

namespace {
engine::Camera* AsCamera(engine::Component& c, const char* what) {
    auto* cam = dynamic_cast<engine::Camera*>(&c);
    // `what` names the query that failed, so the log shows which caller passed the wrong
    // component.
    if (!cam) engine::LogWarning("VellSceneHitTester: " + c.GetName() + " is not a camera (" + what + ")");
    return cam;
}
} // namespace

engine::Component* VellSceneHitTester::MainCamera() { return engine::Camera::main(); }

std::uint32_t VellSceneHitTester::CullingMask(engine::Component& camera) {
    engine::Camera* cam = AsCamera(camera, "culling mask");
    return cam ? cam->cullingMask : 0u;
}

engine::Rect VellSceneHitTester::PixelRect(engine::Component& camera) {
    engine::Camera* cam = AsCamera(camera, "pixel rect");
    return cam ? cam->GetPixelRect() : engine::Rect{};
}

bool VellSceneHitTester::Raycast(engine::Component& camera, engine::Vector2 screenPoint, std::uint32_t layerMask,
                                 VellRaycastHit& hit) {
    // Cleared before anything can fail, so a caller reusing its struct never sees the previous hit
    // after a false answer.
    hit = VellRaycastHit{};
    engine::Camera* cam = AsCamera(camera, "ray cast");
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector3(screenPoint, 0.0f));
    engine::RaycastHit found;
    // Infinity leaves the ray's length unlimited; the layer mask alone narrows what it may hit,
    // and the final `true` lets it hit trigger volumes.
    if (!engine::Physics::Raycast(ray, std::numeric_limits<float>::infinity(), layerMask, found, true)) return false;
    hit.collider = found.collider;
    // The body's object when the collider belongs to one: that is where the messages go.
    hit.transform = found.GetTransform();
    hit.point = found.point;
    hit.distance = found.distance;
    return true;
}

} // namespace Vellora
