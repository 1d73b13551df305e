#pragma once
/// An editor marker: shows the picture named after `gizmoIcon` (its name + ".png") at the
/// object's position, the same size at any distance. Nothing at run time.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/derby/DerbyGizmos.h"

namespace game {

inline const engine::Color kMarkerColor{0, 1, 0.5f, 0.5f};

class HRD_Gizmo_PNGIcon : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gizmoIcon;
    std::string gizmoIconName;

    void OnDrawGizmos(DerbyGizmos& gizmos) {
        if (gizmoIcon) gizmoIconName = gizmoIcon->GetName() + ".png";
        gizmos.DrawIcon(GetTransform().GetPosition(), gizmoIconName, false, kMarkerColor);
    }
};

} // namespace game
