/*
 * Turns a one-line tween request into a playing animator component on the transform's own object.
 * The move, rotate and scale calls hand shortcuts::Start the present value as the start and the
 * argument as the end, so they differ just in animator type and getter. The path call has no such
 * pair of values, so it sets up its animator and clock by hand.
 */
#include "framework/animation/VellTransformExtensions.h"

#include <utility>

#include "framework/animation/TweenShortcuts.h"

namespace Vellora::Animation {

using engine::Transform;
using engine::Vector3;

VellTransformPositionAnimator* VellTransformExtensions::MoveTo(Transform& t, const Vector3& p, float d, Ease e, bool i) {
    return shortcuts::Start<VellTransformPositionAnimator>(t.GetGameObject(), t.GetPosition(), p, d, e, i);
}
// Getter and animator have to use the same space: a world start fed to this local animator would
// make a parented object jump.
VellTransformLocalPositionAnimator* VellTransformExtensions::MoveToLocal(Transform& t, const Vector3& p, float d, Ease e, bool i) {
    return shortcuts::Start<VellTransformLocalPositionAnimator>(t.GetGameObject(), t.GetLocalPosition(), p, d, e, i);
}
VellTransformEulerAnimator* VellTransformExtensions::RotateTo(Transform& t, const Vector3& r, float d, Ease e, bool i) {
    return shortcuts::Start<VellTransformEulerAnimator>(t.GetGameObject(), t.GetEulerAngles(), r, d, e, i);
}
VellTransformLocalEulerAnimator* VellTransformExtensions::RotateToLocal(Transform& t, const Vector3& r, float d, Ease e, bool i) {
    return shortcuts::Start<VellTransformLocalEulerAnimator>(t.GetGameObject(), t.GetLocalEulerAngles(), r, d, e, i);
}
VellTransformLocalScaleAnimator* VellTransformExtensions::ScaleToLocal(Transform& t, const Vector3& s, float d, Ease e, bool i) {
    return shortcuts::Start<VellTransformLocalScaleAnimator>(t.GetGameObject(), t.GetLocalScale(), s, d, e, i);
}

// The path is taken by value and moved into the animator, so the caller may keep or drop its own
// shared pointer.
VellPathAnimator* VellTransformExtensions::FollowPath(Transform& t, std::shared_ptr<VellPath> path, bool orientToPath,
                                                      float d, Ease e, bool i) {
    auto* a = t.GetGameObject().AddComponent<VellPathAnimator>();
    a->SetTarget(&t);
    a->SetAnimationPath(std::move(path));
    a->SetOrientToPath(orientToPath);
    // Bound by reference, because settings made on a copy would not reach the animator's clock.
    auto& clock = a->AnimationControl();
    clock.duration = d;
    clock.SetEaseType(e);
    clock.ignoreTimeScale = i;
    // Play comes last so that the tween starts with the duration, ease and time scale choice set
    // above.
    clock.Play();
    return a;
}

} // namespace Vellora::Animation
