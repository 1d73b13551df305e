#pragma once
/// Turns its transform's world rotation.
#include "engine/core/Transform.h"
#include "framework/animation/ValueAnimators.h"
#include "framework/animation/VellQuaternionAnimator.h"

namespace Vellora {

class VellTransformQuaternionAnimator final : public TransformWriter<VellQuaternionAnimator, &engine::Transform::SetRotation> {};

} // namespace Vellora
