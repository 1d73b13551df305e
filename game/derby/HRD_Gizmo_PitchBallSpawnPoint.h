#pragma once
/// An editor marker of where the pitched fruit starts. Nothing at run time.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/derby/DerbyGizmos.h"
#include "game/derby/HRD_Gizmo_PNGIcon.h"

namespace game {

class HRD_Gizmo_PitchBallSpawnPoint : public engine::Behaviour {
public:
    void OnDrawGizmos(DerbyGizmos& gizmos) {
        gizmos.DrawIcon(GetTransform().GetPosition(), "Gizmo_PitchBall.png", true, kMarkerColor);
    }
};

} // namespace game
