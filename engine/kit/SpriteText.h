#pragma once
/// Text of the interface kit: a string in a rasterised font, `characterSize` object units to
/// the em, aligned line by line and placed by its anchor, drawn as glyph quads facing -z through
/// the renderer. Without a font it uses the render system's default one.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

class SpriteText final : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float characterSize = 20.0f;
    float lineSpacing = 1.0f;
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::White();

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }
    void SetColor(Color c) { color = c; }
    void SetCharacterSize(float size) { characterSize = size; }
    void SetAlignment(TextAlignment a) { alignment = a; }
    /// Hidden texts draw nothing.
    void Hide(bool hide) { m_hidden = hide; }
    bool IsHidden() const { return m_hidden; }

    /// The widest line's width in object units (0 without a font).
    float GetWidth();
    /// This text's font, else the render system's default; none when neither is there.
    std::shared_ptr<Font> GetUsedFont() const;

    Bounds GetLocalBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    bool Refresh();
    std::shared_ptr<Mesh> m_mesh;
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float size = 0, spacing = 0;
        TextAlignment alignment{};
        TextAnchor anchor{};
        Color color;
        bool operator==(const Key&) const = default;
    } m_built;
    bool m_hasMesh = false;
    bool m_hidden = false;
    float m_width = 0;
    Bounds m_bounds;
};

} // namespace engine
