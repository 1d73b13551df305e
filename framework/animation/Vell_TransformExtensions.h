/*
 * Declares five static tween calls that return older-generation animators, which are separate
 * types from the current ones and cannot be held through a VellAnimator pointer. Pause, resume and
 * stop events stay within a generation, so those sent to current clocks do not reach a tween
 * started here.
 */
#pragma once
/// The older generation's transform tweens: as VellTransformExtensions, without FollowPath.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/animation/Vell_TransformEulerAnimator.h"
#include "framework/animation/Vell_TransformLocalEulerAnimator.h"
#include "framework/animation/Vell_TransformLocalPositionAnimator.h"
#include "framework/animation/Vell_TransformLocalScaleAnimator.h"
#include "framework/animation/Vell_TransformPositionAnimator.h"

namespace Vellora::Vell_Animation {

// Ease and the defaults come from Vell_Animator, so code moved between this class and
// VellTransformExtensions has to change its ease type along with the namespace.
class Vell_TransformExtensions {
public:
    using Ease = Vell_Animator::Ease;

    static Vell_TransformPositionAnimator* MoveTo(engine::Transform& t, const engine::Vector3& position,
                                                  float duration = Vell_Animator::DefaultDuration,
                                                  Ease easeType = Vell_Animator::DefaultEaseType,
                                                  bool ignoreTimeScale = false);
    // The target stays relative to the parent: if the parent moves during the tween, the object is
    // carried along, whereas MoveTo heads for a fixed world point.
    static Vell_TransformLocalPositionAnimator* MoveToLocal(engine::Transform& t, const engine::Vector3& position,
                                                            float duration = Vell_Animator::DefaultDuration,
                                                            Ease easeType = Vell_Animator::DefaultEaseType,
                                                            bool ignoreTimeScale = false);
    // Degrees, blended as plain numbers: a target of 720 from a start of 0 makes two full turns
    // instead of none.
    static Vell_TransformEulerAnimator* RotateTo(engine::Transform& t, const engine::Vector3& rotation,
                                                 float duration = Vell_Animator::DefaultDuration,
                                                 Ease easeType = Vell_Animator::DefaultEaseType,
                                                 bool ignoreTimeScale = false);
    // Degrees relative to the parent, so a parent that turns during the tween adds its own turn to
    // the result.
    static Vell_TransformLocalEulerAnimator* RotateToLocal(engine::Transform& t, const engine::Vector3& rotation,
                                                           float duration = Vell_Animator::DefaultDuration,
                                                           Ease easeType = Vell_Animator::DefaultEaseType,
                                                           bool ignoreTimeScale = false);
    // Each axis has its own target, so going from (1, 1, 1) to (2, 1, 1) stretches x alone.
    static Vell_TransformLocalScaleAnimator* ScaleToLocal(engine::Transform& t, const engine::Vector3& scale,
                                                          float duration = Vell_Animator::DefaultDuration,
                                                          Ease easeType = Vell_Animator::DefaultEaseType,
                                                          bool ignoreTimeScale = false);
};

} // namespace Vellora::Vell_Animation
