#pragma once
/// Where the derby's scene components draw themselves while a scene is edited (coloured volumes
/// of the sensors and targets, marker icons). The editor supplies it; nothing in a game run draws.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace game {

class DerbyGizmos {
public:
    virtual ~DerbyGizmos() = default;
    /// A solid box of `centre` and `size` in the frame given by `localToWorld`.
    virtual void DrawCube(const engine::Matrix4x4& localToWorld, const engine::Vector3& centre,
                          const engine::Vector3& size, const engine::Color& color) = 0;
    virtual void DrawSphere(const engine::Matrix4x4& localToWorld, const engine::Vector3& centre, float radius,
                            const engine::Color& color) = 0;
    /// The named picture at a world position, drawn smaller with distance when `scaled`.
    virtual void DrawIcon(const engine::Vector3& position, const std::string& iconName, bool scaled,
                          const engine::Color& color) = 0;
};

} // namespace game
