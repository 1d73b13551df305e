#include "framework/animation/VellQuaternionAnimator.h"

#include <glm/gtc/quaternion.hpp>

namespace Vellora {

void VellQuaternionAnimator::AnimationUpdate(Control& control) {
    const float v = engine::Mathf::Clamp01(control.currentValue);
    // q and -q are the same rotation: blend towards the one on this side.
    const engine::Quaternion to = glm::dot(start, end) < 0.0f ? -end : end;
    const engine::Quaternion mixed = start * (1.0f - v) + to * v;
    const float len = glm::length(mixed);
    current = len > 0.0f ? mixed / len : start;
}

} // namespace Vellora
