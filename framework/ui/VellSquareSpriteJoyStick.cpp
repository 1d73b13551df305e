/*
 * Fits a box collider and a per-axis range to the background mesh, then clamps each offset to that
 * range before StoreOffset moves the thumb.
 */
#include "framework/ui/VellSquareSpriteJoyStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "framework/ui/VellExtensions.h"

namespace Vellora {

using engine::Vector2;

void VellSquareSpriteJoyStick::SetRange(Vector2 range) {
    // Written so that NaN fails the test and becomes Epsilon too. A positive range also keeps the
    // lower bound below the upper one, as std::clamp requires.
    for (int a = 0; a < 2; ++a) range[a] = range[a] > engine::Mathf::Epsilon ? range[a] : engine::Mathf::Epsilon;
    _range = range;
}

engine::BoxCollider* VellSquareSpriteJoyStick::TriggerArea() {
    if (!_triggerArea) _triggerArea = VellExtensions::FindOrAddComponent<engine::BoxCollider>(GetGameObject());
    return _triggerArea.Get();
}

void VellSquareSpriteJoyStick::SetOffset(Vector2 offset) {
    const Vector2 r = Range();
    StoreOffset({std::clamp(offset.x, -r.x, r.x), std::clamp(offset.y, -r.y, r.y)});
}

void VellSquareSpriteJoyStick::OnBackgroundMeshUpdate(VellSpriteView& sender) {
    // The base call changes the view's frame, which can run handlers that destroy the joystick.
    engine::Ref<VellSquareSpriteJoyStick> self(this);
    VellSpriteJoyStick::OnBackgroundMeshUpdate(sender);
    if (!self || !CopyTriggerArea()) return;
    engine::BoxCollider* area = TriggerArea();
    if (!area) return;
    const std::shared_ptr<engine::Mesh> mesh = SwitchTrigger(*area);
    if (!mesh) return;
    const engine::Vector3 size = mesh->GetBounds().size() + TriggerAreaPadding();
    area->SetCenter(mesh->GetBounds().center + TriggerAreaOffset());
    area->SetSize(size);
    // A 100 by 60 mesh with padding (20, 20, 0) gives a 120 by 80 box and the range (60, 40); an
    // offset of (75, -10) is then stored as (60, -10), and Value is (1, -0.25).
    SetRange({size.x * 0.5f, size.y * 0.5f});
}

} // namespace Vellora
