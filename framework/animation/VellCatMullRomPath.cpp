#include "framework/animation/VellCatMullRomPath.h"

namespace Vellora {

std::vector<VellCatMullRomCurve> CatMullRomGrouping::Group(const std::vector<engine::Vector3>& p) {
    std::vector<VellCatMullRomCurve> out;
    for (std::size_t i = 0; i + 3 < p.size(); ++i) out.emplace_back(p[i], p[i + 1], p[i + 2], p[i + 3]);
    return out;
}

std::vector<VellCatMullRomCurve> CatMullRomGrouping::GroupChildren(const engine::Transform* node) {
    const std::vector<engine::Vector3> c = path_rules::ChildPositions(node);
    std::vector<VellCatMullRomCurve> out;
    const std::size_t n = c.size();
    if (n < 2) return out;
    // Every child is passed through; at either end the missing outer point is the end itself.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const engine::Vector3& before = i == 0 ? c[0] : c[i - 1];
        const engine::Vector3& after = i + 2 < n ? c[i + 2] : c[n - 1];
        out.emplace_back(before, c[i], c[i + 1], after);
    }
    return out;
}

} // namespace Vellora
