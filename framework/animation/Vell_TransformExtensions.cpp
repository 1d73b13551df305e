/*
 * Starts older-generation tweens by reading the transform's present value, passing it with the
 * target to shortcuts::Start and returning the resulting animator. The animator type decides which
 * setter is driven, so the getter beside it has to match.
 */
#include "framework/animation/Vell_TransformExtensions.h"

#include "framework/animation/TweenShortcuts.h"

namespace Vellora::Vell_Animation {

using engine::Transform;
using engine::Vector3;

Vell_TransformPositionAnimator* Vell_TransformExtensions::MoveTo(Transform& t, const Vector3& p, float d, Ease e, bool i) {
    return shortcuts::Start<Vell_TransformPositionAnimator>(t.GetGameObject(), t.GetPosition(), p, d, e, i);
}
// With GetPosition as the start, a child at local x = 1 under an unrotated, unscaled parent at x =
// 10 would begin at local 11.
Vell_TransformLocalPositionAnimator* Vell_TransformExtensions::MoveToLocal(Transform& t, const Vector3& p, float d, Ease e, bool i) {
    return shortcuts::Start<Vell_TransformLocalPositionAnimator>(t.GetGameObject(), t.GetLocalPosition(), p, d, e, i);
}
Vell_TransformEulerAnimator* Vell_TransformExtensions::RotateTo(Transform& t, const Vector3& r, float d, Ease e, bool i) {
    return shortcuts::Start<Vell_TransformEulerAnimator>(t.GetGameObject(), t.GetEulerAngles(), r, d, e, i);
}
// The start angles are read once, at the call, so later changes to the transform do not shift the
// blend's starting point.
Vell_TransformLocalEulerAnimator* Vell_TransformExtensions::RotateToLocal(Transform& t, const Vector3& r, float d, Ease e, bool i) {
    return shortcuts::Start<Vell_TransformLocalEulerAnimator>(t.GetGameObject(), t.GetLocalEulerAngles(), r, d, e, i);
}
Vell_TransformLocalScaleAnimator* Vell_TransformExtensions::ScaleToLocal(Transform& t, const Vector3& s, float d, Ease e, bool i) {
    return shortcuts::Start<Vell_TransformLocalScaleAnimator>(t.GetGameObject(), t.GetLocalScale(), s, d, e, i);
}

} // namespace Vellora::Vell_Animation
