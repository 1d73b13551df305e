#pragma once
/// Draws the mesh of the MeshFilter on its object with each of its materials (one draw per
/// material).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    Bounds GetLocalBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
};

} // namespace engine
