/*
 * Centres the recorded camera on the screen and fits its view to the pixel height, on waking and
 * at each static call.
 */
#include "framework/core/VellGUICameraFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Vellora {

engine::Ref<engine::Camera> VellGUICameraFix::cam;

void VellGUICameraFix::Awake() {
    cam = GetGameObject().GetComponent<engine::Camera>();
    UpdateOrthographicSize();
}

void VellGUICameraFix::StaticUpdateOrthographicSize() {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    const float w = float(engine::Screen::Width());
    const float h = float(engine::Screen::Height());
    // A 1920 by 1080 screen gives position (960, 540, -500) and size 540, half the height.
    camera->GetTransform().SetLocalPosition({w / 2.0f, h / 2.0f, -500.0f});
    camera->orthographicSize = h / 2.0f;
}

} // namespace Vellora
