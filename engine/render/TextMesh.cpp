/*
 * Bounds and drawing both go through GetTextMesh, which lays the text out again when a field or
 * the font differs from the last build. Whichever asks first pays for the layout, and later calls
 * reuse the mesh.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"

namespace engine {

std::shared_ptr<Font> TextMesh::GetUsedFont() const {
    if (font) return font;
    // Without a current world or a render system there is no font, and the text then has no mesh
    // and draws nothing.
    World* w = World::Current();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    return rs ? rs->GetDefaultFont() : nullptr;
}

const std::shared_ptr<Mesh>& TextMesh::GetTextMesh() {
    const std::shared_ptr<Font> f = GetUsedFont();
    if (!f) {
        // Static because the function returns a reference, which must outlive the call.
        static const std::shared_ptr<Mesh> kNone;
        return kNone;
    }
    // The font is compared by address, so changes inside the same Font object do not cause a
    // rebuild.
    Key key{text, f.get(), fontSize, characterSize, lineSpacing, anchor, alignment, color};
    if (!m_hasMesh || !(key == m_built)) {
        Rebuild(*f);
        m_built = std::move(key);
        m_hasMesh = true;
    }
    return m_mesh;
}

void TextMesh::Rebuild(const Font& f) {
    if (!m_mesh) m_mesh = std::make_shared<Mesh>();
    // A fontSize of 20 with characterSize 0.5 gives an em of 1 world unit.
    const float em = characterSize * float(fontSize > 0 ? fontSize : 10) / 10.0f;
    FillTextMesh(*m_mesh, LayoutText(f, text, em, alignment, anchor, lineSpacing), color, "Text");
}

Bounds TextMesh::GetLocalBounds() const {
    // Culling asks before drawing: lay out first so the bounds follow a text changed this frame.
    const std::shared_ptr<Mesh>& mesh = const_cast<TextMesh*>(this)->GetTextMesh();
    return mesh ? mesh->GetBounds() : Bounds();
}

void TextMesh::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    const std::shared_ptr<Mesh>& mesh = GetTextMesh();
    if (!mesh || mesh->GetTriangles().empty()) return;
    // Not null here: without a font the mesh would have been null and the call would have returned
    // above.
    const std::shared_ptr<Font> f = GetUsedFont();
    const Material* material = GetSharedMaterial() ? GetSharedMaterial().get() : f->GetMaterial().get();
    out.push_back(MakeItem(*material, *mesh, GetTransform().GetLocalToWorldMatrix(), f->GetTexture().get()));
}

} // namespace engine
