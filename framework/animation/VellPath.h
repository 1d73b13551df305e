#pragma once
/// A path: a chain of curves sampled by t in 0..1, the fraction of its measured length, shared out
/// curve by curve and then mapped onto each curve's own parameter (not arc length). Sampling keeps
/// track of the curve and the direction of travel and raises `endpointReached` whenever t reaches
/// a point where curves meet or either end. A path is shared (builders and path animators hold it
/// through shared_ptr); nothing in it refers back to its holders except the listeners.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Vellora {

enum class InterpolationDirection : std::uint8_t { Forward = 0, Backward = 1 };

class VellPath {
public:
    VellPath() = default;
    VellPath(const VellPath&) = delete;
    VellPath& operator=(const VellPath&) = delete;
    virtual ~VellPath() = default;

    /// (endpoint, its index in GetEndpoints()); listeners are called in the order they joined.
    engine::Event<engine::Vector3, int> endpointReached;

    /// The start of the first curve, then the end of every curve.
    virtual const std::vector<engine::Vector3>& GetEndpoints() const = 0;
    /// The endpoint most recently reached.
    virtual engine::Vector3 CurrentEndpoint() const = 0;
    virtual int GetCurveCount() const = 0;
    virtual int CurrentCurve() const = 0;
    virtual float CurrentCurveProgress() const = 0;
    /// Rebuilds the curves from new control points, keeping listeners and tracking state; too few
    /// points change nothing.
    virtual void UpdatePoints(const std::vector<engine::Vector3>& points) = 0;
    virtual float Length() const = 0;
    /// The point at length fraction t; moves the tracking state and may raise endpointReached.
    virtual engine::Vector3 Interpolate(float t) = 0;
    /// The same point without touching the tracking state or raising anything (for drawing).
    virtual engine::Vector3 Evaluate(float t) const = 0;

    InterpolationDirection Direction() const { return direction; }
    float CurrentT() const { return currentT; }
    float PreviousT() const { return previousT; }
    int PreviousCurveIndex() const { return previousCurveIndex; }

protected:
    virtual void SetCurrentEndpoint(const engine::Vector3& p) = 0;

    InterpolationDirection direction = InterpolationDirection::Forward;
    float currentT = 0;
    float previousT = -1; // a first sampling anywhere above -1 counts as moving forward
    int previousCurveIndex = 0;
};

} // namespace Vellora
