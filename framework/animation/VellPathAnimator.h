#pragma once
/// Moves a target transform along a shared VellPath: the clock's value is the path's length
/// fraction and each change puts the target's local position at the path's point for it. It can
/// face the direction of travel, pause at endpoints the path reports, and tick in the fixed step
/// (set on its clock). It does not own the path; it listens to the path's endpoint event while
/// enabled and leaves it when disabled or given another path.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/animation/VellAnimator.h"
#include "framework/animation/VellPath.h"

namespace Vellora {

class VellPathAnimator final : public VellAnimator {
public:
    /// After each move: the target's world position in physics mode, else the path point.
    engine::Slot<void(engine::Vector3)> animatorDidUpdate;
    bool delayOnEndpointReached = false;
    float globalEndpointReachedDelay = 0; // seconds, when no per-endpoint delay applies
    /// One pause per path endpoint; used only when it has exactly as many entries as endpoints.
    std::vector<float> endpointReachedDelays;

    ~VellPathAnimator() override;

    engine::Transform* Target() const { return m_target.Get(); }
    void SetTarget(engine::Transform* target) { m_target = target; }
    const std::shared_ptr<VellPath>& AnimationPath() const { return animationPath; }
    /// Moves the endpoint subscription from the old path to the new one.
    void SetAnimationPath(std::shared_ptr<VellPath> path);
    bool OrientToPath() const { return m_orientToPath; }
    void SetOrientToPath(bool orient) { m_orientToPath = orient; }

    void AddEndPointListeners();
    void RemoveEndPointListeners();

    void AnimationUpdate(Control& control) override;
    void OnEndpointReached(engine::Vector3 pathEndpoint, int pathEndpointIndex);
    /// Holds the clock for `delay` seconds of game time, from the end of this frame.
    engine::Routine DelayPathAnimation(float delay);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> m_target;
    std::shared_ptr<VellPath> animationPath;
    bool m_orientToPath = false;
    engine::Vector3 previousWorld{0};
    engine::Vector3 previous{0};
    engine::Vector3 current{0};
    engine::Vector3 postUpdate{0};
    engine::Vector3 previousCurrent{0};
    bool listenersAdded = false;
    engine::EventToken m_endpointToken = 0;
};

} // namespace Vellora
