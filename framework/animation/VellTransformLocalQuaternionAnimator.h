#pragma once
/// Turns its transform's local rotation.
#include "engine/core/Transform.h"
#include "framework/animation/ValueAnimators.h"
#include "framework/animation/VellQuaternionAnimator.h"

namespace Vellora {

class VellTransformLocalQuaternionAnimator final : public TransformWriter<VellQuaternionAnimator, &engine::Transform::SetLocalRotation> {};

} // namespace Vellora
