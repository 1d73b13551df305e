/*
 * Lays a string out as glyph quads and keeps the mesh until something that shapes it changes.
 * Drawing and width queries both go through Refresh, which compares a key of the inputs with the
 * one last built; the bounds query only reads what the last Refresh left.
 */
#include "engine/kit/SpriteText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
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
    if (!m_mesh) m_mesh = std::make_shared<Mesh>();
    FillTextMesh(*m_mesh, layout, color, "SpriteText");
    Vector2 lo(0), hi(0);
    for (size_t k = 0; k < layout.quads.size(); ++k) {
        const TextQuad& q = layout.quads[k];
        // The first quad sets both corners; starting from zero would stretch quads spanning 10 to
        // 30 into bounds of 0 to 30.
        lo = k == 0 ? q.min : glm::min(lo, q.min);
        hi = k == 0 ? q.max : glm::max(hi, q.max);
    }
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
    // A true Refresh means a font was found, so the pointer is used below without a test.
    std::shared_ptr<Font> f = GetUsedFont();
    const Material* material = GetSharedMaterial() ? GetSharedMaterial().get() : f->GetMaterial().get();
    if (!material) return;
    out.push_back(MakeItem(*material, *m_mesh, GetTransform().GetLocalToWorldMatrix(), f->GetTexture().get()));
}

} // namespace engine
