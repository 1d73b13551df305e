/*
 * Turns the object's mesh into draw items, one for each non-null material, all sharing a single
 * model matrix; without a filter or mesh it adds nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() const {
    if (const MeshFilter* f = m_filter.Get()) return f;
    MeshFilter* f = GetComponent<MeshFilter>();
    // A failed search stores null, so the next call searches again and finds a filter added later.
    m_filter = f;
    return f;
}

Bounds MeshRenderer::GetLocalBounds() const {
    const MeshFilter* f = Filter();
    return f && f->GetSharedMesh() ? f->GetSharedMesh()->GetBounds() : Bounds();
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    const MeshFilter* f = Filter();
    if (!f || !f->GetSharedMesh()) return;
    const Matrix4x4 model = GetTransform().GetLocalToWorldMatrix();
    for (const auto& m : GetSharedMaterials())
        if (m) out.push_back(MakeItem(*m, *f->GetSharedMesh(), model));
}

} // namespace engine
