#pragma once
/// Draws the mesh of the MeshFilter on its object with each of its materials (one draw per
/// material).
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    Bounds GetLocalBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    /// The object's first mesh filter, remembered until it goes (asked twice a frame).
    const MeshFilter* Filter() const;
    mutable Ref<MeshFilter> m_filter;
};

} // namespace engine
