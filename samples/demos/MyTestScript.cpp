/*
 * Sets up a path animator at start and plays it; both references are checked first, so a missing
 * one logs an error and leaves the animator untouched.
 */
#include "samples/demos/MyTestScript.h"

#include "engine/core/Log.h"

namespace samples {

void MyTestScript::Start() {
    Vellora::VellPathAnimator* animator = pathAnimator.Get();
    Vellora::VellCubicBezierPathBuilder* builder = pathBuilder.Get();
    if (!animator || !builder) {
        engine::LogError("ERROR: (" + GetName() + ") MyTestScript needs its pathBuilder and pathAnimator", this);
        return;
    }
    animator->SetTarget(&GetTransform());
    animator->SetAnimationPath(builder->path);
    animator->SetOrientToPath(false);
    auto& control = animator->AnimationControl();
    control.duration = kDuration;
    // The ease enum is reached through the getter's return type.
    control.SetEaseType(decltype(control.GetEaseType())::linear);
    control.Play();
}

} // namespace samples
