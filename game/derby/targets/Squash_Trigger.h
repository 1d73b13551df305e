#pragma once
/// The inner trigger in front of the squash box: a batted fruit entering it arms the box.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Squash.h"

namespace game {

class Squash_Trigger : public engine::Behaviour {
public:
    engine::Ref<HRD_Gizmo_BonusPointTarget_Squash> masterScript; // set on the scene object

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
