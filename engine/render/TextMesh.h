#pragma once
/// Text drawn in the world (3D text): a string in a font, a size, an anchor, an alignment and a
/// colour, laid out into a quad per glyph facing -z. One em is `characterSize * fontSize / 10`
/// world units (a font size of 0 counts as 10). With no font it uses the render system's default
/// font; with no shared material, the font's own. Lines break at '\n'.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 0;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::White();

    /// The laid-out glyph quads (rebuilt when a field changed); none without a font.
    const std::shared_ptr<Mesh>& GetTextMesh();
    /// The font drawn with: this text's, else the render system's default.
    std::shared_ptr<Font> GetUsedFont() const;

    Bounds GetLocalBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    void Rebuild(const Font& f);
    std::shared_ptr<Mesh> m_mesh;
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        float characterSize = 0, lineSpacing = 0;
        TextAnchor anchor{};
        TextAlignment alignment{};
        Color color;
        bool operator==(const Key&) const = default;
    } m_built;
    bool m_hasMesh = false;
};

} // namespace engine
