#include "engine/kit/SpriteText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/TextLayout.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Font> SpriteText::GetUsedFont() const {
    if (font) return font;
    World* w = World::Current();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    return rs ? rs->GetDefaultFont() : nullptr;
}

bool SpriteText::Refresh() {
    std::shared_ptr<Font> f = GetUsedFont();
    if (!f) return false;
    Key key{text, f.get(), characterSize, lineSpacing, alignment, anchor, color};
    if (m_hasMesh && m_built == key) return true;
    const TextLayout layout = LayoutText(*f, text, characterSize, alignment, anchor, lineSpacing);
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> cols;
    std::vector<int> tris;
    Vector2 lo(0), hi(0);
    for (const TextQuad& q : layout.quads) {
        const int b = int(pos.size());
        pos.insert(pos.end(), {{q.min.x, q.min.y, 0}, {q.max.x, q.min.y, 0}, {q.max.x, q.max.y, 0}, {q.min.x, q.max.y, 0}});
        uv.insert(uv.end(), {{q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}});
        cols.insert(cols.end(), {color, color, color, color});
        tris.insert(tris.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        lo = b == 0 ? q.min : glm::min(lo, q.min);
        hi = b == 0 ? q.max : glm::max(hi, q.max);
    }
    if (!m_mesh) m_mesh = std::make_shared<Mesh>();
    m_mesh->Clear();
    m_mesh->SetName("SpriteText");
    std::vector<Vector3> normals(pos.size(), math::Back);
    m_mesh->SetVertices(std::move(pos));
    m_mesh->SetUV(std::move(uv));
    m_mesh->SetColors(std::move(cols));
    m_mesh->SetNormals(std::move(normals));
    m_mesh->SetTriangles(std::move(tris));
    m_width = layout.width;
    m_bounds = Bounds(Vector3((lo + hi) * 0.5f, 0), Vector3(hi - lo, 0));
    m_built = std::move(key);
    m_hasMesh = true;
    return true;
}

float SpriteText::GetWidth() { return Refresh() ? m_width : 0.0f; }

Bounds SpriteText::GetLocalBounds() const { return m_hasMesh ? m_bounds : Bounds(); }

void SpriteText::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (m_hidden || text.empty() || !Refresh()) return;
    std::shared_ptr<Font> f = GetUsedFont();
    const Material* material = GetSharedMaterial() ? GetSharedMaterial().get() : f->GetMaterial().get();
    if (!material) return;
    out.push_back(MakeItem(*material, *m_mesh, GetTransform().GetLocalToWorldMatrix(), f->GetTexture().get()));
}

} // namespace engine
