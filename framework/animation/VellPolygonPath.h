#pragma once
/// The polygon builder's path: the same chain of straight segments as VellLinearBezierPath, under its own name so a builder can tell its kind.
#include <vector>

#include "framework/animation/CurveChainPath.h"
#include "framework/animation/VellLinearBezierCurve.h"

namespace Vellora {

struct PolygonGrouping {
    static std::vector<VellPolygonCurve> Group(const std::vector<engine::Vector3>& p) {
        std::vector<VellPolygonCurve> out;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) out.emplace_back(p[i], p[i + 1]);
        return out;
    }
    static std::vector<VellPolygonCurve> GroupChildren(const engine::Transform* node) {
        return Group(path_rules::ChildPositions(node));
    }
};

class VellPolygonPath final : public CurveChainPath<VellPolygonCurve, PolygonGrouping> {
public:
    using CurveChainPath::CurveChainPath;
};

} // namespace Vellora
