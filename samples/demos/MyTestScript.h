#pragma once
/// Moves its own object along a built cubic path: the path animator takes this object, the
/// builder's path, no turning along it, two seconds at a linear ease, and plays.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/animation/VellCubicBezierPathBuilder.h"
#include "framework/animation/VellPathAnimator.h"

namespace samples {

class MyTestScript : public engine::Behaviour {
public:
    static constexpr float kDuration = 2;

    engine::Ref<Vellora::VellCubicBezierPathBuilder> pathBuilder;
    engine::Ref<Vellora::VellPathAnimator> pathAnimator;

    void Start() override;
};

} // namespace samples
