#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Font> TextMesh::GetUsedFont() const {
    if (font) return font;
    World* w = World::Current();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    return rs ? rs->GetDefaultFont() : nullptr;
}

const std::shared_ptr<Mesh>& TextMesh::GetTextMesh() {
    const std::shared_ptr<Font> f = GetUsedFont();
    if (!f) {
        static const std::shared_ptr<Mesh> kNone;
        return kNone;
    }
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
    const float em = characterSize * float(fontSize > 0 ? fontSize : 10) / 10.0f;
    const float scale = em / f.GetPixelHeight(); // world units per font pixel
    const float lineStep = f.GetLineHeight() * lineSpacing;

    // Lines of glyph code points and their pen widths.
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t cp : DecodeUtf8(text)) {
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    std::vector<float> widths;
    float blockWidth = 0;
    for (const auto& line : lines) {
        float w = 0;
        Font::Glyph g;
        for (std::uint32_t cp : line)
            if (f.GetGlyph(cp, g) || f.GetGlyph('?', g)) w += g.advance;
        widths.push_back(w);
        blockWidth = std::max(blockWidth, w);
    }
    // Block in font pixels: top at the first line's ascent, bottom at the last line's descent.
    const float top = f.GetAscent();
    const float bottom = -lineStep * float(lines.size() - 1) + f.GetDescent();
    const int col = int(anchor) % 3, row = int(anchor) / 3;
    const float ax = col == 0 ? 0.0f : col == 1 ? blockWidth * 0.5f : blockWidth;
    const float ay = row == 0 ? top : row == 1 ? (top + bottom) * 0.5f : bottom;

    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> cols;
    std::vector<int> tris;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? (blockWidth - widths[li]) * 0.5f
                                                         : blockWidth - widths[li];
        const float baseline = -lineStep * float(li);
        for (std::uint32_t cp : lines[li]) {
            Font::Glyph g;
            if (!f.GetGlyph(cp, g) && !f.GetGlyph('?', g)) continue;
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                const float x0 = (pen + g.min.x - ax) * scale, x1 = (pen + g.max.x - ax) * scale;
                const float y0 = (baseline + g.min.y - ay) * scale, y1 = (baseline + g.max.y - ay) * scale;
                const int b = int(pos.size());
                pos.insert(pos.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
                uv.insert(uv.end(), {{g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMin.x, g.uvMax.y}});
                cols.insert(cols.end(), {color, color, color, color});
                tris.insert(tris.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
            }
            pen += g.advance;
        }
    }
    m_mesh->Clear();
    m_mesh->SetName("Text");
    std::vector<Vector3> normals(pos.size(), math::Back);
    m_mesh->SetVertices(std::move(pos));
    m_mesh->SetUV(std::move(uv));
    m_mesh->SetColors(std::move(cols));
    m_mesh->SetNormals(std::move(normals));
    m_mesh->SetTriangles(std::move(tris));
}

Bounds TextMesh::GetLocalBounds() const {
    // Culling asks before drawing: lay out first so the bounds follow a text changed this frame.
    const std::shared_ptr<Mesh>& mesh = const_cast<TextMesh*>(this)->GetTextMesh();
    return mesh ? mesh->GetBounds() : Bounds();
}

void TextMesh::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    const std::shared_ptr<Mesh>& mesh = GetTextMesh();
    if (!mesh || mesh->GetTriangles().empty()) return;
    const std::shared_ptr<Font> f = GetUsedFont();
    const Material* material = GetSharedMaterial() ? GetSharedMaterial().get() : f->GetMaterial().get();
    out.push_back(MakeItem(*material, *mesh, GetTransform().GetLocalToWorldMatrix(), f->GetTexture().get()));
}

} // namespace engine
