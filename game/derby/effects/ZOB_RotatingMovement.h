#pragma once
/// Turns its object in small timed steps while `Spin` is set: every `routineDelay` seconds by
/// `rotationAxis` x `rotationVelocity` x `routineDelay` degrees about its own axes. Pooled effects
/// spin with it from spawn to despawn, and so do the batted fruit's aura and the power-up cans.
/// One object turns with at most one routine, however often `Spin` is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class ZOB_RotatingMovement : public engine::Behaviour {
public:
    engine::Vector3 rotationVelocity{0}; // degrees per second about x, y, z
    engine::Vector3 rotationAxis{0};     // per-axis factor
    bool spin = false;
    float routineDelay = 0.025f; // seconds between steps

    bool Spin() const { return spin; }
    /// Stores the flag; true starts the turning routine unless one already runs (or the object is
    /// inactive: it then turns once `Spin` is set again while active).
    void SetSpin(bool value);
    /// Whether a turning routine is running now.
    bool IsTurning() const { return !m_routine.IsDone(); }

private:
    engine::Routine RotateObject();

    engine::Coroutine m_routine;
};

} // namespace game
