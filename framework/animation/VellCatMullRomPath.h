#pragma once
/// A smooth path through its control points: Catmull-Rom curves over points i to i + 3 (at least
/// 4), passing through every point but the first and last, which only shape the end tangents.
/// Built from a node's children it passes through every child instead (at least 2), each end
/// standing in for its missing outer point.
#include <vector>

#include "framework/animation/CurveChainPath.h"
#include "framework/animation/VellCatMullRomCurve.h"

namespace Vellora {

struct CatMullRomGrouping {
    static std::vector<VellCatMullRomCurve> Group(const std::vector<engine::Vector3>& p);
    static std::vector<VellCatMullRomCurve> GroupChildren(const engine::Transform* node);
};

class VellCatMullRomPath final : public CurveChainPath<VellCatMullRomCurve, CatMullRomGrouping> {
public:
    using CurveChainPath::CurveChainPath;
};

} // namespace Vellora
