/*
 * Material ownership, world bounds and draw item set-up common to the concrete renderers.
 * m_materials and m_instanced must keep equal lengths, so the methods that resize one resize the
 * other. A false flag marks a material that may be shared and has to be copied before this
 * renderer hands it out for changing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void Renderer::OnEnlist() { GetWorld().Enlisted<Renderer>().Add(*this, m_listSlot); }
void Renderer::OnDelist() { GetWorld().Enlisted<Renderer>().Remove(m_listSlot); }

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(m));
        m_instanced.push_back(false);
    } else {
        m_materials[0] = std::move(m);
        // Clearing the flag makes the next GetMaterial copy the new material. Entries after the
        // first are untouched.
        m_instanced[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    m_materials = std::move(ms);
    m_instanced.assign(m_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (m_materials.empty()) {
        m_materials.push_back(std::make_shared<Material>());
        m_instanced.push_back(true);
    }
    if (!m_instanced[0]) {
        if (m_materials[0]) {
            auto copy = std::make_shared<Material>(*m_materials[0]);
            copy->SetName(m_materials[0]->GetName() + " (Instance)");
            // The copy takes the shared material's place in the list, so GetSharedMaterial returns
            // the copy from here on.
            m_materials[0] = std::move(copy);
        } else {
            m_materials[0] = std::make_shared<Material>();
        }
        m_instanced[0] = true;
    }
    return m_materials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    // The guard keeps an empty list empty; GetMaterial would add a default material to it.
    if (!m_materials.empty()) GetMaterial();
    for (std::size_t i = 1; i < m_materials.size(); ++i) {
        if (m_instanced[i]) continue;
        auto copy = m_materials[i] ? std::make_shared<Material>(*m_materials[i]) : std::make_shared<Material>();
        copy->SetName(copy->GetName() + " (Instance)");
        m_materials[i] = std::move(copy);
        m_instanced[i] = true;
    }
    return m_materials;
}

Bounds Renderer::GetBounds() const {
    const Bounds local = GetLocalBounds();
    const Matrix4x4 m = GetTransform().GetLocalToWorldMatrix();
    // The box of the transformed box: centre moves, extents are the absolute rotated extents.
    Bounds out;
    out.center = math::MultiplyPoint(m, local.center);
    const glm::mat3 a(m);
    // Absolute values keep the extents from cancelling or turning negative. A quarter turn about z
    // takes local extents (2, 1, 0) to (1, 2, 0).
    out.extents = glm::abs(a[0]) * local.extents.x + glm::abs(a[1]) * local.extents.y + glm::abs(a[2]) * local.extents.z;
    return out;
}

DrawItem Renderer::MakeItem(const Material& material, const Mesh& mesh, const Matrix4x4& model,
                            const Texture2D* texture) const {
    DrawItem item;
    // The item holds bare pointers, so the material, mesh and texture must outlive the drawing.
    // Depth is left to RenderSystem::Render, since it differs per camera.
    item.material = &material;
    item.mesh = &mesh;
    item.texture = texture;
    item.model = model;
    item.object = &GetGameObject();
    item.renderer = this;
    item.queue = material.GetRenderQueue();
    return item;
}

} // namespace engine
