/*
 * Turns each clock value into a point on the path and moves the target there. Sampling the path
 * can call back into this animator through the endpoint event, which may start a coroutine that
 * pauses and later resumes the clock. The subscription follows the component's life: starting and
 * enabling add it, disabling and destruction remove it, and one flag makes repeated calls
 * harmless.
 */
#include "framework/animation/VellPathAnimator.h"

#include <utility>

namespace Vellora {

using engine::Vector3;

VellPathAnimator::~VellPathAnimator() { RemoveEndPointListeners(); }

void VellPathAnimator::SetAnimationPath(std::shared_ptr<VellPath> path) {
    // Must come before the assignment: the token belongs to the old path's event. A null path just
    // leaves the animator detached.
    if (animationPath) RemoveEndPointListeners();
    animationPath = std::move(path);
    AddEndPointListeners();
}

void VellPathAnimator::AddEndPointListeners() {
    if (listenersAdded || !animationPath) return;
    listenersAdded = true;
    // The handler captures this animator, so the subscription has to be gone before the animator
    // is; the destructor sees to that too.
    m_endpointToken = animationPath->endpointReached.Subscribe([this](Vector3 p, int i) { OnEndpointReached(p, i); });
}

void VellPathAnimator::RemoveEndPointListeners() {
    if (!listenersAdded || !animationPath) return;
    listenersAdded = false;
    animationPath->endpointReached.Unsubscribe(m_endpointToken);
}

void VellPathAnimator::Start() {
    if (animationPath) AddEndPointListeners();
    if (AnimationControl().usePhysics) SetAnimatedRigidbody(FindRigidbody());
}

void VellPathAnimator::OnEnable() {
    if (animationPath) AddEndPointListeners();
}

void VellPathAnimator::OnDisable() {
    if (animationPath) RemoveEndPointListeners();
}

void VellPathAnimator::OnDestroy() {
    RemoveEndPointListeners(); // the path outlives this animator
    VellAnimator::OnDestroy();
}

void VellPathAnimator::AnimationUpdate(Control& control) {
    // Nothing to follow, or no one to move.
    if (!m_target || !animationPath) return;
    previousWorld = m_target->GetPosition();
    previous = m_target->GetLocalPosition();
    current = animationPath->Interpolate(control.currentValue); // endpoint handlers run here
    // Fetched again because an endpoint handler may have destroyed the target during the sampling.
    engine::Transform* target = m_target.Get();
    if (!target) return;
    // A point within 0.00001 units of the last one applied counts as no movement: nothing is
    // written and animatorDidUpdate stays silent.
    if (engine::math::SqrMagnitude(current - previousCurrent) < 1e-10f) return;
    // Turning comes before the move, while the new point still lies ahead of the target; with no
    // distance between them there is no direction to face.
    if (m_orientToPath && !engine::Mathf::Approximately(engine::math::SqrMagnitude(current - previous), 0.0f)) {
        // The path is in the target's local space; looking needs a world point.
        const engine::Transform* parent = target->GetParent();
        target->LookAt(parent ? parent->TransformPoint(current) : current, engine::math::Up);
    }
    target->SetLocalPosition(current);
    if (control.usePhysics) {
        postUpdate = target->GetPosition();
        animatorDidUpdate(postUpdate);
    } else {
        animatorDidUpdate(current);
    }
    previousCurrent = current;
}

void VellPathAnimator::OnEndpointReached(Vector3, int pathEndpointIndex) {
    if (!HasAnimationControl() || !AnimationControl().IsPlaying() || !delayOnEndpointReached) return;
    // The shared delay stands unless the list matches the path: 3 entries for 4 endpoints are
    // ignored altogether.
    float delay = globalEndpointReachedDelay;
    if (animationPath && !endpointReachedDelays.empty() &&
        endpointReachedDelays.size() == animationPath->GetEndpoints().size() && pathEndpointIndex >= 0 &&
        std::size_t(pathEndpointIndex) < endpointReachedDelays.size())
        delay = endpointReachedDelays[std::size_t(pathEndpointIndex)];
    StartCoroutine(DelayPathAnimation(delay));
}

engine::Routine VellPathAnimator::DelayPathAnimation(float delay) {
    // The endpoint event fires in the middle of an update, so the pause waits until that frame's
    // move is done.
    co_await engine::WaitForEndOfFrame();
    AnimationControl().Pause();
    co_await engine::WaitForSeconds(delay);
    AnimationControl().Resume();
}

} // namespace Vellora
