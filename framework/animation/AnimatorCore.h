#pragma once
/// The animator base shared by both generations: a component that owns a tween clock, made on
/// first use on its own object, receives the clock's updates and completion, reports completion
/// through `animatorDidComplete` and, by default, destroys itself (and so its clock) when done.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/animation/EasingTable.h"

namespace Vellora {

template <class Gen>
class AnimatorCore : public engine::Behaviour {
public:
    using Generation = Gen;
    using Control = typename Gen::Control;
    using Ease = typename EasingTable<Gen>::EaseType;

    /// Users add and remove handlers; called whenever the clock completes.
    engine::Event<> animatorDidComplete;
    /// What the shortcuts use when not told otherwise.
    static inline float DefaultDuration = 1.0f;
    static inline Ease DefaultEaseType = Ease::easeOutExpo;
    bool deleteOnComplete = true;

    /// The animator's own clock, added to its object on first use (also when the object already
    /// has another), with its update and completion slots bound to this animator.
    Control& AnimationControl();
    bool HasAnimationControl() const { return bool(_animationControl); }

    virtual void AnimationUpdate(Control&) {}
    virtual void AnimationComplete(Control& control);

    void OnDestroy() override;

private:
    engine::Ref<Control> _animationControl;
    bool m_destroyed = false;
};

} // namespace Vellora
