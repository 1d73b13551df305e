/*
 * Keeps the thumb inside a circle. With CopyTriggerArea on, a background mesh update gives the
 * sphere collider and the radius one common size. Later SetOffset calls clamp against that radius.
 */
#include "framework/ui/VellRoundSpriteJoyStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "framework/ui/VellExtensions.h"

namespace Vellora {

using engine::Vector2;

void VellRoundSpriteJoyStick::SetRadius(float radius) {
    // A NaN fails the comparison and so also becomes the epsilon.
    _radius = radius > engine::Mathf::Epsilon ? radius : engine::Mathf::Epsilon;
}

engine::SphereCollider* VellRoundSpriteJoyStick::TriggerArea() {
    if (!_triggerArea) _triggerArea = VellExtensions::FindOrAddComponent<engine::SphereCollider>(GetGameObject());
    return _triggerArea.Get();
}

void VellRoundSpriteJoyStick::SetOffset(Vector2 offset) {
    const float length = glm::length(offset);
    // With radius 2, (3, 4) has length 5 and becomes (1.2, 1.6).
    if (length > _radius) offset *= _radius / length;
    StoreOffset(offset);
}

void VellRoundSpriteJoyStick::OnBackgroundMeshUpdate(VellSpriteView& sender) {
    engine::Ref<VellRoundSpriteJoyStick> self(this);
    VellSpriteJoyStick::OnBackgroundMeshUpdate(sender);
    if (!self || !CopyTriggerArea()) return;
    engine::SphereCollider* area = TriggerArea();
    if (!area) return;
    const std::shared_ptr<engine::Mesh> mesh = SwitchTrigger(*area);
    if (!mesh) return;
    const engine::Vector3 size = mesh->GetBounds().size();
    // A mesh of 80 by 60 with padding (5, 0) gives 40 + 5 = 45.
    const float radius = std::max(size.x, size.y) * 0.5f + std::max(TriggerAreaPadding().x, TriggerAreaPadding().y);
    area->SetCenter(mesh->GetBounds().center + TriggerAreaOffset());
    area->SetRadius(radius);
    SetRadius(radius);
}

} // namespace Vellora
