/*
 * Inverts an easing curve by walking its evenly spaced samples from the start until one exceeds
 * the wanted value, then choosing between that sample and the one before.
 */
#include "framework/animation/VellEasingEquations.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Vellora {

float VellEasingEquations::NearestResolutionToResult(EaseType easeType, int resolution, float desiredResult) {
    if (desiredResult > 1.0f) {
        engine::LogWarning("WARNING: desiredResult > 1f passed in. Clamping to 1.0f . . .");
        desiredResult = 1.0f;
    } else if (desiredResult < 0.0f) {
        engine::LogWarning("WARNING: desiredResult < 0f passed in. Clamping to 0f . . .");
        desiredResult = 0.0f;
    }
    if (resolution < 1) return 0.0f;
    const Function f = GetTweeningFunction(easeType);
    const float r = float(resolution);
    float previous = 0.0f;
    for (int i = 0; i < resolution; ++i) {
        const float value = f(0.0f, 1.0f, float(i) / r);
        // With a linear ease, resolution 10 and 0.52 wanted, sample 6 is the first above, but 0.5
        // is nearer than 0.6, so the result is 0.5.
        if (value > desiredResult) {
            if (i == 0) return 0.0f;
            // The earlier sample wins only when strictly nearer.
            const bool earlierNearer = std::fabs(previous - desiredResult) < std::fabs(value - desiredResult);
            return earlierNearer ? float(i - 1) / r : float(i) / r;
        }
        previous = value;
    }
    // No sample exceeded the target, so the last one answers: 0.9 for resolution 10, as position 1
    // is never sampled.
    return float(resolution - 1) / r;
}

} // namespace Vellora
