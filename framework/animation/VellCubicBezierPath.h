#pragma once
/// Cubic Bezier curves joined end to end: points 3i to 3i + 3 make curve i (at least 4 points; leftovers ignored).
#include <vector>

#include "framework/animation/CurveChainPath.h"
#include "framework/animation/VellCubicBezierCurve.h"

namespace Vellora {

struct CubicGrouping {
    static std::vector<VellCubicBezierCurve> Group(const std::vector<engine::Vector3>& p) {
        std::vector<VellCubicBezierCurve> out;
        for (std::size_t i = 0; i + 3 < p.size(); i += 3) out.emplace_back(p[i], p[i + 1], p[i + 2], p[i + 3]);
        return out;
    }
    static std::vector<VellCubicBezierCurve> GroupChildren(const engine::Transform* node) {
        return Group(path_rules::ChildPositions(node));
    }
};

class VellCubicBezierPath final : public CurveChainPath<VellCubicBezierCurve, CubicGrouping> {
public:
    using CurveChainPath::CurveChainPath;
};

} // namespace Vellora
