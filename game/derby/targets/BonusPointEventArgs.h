#pragma once
/// What a bonus target hands the listeners of its zone events: the target that was hit and what
/// touched it (the batted fruit for a contact, the collider that crossed it for a trigger). The
/// references read as none once their objects are gone, so a listener that waits may keep them.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

struct BonusPointEventArgs {
    engine::Ref<engine::Transform> Sender;
    engine::Ref<engine::Transform> Ball;

    BonusPointEventArgs(engine::Transform* sender, engine::Transform* ball) : Sender(sender), Ball(ball) {}
};

} // namespace game
