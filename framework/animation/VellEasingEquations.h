#pragma once
/// The current generation's easing table (see EasingTable.h), plus the search for the sample
/// position nearest a wanted eased value.
#include "framework/animation/EasingTable.h"
#include "framework/animation/TweenGeneration.h"

namespace Vellora {

class VellEasingEquations : public EasingTable<CurrentGeneration> {
public:
    /// Samples the ease (start 0, end 1) at i / resolution and returns the position whose value is
    /// nearest `desiredResult` around the first sample that exceeds it; `desiredResult` is clamped
    /// to 0..1 with a warning.
    static float NearestResolutionToResult(EaseType easeType, int resolution, float desiredResult);
};

} // namespace Vellora
