#pragma once
/// Text on a canvas: a string in a TrueType font rasterised once into an atlas, `fontSize`
/// canvas units to the em, placed in its rectangle by `alignment` (which corner, edge or centre
/// it hugs; lines align the same way). Without a font it uses the render system's default one.
/// Lines break only at '\n'.
#include <memory>
#include <string>

#include "engine/canvas/CanvasGraphic.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"

namespace engine {

class CanvasText final : public CanvasGraphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }
    /// This text's font, else the render system's default; none when neither is there.
    std::shared_ptr<Font> GetUsedFont() const;
    /// Width of the widest line in canvas units (0 without a font).
    float GetPreferredWidth() const;

    void Build(const Rect& rect, Color tint, CanvasQuads& out) override;
    const Texture2D* GetTexture() override;
};

} // namespace engine
