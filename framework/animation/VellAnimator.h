#pragma once
/// Base of the current generation's animators (see AnimatorCore.h); it also keeps the rigid body
/// that the physics-mode animators find at start.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/animation/AnimatorCore.h"
#include "framework/animation/VellAnimationControl.h"
#include "framework/animation/VellRigidbodyTarget.h"

namespace Vellora {

class VellAnimator : public AnimatorCore<CurrentGeneration> {
public:
    VellRigidbodyTarget* AnimatedRigidbody() const { return dynamic_cast<VellRigidbodyTarget*>(_animatedRigidbody.Get()); }
    void SetAnimatedRigidbody(VellRigidbodyTarget* body) { _animatedRigidbody = dynamic_cast<engine::Component*>(body); }

protected:
    /// The first rigid body on this object or beneath it, or none.
    VellRigidbodyTarget* FindRigidbody() const { return GetComponentInChildren<VellRigidbodyTarget>(); }

private:
    engine::Ref<engine::Component> _animatedRigidbody;
};

} // namespace Vellora
