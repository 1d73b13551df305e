#pragma once
/// The bat's component on the derby manager's bat object.
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "game/derby/HRD_Gizmo_ColoredGizmo.h"

namespace game {

class Bat : public HRD_Gizmo_ColoredGizmo {
public:
    /// Raised when the bat touches a pitched fruit.
    engine::Event<const engine::Collision&> BallHit;
};

} // namespace game
