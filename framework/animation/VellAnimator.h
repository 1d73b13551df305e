#pragma once
/// Base of the current generation's animators (see AnimatorCore.h); it also keeps the rigid body
/// that the physics-mode animators find at start.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/animation/AnimatorCore.h"
#include "framework/animation/VellAnimationControl.h"
#include "engine/physics/Rigidbody.h"

namespace Vellora {

class VellAnimator : public AnimatorCore<CurrentGeneration> {
public:
    /// The body turned in physics mode; none once it is destroyed.
    engine::Rigidbody* AnimatedRigidbody() const { return _animatedRigidbody.Get(); }
    void SetAnimatedRigidbody(engine::Rigidbody* body) { _animatedRigidbody = body; }

protected:
    /// The first rigid body on this object or beneath it, or none.
    engine::Rigidbody* FindRigidbody() const { return GetComponentInChildren<engine::Rigidbody>(); }

private:
    engine::Ref<engine::Rigidbody> _animatedRigidbody;
};

} // namespace Vellora
