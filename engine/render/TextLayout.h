#pragma once
/// Lays a string out in a rasterised font: one quad per visible glyph, lines broken at '\n',
/// each line aligned within the widest one, the block placed by its anchor. Shared by 3D text,
/// the sprite kit's texts and the canvas texts so that all measure text the same way.
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"

namespace engine {

struct TextQuad {
    Vector2 min{0};
    Vector2 max{0};
    Vector2 uvMin{0};
    Vector2 uvMax{0};
};

struct TextLayout {
    std::vector<TextQuad> quads;
    float width = 0;  ///< widest line's pen advance
    float height = 0; ///< ascent of the first line to descent of the last
    int lines = 0;
};

/// `size` is one em in the caller's units (a font's pixel height maps to it). Characters the
/// font lacks are drawn as '?'. The anchor point of the block lands on (0, 0).
TextLayout LayoutText(const Font& font, std::string_view text, float size, TextAlignment alignment = TextAlignment::Left,
                      TextAnchor anchor = TextAnchor::UpperLeft, float lineSpacing = 1.0f);

/// Refills `mesh` with the layout's quads in the xy plane, one colour, facing -z.
void FillTextMesh(Mesh& mesh, const TextLayout& layout, Color color, std::string_view name);

/// Pen width of the widest line, in the same units as LayoutText.
float MeasureTextWidth(const Font& font, std::string_view text, float size);

} // namespace engine
