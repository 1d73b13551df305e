#pragma once
/// The one recipe behind every tween shortcut of both generations: add the animator to the
/// object, set its start and end, give its clock the duration and ease, and play.
#include "engine/core/GameObject.h"

namespace Vellora::shortcuts {

template <class A, class T>
A* Start(engine::GameObject& go, const T& start, const T& end, float duration, typename A::Ease ease,
         bool ignoreTimeScale) {
    A* a = go.AddComponent<A>();
    a->start = start;
    a->end = end;
    auto& clock = a->AnimationControl();
    clock.duration = duration;
    clock.SetEaseType(ease); // the ease type and its function together
    clock.ignoreTimeScale = ignoreTimeScale;
    clock.Play();
    return a;
}

} // namespace Vellora::shortcuts
