/*
 * Text is decoded into code points, split into lines and laid out in the font's own pixel units,
 * with the scale to the caller's size applied as results are written. LayoutText measures the
 * lines before placing glyphs, because alignment and anchor depend on the widest. FillTextMesh
 * then turns the quads into a single mesh.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

std::vector<std::vector<std::uint32_t>> SplitLines(std::string_view text) {
    // Starting with one line means empty text still gives one empty line, so lines.size() - 1 in
    // LayoutText cannot wrap around. A trailing '\n' adds an empty last line.
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t cp : DecodeUtf8(std::string(text))) {
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    return lines;
}

// False when the font has neither the character nor '?'. Measuring and layout both skip such a
// character without advancing, so their widths agree.
bool GlyphOf(const Font& f, std::uint32_t cp, Font::Glyph& g) { return f.GetGlyph(cp, g) || f.GetGlyph('?', g); }

float LineWidth(const Font& f, const std::vector<std::uint32_t>& line) {
    float w = 0;
    Font::Glyph g;
    for (std::uint32_t cp : line)
        if (GlyphOf(f, cp, g)) w += g.advance;
    return w;
}

} // namespace

float MeasureTextWidth(const Font& font, std::string_view text, float size) {
    // Guards the division below.
    if (font.GetPixelHeight() <= 0) return 0;
    float widest = 0;
    for (const auto& line : SplitLines(text)) widest = std::max(widest, LineWidth(font, line));
    return widest * size / font.GetPixelHeight();
}

TextLayout LayoutText(const Font& f, std::string_view text, float size, TextAlignment alignment, TextAnchor anchor,
                      float lineSpacing) {
    TextLayout out;
    if (f.GetPixelHeight() <= 0) return out;
    const float scale = size / f.GetPixelHeight();
    const float lineStep = f.GetLineHeight() * lineSpacing;
    const auto lines = SplitLines(text);
    std::vector<float> widths;
    float block = 0;
    for (const auto& line : lines) {
        widths.push_back(LineWidth(f, line));
        block = std::max(block, widths.back());
    }
    const float top = f.GetAscent();
    // y points up from the first baseline. With ascent 12, descent -4, a line step of 20 and three
    // lines, top is 12, bottom is -44 and the unscaled height is 56.
    const float bottom = -lineStep * float(lines.size() - 1) + f.GetDescent();
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, giving
    // column 2 and row 1.
    const int col = int(anchor) % 3, row = int(anchor) / 3;
    const float ax = col == 0 ? 0.0f : col == 1 ? block * 0.5f : block;
    const float ay = row == 0 ? top : row == 1 ? (top + bottom) * 0.5f : bottom;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? (block - widths[li]) * 0.5f
                                                         : block - widths[li];
        const float baseline = -lineStep * float(li);
        for (std::uint32_t cp : lines[li]) {
            Font::Glyph g;
            if (!GlyphOf(f, cp, g)) continue;
            // A glyph with an empty box, such as a space, adds no quad but still moves the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                TextQuad q;
                q.min = Vector2(pen + g.min.x - ax, baseline + g.min.y - ay) * scale;
                q.max = Vector2(pen + g.max.x - ax, baseline + g.max.y - ay) * scale;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.quads.push_back(q);
            }
            pen += g.advance;
        }
    }
    out.width = block * scale;
    out.height = (top - bottom) * scale;
    out.lines = int(lines.size());
    return out;
}

void FillTextMesh(Mesh& mesh, const TextLayout& layout, Color color, std::string_view name) {
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> cols;
    std::vector<int> tris;
    for (const TextQuad& q : layout.quads) {
        // Index of the quad's first vertex: the second quad has b = 4 and triangles 4, 6, 5 and 4,
        // 7, 6.
        const int b = int(pos.size());
        pos.insert(pos.end(), {{q.min.x, q.min.y, 0}, {q.max.x, q.min.y, 0}, {q.max.x, q.max.y, 0}, {q.min.x, q.max.y, 0}});
        uv.insert(uv.end(), {{q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}});
        cols.insert(cols.end(), {color, color, color, color});
        tris.insert(tris.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    }
    mesh.Clear();
    mesh.SetName(std::string(name));
    // Sized from pos, so it must be built before pos is moved away.
    std::vector<Vector3> normals(pos.size(), math::Back);
    mesh.SetVertices(std::move(pos));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(cols));
    mesh.SetNormals(std::move(normals));
    mesh.SetTriangles(std::move(tris));
}

} // namespace engine
