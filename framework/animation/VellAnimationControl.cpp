#include "framework/animation/VellAnimationControl.h"

#include "engine/core/Time.h"

namespace Vellora {

void VellAnimationControl::Update() {
    if (!useLateUpdate && !usePhysics) Tick(engine::Time::DeltaTime());
}

void VellAnimationControl::LateUpdate() {
    if (useLateUpdate && !usePhysics) Tick(engine::Time::DeltaTime());
}

void VellAnimationControl::FixedUpdate() {
    // Inside the fixed step Time::DeltaTime answers the step length.
    if (usePhysics) Tick(engine::Time::DeltaTime());
}

} // namespace Vellora
