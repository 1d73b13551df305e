/*
 * Fits the field camera to the screen once in Awake and converts world points to positions in the
 * interface's space.
 */
#include "game/derby/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace game {

void CameraManager::Awake() {
    _transform = &GetTransform();
    _camera = GetComponent<engine::Camera>();
    if (!_camera) engine::LogError("ERROR: (" + GetName() + ") can't find the attached camera", this);
    const float screenAspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
    // Only ever squeezed, and only here: a later change of screen keeps the first fit.
    if (origScreenWidth / origScreenHeight > screenAspect) ResizeAspectRatio();
}

void CameraManager::ResizeAspectRatio() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const float design = origScreenWidth / origScreenHeight;
    const float screenAspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
    // On a screen of aspect 1.2 with a design of 1.5, a camera at 1.2 is multiplied by 1.25 and
    // ends at 1.5. The factor applies to the present aspect, so each further call would multiply
    // it again.
    camera->SetAspect(design / screenAspect * camera->GetAspect());
}

void CameraManager::SetOrthoCameraSize(float size) {
    if (engine::Camera* camera = _camera.Get()) camera->orthographicSize = size;
}

// The interface's origin is the middle of the screen, its height is fixed and its width grows with
// the screen's aspect. Without a main camera the screen's middle is used, which gives x and y of
// 0. Depth comes from the GUI camera, not from the point.
engine::Vector3 CameraManager::WorldToGUI(const engine::Vector3& point) const {
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    const engine::Camera* main = engine::Camera::main();
    const engine::Vector3 s = main ? main->WorldToScreenPoint(point) : engine::Vector3(width / 2, height / 2, 0);
    const float w = width / height * kGUIWidth / kDesignAspect;
    const float z = (GUICamera ? GUICamera->GetTransform().GetPosition().z : 0.0f) + kGUIDepth;
    return {w * (s.x / width) - 0.5f * w, s.y / height * kGUIHeight - kGUIHeight / 2, z};
}

} // namespace game
