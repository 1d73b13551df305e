#include "game/derby/effects/ZOB_RotatingMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void ZOB_RotatingMovement::SetSpin(bool value) {
    spin = value;
    if (!spin || IsTurning() || !GetGameObject().IsActiveInHierarchy()) return;
    m_routine = StartCoroutine(RotateObject());
}

engine::Routine ZOB_RotatingMovement::RotateObject() {
    // The flag is read at every step, so clearing it stops the turning within one step.
    while (spin) {
        GetTransform().Rotate(rotationAxis * rotationVelocity * routineDelay, engine::Space::Self);
        co_await engine::WaitForSeconds(routineDelay);
    }
}

} // namespace game
