#pragma once
/// Where the path builders draw themselves while a scene is edited (points, path, handles). The
/// editor supplies it; nothing in a game run draws.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Vellora {

class VellPathGizmos {
public:
    virtual ~VellPathGizmos() = default;
    virtual void DrawSphere(const engine::Vector3& centre, float radius, const engine::Color& color) = 0;
    virtual void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) = 0;
};

} // namespace Vellora
