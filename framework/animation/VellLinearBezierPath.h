#pragma once
/// A chain of straight segments through every point (at least 2); the straight-segment builder and the fly-to effects make it.
#include <vector>

#include "framework/animation/CurveChainPath.h"
#include "framework/animation/VellLinearBezierCurve.h"

namespace Vellora {

struct LinearGrouping {
    static std::vector<VellLinearBezierCurve> Group(const std::vector<engine::Vector3>& p) {
        std::vector<VellLinearBezierCurve> out;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) out.emplace_back(p[i], p[i + 1]);
        return out;
    }
    static std::vector<VellLinearBezierCurve> GroupChildren(const engine::Transform* node) {
        return Group(path_rules::ChildPositions(node));
    }
};

class VellLinearBezierPath final : public CurveChainPath<VellLinearBezierCurve, LinearGrouping> {
public:
    using CurveChainPath::CurveChainPath;
};

} // namespace Vellora
