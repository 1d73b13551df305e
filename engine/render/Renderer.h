#pragma once
/// Base of every component that draws (meshes, sprites, 3D text, and other developers'
/// particles, trails and interface kits): an enabled flag, shared materials, the renderer's own
/// material copy made on first GetMaterial(), world bounds and a virtual that turns the component
/// into draw items for one camera. The render system reads the world's list of enabled renderers
/// (World::Enlisted<Renderer>); a subclass only overrides CollectDraws (and GetLocalBounds when it
/// has a mesh).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    /// The first shared material; none when there is none.
    std::shared_ptr<Material> GetSharedMaterial() const;
    /// Replaces the first shared material (dropping this renderer's own copy of it).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

    /// This renderer's own copy of its first material, made on first access from the shared one
    /// (named "<name> (Instance)") and used from then on; changing it leaves the shared one alone.
    /// With no shared material, a fresh default material becomes the instance.
    std::shared_ptr<Material> GetMaterial();
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    /// Axis-aligned bounds in world space: the local bounds through the object's transform.
    Bounds GetBounds() const;
    /// Bounds in the object's own space (a point at the origin unless a subclass knows better).
    virtual Bounds GetLocalBounds() const { return Bounds(); }

    /// Drawn by at least one camera in the last rendered frame (set by the render system, which
    /// sends "OnBecameVisible" / "OnBecameInvisible" to the object when it changes).
    bool IsVisible() const { return m_visible; }

    /// Appends what this renderer draws for `camera` (none when it has nothing to show).
    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) = 0;

protected:
    void OnEnlist() override;
    void OnDelist() override;
    /// An item for this renderer's object with the material's queue filled in.
    DrawItem MakeItem(const Material& material, const Mesh& mesh, const Matrix4x4& model,
                      const Texture2D* texture = nullptr) const;

private:
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_instanced; // parallel to m_materials: entry is this renderer's own copy
    bool m_visible = false;
    bool m_seenThisFrame = false;
    int m_listSlot = -1; // place in the world's list of enabled renderers
};

} // namespace engine
