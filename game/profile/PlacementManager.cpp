#include "game/profile/PlacementManager.h"

#include "engine/core/Check.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace game {

void PlacementManager::Place() {
    engine::Camera* camera = RenderCamera.Get();
    WARN_FAIL_IF(!camera, "PlacementManager: no camera set; \"" + GetName() + "\" stays where it is", this);

    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    float x = 0, y = 0;
    if (HoizontalAlignment == HorizontalAlign::SCREEN_RIGHT) x = w;
    else if (HoizontalAlignment == HorizontalAlign::SCREEN_CENTER) x = w * 0.5f;
    if (VerticalAlignment == VerticalAlign::SCREEN_TOP) y = h;
    else if (VerticalAlignment == VerticalAlign::SCREEN_CENTER) y = h * 0.5f;

    engine::Transform& t = GetTransform();
    const engine::Vector3 old = t.GetPosition();
    // An orthographic view maps a screen point to the same x and y at any depth: depth 0 is the
    // camera's plane. A perspective view collapses every point onto the camera at depth 0, so
    // the point is taken at the object's own distance in front of the camera instead.
    const float depth = camera->orthographic ? 0.0f : camera->WorldToScreenPoint(old).z;
    const engine::Vector3 p = camera->ScreenToWorldPoint({x, y, depth});
    t.SetPosition({HoizontalAlignment == HorizontalAlign::NONE ? old.x : p.x,
                   VerticalAlignment == VerticalAlign::NONE ? old.y : p.y, old.z});
}

} // namespace game
