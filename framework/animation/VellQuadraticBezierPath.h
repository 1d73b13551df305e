#pragma once
/// Quadratic Bezier curves joined end to end: points 2i, 2i + 1, 2i + 2 make curve i (at least 3 points; leftovers ignored).
#include <vector>

#include "framework/animation/CurveChainPath.h"
#include "framework/animation/VellQuadraticBezierCurve.h"

namespace Vellora {

struct QuadraticGrouping {
    static std::vector<VellQuadraticBezierCurve> Group(const std::vector<engine::Vector3>& p) {
        std::vector<VellQuadraticBezierCurve> out;
        for (std::size_t i = 0; i + 2 < p.size(); i += 2) out.emplace_back(p[i], p[i + 1], p[i + 2]);
        return out;
    }
    static std::vector<VellQuadraticBezierCurve> GroupChildren(const engine::Transform* node) {
        return Group(path_rules::ChildPositions(node));
    }
};

class VellQuadraticBezierPath final : public CurveChainPath<VellQuadraticBezierCurve, QuadraticGrouping> {
public:
    using CurveChainPath::CurveChainPath;
};

} // namespace Vellora
