#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::GetLocalBounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f && f->GetSharedMesh() ? f->GetSharedMesh()->GetBounds() : Bounds();
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    const MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->GetSharedMesh()) return;
    const Matrix4x4 model = GetTransform().GetLocalToWorldMatrix();
    for (const auto& m : GetSharedMaterials())
        if (m) out.push_back(MakeItem(*m, *f->GetSharedMesh(), model));
}

} // namespace engine
