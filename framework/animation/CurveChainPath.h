#pragma once
/// The one sampling algorithm every concrete path shares, over its curve type and its rule for
/// grouping control points into curves (`Rule::Group(points)` and `Rule::GroupChildren(node)`,
/// both answering no curves when there are too few points).
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/animation/VellPath.h"

namespace Vellora {

template <class Curve, class Rule>
class CurveChainPath : public VellPath {
public:
    /// Keeps the given list of curves as the path's own.
    explicit CurveChainPath(std::vector<Curve> curves) { SetCurves(std::move(curves)); }
    /// Groups the points by the path's rule; too few give an empty path.
    explicit CurveChainPath(const std::vector<engine::Vector3>& points) { SetCurves(Rule::Group(points)); }
    /// The local positions of the node's direct children, in child order; no node, an empty path.
    explicit CurveChainPath(const engine::Transform* node) { SetCurves(Rule::GroupChildren(node)); }

    const std::vector<Curve>& Curves() const { return m_curves; }
    int CurveCount() const { return int(m_curves.size()); }
    const std::vector<engine::Vector3>& Endpoints() const { return m_endpoints; }
    /// The start fraction of each curve: the share of the length that lies before it.
    const std::vector<float>& CurveLengthMap() const { return _curveLengthMap; }

    const std::vector<engine::Vector3>& GetEndpoints() const override { return m_endpoints; }
    engine::Vector3 CurrentEndpoint() const override { return m_currentEndpoint; }
    int GetCurveCount() const override { return CurveCount(); }
    int CurrentCurve() const override { return curveIndex; }
    float CurrentCurveProgress() const override { return curveProgress; }
    float Length() const override { return _length; }

    void UpdatePoints(const std::vector<engine::Vector3>& points) override {
        std::vector<Curve> curves = Rule::Group(points);
        if (curves.empty()) return;
        SetCurves(std::move(curves));
        // The remembered curves may no longer exist.
        const int last = CurveCount() - 1;
        curveIndex = engine::Mathf::Clamp(curveIndex, 0, last);
        previousCurveIndex = engine::Mathf::Clamp(previousCurveIndex, 0, last);
    }

    /// Recomputes the total and the start fractions from the curves' measured lengths.
    virtual void UpdateLength() {
        const int n = CurveCount();
        _length = 0;
        for (const Curve& c : m_curves) _length += c.Length();
        _curveLengthMap.assign(std::size_t(n), 0.0f);
        if (n == 0) return;
        if (!(_length > 0.0f)) {
            // Nothing to share by length (all points equal): equal shares, not 0 / 0.
            for (int k = 1; k < n; ++k) _curveLengthMap[k] = float(k) / float(n);
            return;
        }
        for (int k = 1; k < n; ++k) _curveLengthMap[k] = _curveLengthMap[k - 1] + m_curves[k - 1].Length() / _length;
    }

    engine::Vector3 Interpolate(float t) override {
        const int n = CurveCount();
        if (n == 0) return engine::Vector3(0);
        if (engine::Mathf::Approximately(t, 0.0f)) {
            currentT = previousT = 0.0f;
            direction = InterpolationDirection::Forward;
            curveIndex = previousCurveIndex = 0;
            const engine::Vector3 point = m_curves.front().Start();
            m_currentEndpoint = m_endpoints.front();
            endpointReached.Raise(m_currentEndpoint, 0);
            return point;
        }
        if (engine::Mathf::Approximately(t, 1.0f)) {
            currentT = previousT = 1.0f;
            direction = InterpolationDirection::Backward;
            curveIndex = previousCurveIndex = n - 1;
            const engine::Vector3 point = m_curves.back().End();
            m_currentEndpoint = m_endpoints.back();
            endpointReached.Raise(m_currentEndpoint, int(m_endpoints.size()) - 1);
            return point;
        }
        currentT = t;
        if (t > previousT) direction = InterpolationDirection::Forward;
        else if (t < previousT) direction = InterpolationDirection::Backward;
        previousT = t;
        curveIndex = Locate(t, curveIndex);
        curveProgress = Progress(t, curveIndex);
        // Taken before the listeners run: one of them may rebuild the path.
        const engine::Vector3 point = m_curves[curveIndex].Interpolate(curveProgress);
        if (curveIndex != previousCurveIndex) {
            const int reached = direction == InterpolationDirection::Backward ? curveIndex + 1 : curveIndex;
            m_currentEndpoint = m_endpoints[reached];
            previousCurveIndex = curveIndex;
            endpointReached.Raise(m_currentEndpoint, reached);
        }
        previousCurveIndex = curveIndex;
        return point;
    }

    engine::Vector3 Evaluate(float t) const override {
        const int n = CurveCount();
        if (n == 0) return engine::Vector3(0);
        if (engine::Mathf::Approximately(t, 0.0f)) return m_curves.front().Start();
        if (engine::Mathf::Approximately(t, 1.0f)) return m_curves.back().End();
        const int k = Locate(t, curveIndex);
        return m_curves[k].Interpolate(Progress(t, k));
    }

protected:
    void SetCurrentEndpoint(const engine::Vector3& p) override { m_currentEndpoint = p; }

    /// Takes the curves, fills the endpoints (first start, then every end) and the length map.
    void SetCurves(std::vector<Curve> curves) {
        m_curves = std::move(curves);
        m_endpoints.clear();
        if (!m_curves.empty()) {
            m_endpoints.reserve(m_curves.size() + 1);
            m_endpoints.push_back(m_curves.front().Start());
            for (const Curve& c : m_curves) m_endpoints.push_back(c.End());
        }
        UpdateLength();
    }

private:
    /// The last curve whose start fraction is at most t; below every start (or NaN), `fallback`.
    int Locate(float t, int fallback) const {
        for (int k = CurveCount() - 1; k >= 0; --k)
            if (_curveLengthMap[k] <= t) return k;
        return engine::Mathf::Clamp(fallback, 0, CurveCount() - 1);
    }
    float Progress(float t, int k) const {
        const float start = _curveLengthMap[k];
        const float end = k == CurveCount() - 1 ? 1.0f : _curveLengthMap[k + 1];
        // A curve without length has nowhere to go; dividing would give inf or NaN past the end.
        if (!(end - start > 0.0f) || m_curves[k].Length() == 0.0f) return 0.0f;
        return (t - start) / (end - start);
    }

    std::vector<Curve> m_curves;
    std::vector<engine::Vector3> m_endpoints;
    std::vector<float> _curveLengthMap;
    float _length = 0;
    engine::Vector3 m_currentEndpoint{0};
    int curveIndex = 0;
    float curveProgress = 0;
};

/// Grouping helpers shared by the rules.
namespace path_rules {
inline std::vector<engine::Vector3> ChildPositions(const engine::Transform* node) {
    std::vector<engine::Vector3> out;
    if (!node) return out;
    for (int i = 0; i < node->GetChildCount(); ++i) out.push_back(node->GetChild(i)->GetLocalPosition());
    return out;
}
} // namespace path_rules

} // namespace Vellora
