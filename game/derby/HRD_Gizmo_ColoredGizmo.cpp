/*
 * Draws the object's box collider, or failing that its sphere, in `gizmoColor`. Both are looked up
 * again at each draw, so a collider added or removed in the editor shows at the next one.
 */
#include "game/derby/HRD_Gizmo_ColoredGizmo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/derby/DerbyGizmos.h"

namespace game {

void HRD_Gizmo_ColoredGizmo::OnDrawGizmos(DerbyGizmos& gizmos) {
    _boxCollider = GetComponent<engine::BoxCollider>();
    _sphereCollider = GetComponent<engine::SphereCollider>();
    const engine::Matrix4x4 frame = GetTransform().GetLocalToWorldMatrix();
    if (engine::BoxCollider* box = _boxCollider.Get())
        gizmos.DrawCube(frame, box->GetCenter(), box->GetSize(), gizmoColor);
    else if (engine::SphereCollider* sphere = _sphereCollider.Get())
        gizmos.DrawSphere(frame, sphere->GetCenter(), sphere->GetRadius(), gizmoColor);
}

} // namespace game
