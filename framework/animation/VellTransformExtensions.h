/*
 * Declares static calls that start a tween and hand back its animator by its concrete type, so the
 * caller can still adjust it. The five value tweens take just a target, since the start is read
 * inside the call, while the path tween takes a shared path and an orientation flag. The timing
 * options come last, with defaults that are mostly VellAnimator's own.
 */
#pragma once
/// One-call tweens of a transform, current generation: each adds a new animator to the
/// transform's object, starting from the transform's present state, and plays it. The returned
/// animator removes itself when done unless its deleteOnComplete is cleared.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/animation/VellPath.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/animation/VellTransformEulerAnimator.h"
#include "framework/animation/VellTransformLocalEulerAnimator.h"
#include "framework/animation/VellTransformLocalPositionAnimator.h"
#include "framework/animation/VellTransformLocalScaleAnimator.h"
#include "framework/animation/VellTransformPositionAnimator.h"

namespace Vellora::Animation {

class VellTransformExtensions {
public:
    using Ease = VellAnimator::Ease;

    // Arguments are positional, so passing ignoreTimeScale means writing out duration and easeType
    // as well.
    static VellTransformPositionAnimator* MoveTo(engine::Transform& t, const engine::Vector3& position,
                                                 float duration = VellAnimator::DefaultDuration,
                                                 Ease easeType = VellAnimator::DefaultEaseType,
                                                 bool ignoreTimeScale = false);
    // `position` is relative to the parent; a world position given here would be off by the
    // parent's own placement.
    static VellTransformLocalPositionAnimator* MoveToLocal(engine::Transform& t, const engine::Vector3& position,
                                                           float duration = VellAnimator::DefaultDuration,
                                                           Ease easeType = VellAnimator::DefaultEaseType,
                                                           bool ignoreTimeScale = false);
    /// `rotation` in degrees.
    static VellTransformEulerAnimator* RotateTo(engine::Transform& t, const engine::Vector3& rotation,
                                                float duration = VellAnimator::DefaultDuration,
                                                Ease easeType = VellAnimator::DefaultEaseType,
                                                bool ignoreTimeScale = false);
    // Angles are blended axis by axis as plain numbers: from 350 to 10 the halfway value is 180, a
    // turn of 340 degrees backwards. Pass 370 to go the 20 degrees forwards.
    static VellTransformLocalEulerAnimator* RotateToLocal(engine::Transform& t, const engine::Vector3& rotation,
                                                          float duration = VellAnimator::DefaultDuration,
                                                          Ease easeType = VellAnimator::DefaultEaseType,
                                                          bool ignoreTimeScale = false);
    // `scale` is the local scale to arrive at, not a factor: a transform at 2 given 3 heads for 3,
    // not 6.
    static VellTransformLocalScaleAnimator* ScaleToLocal(engine::Transform& t, const engine::Vector3& scale,
                                                         float duration = VellAnimator::DefaultDuration,
                                                         Ease easeType = VellAnimator::DefaultEaseType,
                                                         bool ignoreTimeScale = false);
    // orientToPath has no default and comes before duration. FollowPath(t, path, 2.0f) therefore
    // converts 2.0f to true and leaves the duration at its default.
    static VellPathAnimator* FollowPath(engine::Transform& t, std::shared_ptr<VellPath> path, bool orientToPath,
                                        float duration = VellAnimator::DefaultDuration,
                                        Ease easeType = VellAnimator::DefaultEaseType, bool ignoreTimeScale = false);
};

} // namespace Vellora::Animation
