/*
 * Resolves a font, lays the string out and moves the resulting quads into the element's rectangle.
 * Measuring, the texture and the quads all go through GetUsedFont, so they agree on the font. The
 * default is looked up on each call and not stored in `font`.
 */
#include "engine/canvas/CanvasText.h"

#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Font> CanvasText::GetUsedFont() const {
    if (font) return font;
    World* w = World::Current();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    return rs ? rs->GetDefaultFont() : nullptr;
}

float CanvasText::GetPreferredWidth() const {
    std::shared_ptr<Font> f = GetUsedFont();
    return f ? MeasureTextWidth(*f, text, fontSize) : 0.0f;
}

const Texture2D* CanvasText::GetTexture() {
    std::shared_ptr<Font> f = GetUsedFont();
    return f ? f->GetTexture().get() : nullptr;
}

void CanvasText::Build(const Rect& rect, Color tint, CanvasQuads& out) {
    std::shared_ptr<Font> f = GetUsedFont();
    if (!f || text.empty()) return;
    // Anchors are read as numbered three to a row from the top: 5 gives column 2 and row 1, the
    // middle of the right edge.
    const int col = int(alignment) % 3, row = int(alignment) / 3;
    const TextAlignment lines = col == 0 ? TextAlignment::Left : col == 1 ? TextAlignment::Center : TextAlignment::Right;
    const TextLayout layout = LayoutText(*f, text, fontSize, lines, alignment, lineSpacing);
    // The block's anchor point goes to the matching point of the rectangle.
    const Vector2 at(col == 0 ? rect.x : col == 1 ? rect.center().x : rect.xMax(),
                     row == 0 ? rect.yMax() : row == 1 ? rect.center().y : rect.y);
    for (const TextQuad& q : layout.quads) out.Add(q.min + at, q.max + at, q.uvMin, q.uvMax, tint);
}

} // namespace engine
