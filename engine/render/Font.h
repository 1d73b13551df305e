#pragma once
/// A TrueType font rasterised once into an atlas texture (printable ASCII and Latin-1), with the
/// placement of each glyph. Shared through std::shared_ptr by the 3D texts that use it; it owns
/// its atlas and a default transparent text material showing it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Font final : public Object {
public:
    /// Where a glyph sits relative to the pen on the baseline, in font pixels, y up.
    struct Glyph {
        Vector2 min{0};
        Vector2 max{0};
        Vector2 uvMin{0};
        Vector2 uvMax{0};
        float advance = 0;
    };

    /// Rasterises the font at `pixelHeight`; none (logged) when the file cannot be read or parsed.
    static std::shared_ptr<Font> LoadFromFile(const std::string& path, float pixelHeight = 48.0f);
    static std::shared_ptr<Font> LoadFromMemory(const std::vector<std::uint8_t>& ttf, std::string name,
                                                float pixelHeight = 48.0f);

    const std::string& GetName() const { return m_name; }
    float GetPixelHeight() const { return m_pixelHeight; }
    float GetAscent() const { return m_ascent; }
    float GetDescent() const { return m_descent; } ///< below the baseline, negative
    float GetLineHeight() const { return m_lineHeight; }
    /// False for a character the atlas lacks (callers fall back to '?').
    bool GetGlyph(std::uint32_t codepoint, Glyph& out) const;
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }

    Font() = default;

private:
    std::string m_name;
    float m_pixelHeight = 0;
    float m_ascent = 0;
    float m_descent = 0;
    float m_lineHeight = 0;
    std::unordered_map<std::uint32_t, Glyph> m_glyphs;
    std::shared_ptr<Texture2D> m_texture;
    std::shared_ptr<Material> m_material;
};

/// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

} // namespace engine
