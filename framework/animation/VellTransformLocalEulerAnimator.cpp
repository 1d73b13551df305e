/*
 * Blends local angles and either writes them to the transform or, in physics mode, turns them into
 * a world rotation for the rigid body looked up in Start.
 */
#include "framework/animation/VellTransformLocalEulerAnimator.h"

#include "engine/core/Transform.h"

namespace Vellora {

// usePhysics has to be set before Start runs for this lookup to happen.
void VellTransformLocalEulerAnimator::Start() {
    if (AnimationControl().usePhysics) SetAnimatedRigidbody(FindRigidbody());
}

void VellTransformLocalEulerAnimator::AnimationUpdate(Control& control) {
    engine::Transform& t = GetTransform();
    previousWorld = t.GetEulerAngles();
    const float v = control.currentValue;
    current = start * (1.0f - v) + end * v;
    // The limit is on the squared length, so a change under 0.00001 degrees is neither written nor
    // reported. previousCurrent stays as it was, so slow steps add up until they pass the limit.
    if (engine::math::SqrMagnitude(current - previousCurrent) < 1e-10f) return;
    t.SetLocalEulerAngles(current);
    if (control.usePhysics) {
        // The transform serves as a converter here: the local write above gives the matching world
        // angles, then the old ones go back so that the turn is left to the body.
        postUpdate = t.GetEulerAngles();
        t.SetEulerAngles(previousWorld);
        q = engine::math::Euler(postUpdate);
        if (engine::Rigidbody* body = AnimatedRigidbody()) body->MoveRotation(q);
        NotifyValue(postUpdate);
    } else {
        NotifyValue(current);
    }
    previousCurrent = current;
}

} // namespace Vellora
