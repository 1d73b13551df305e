#pragma once
/// One glyph of a bitmap font: its id (for kerning pairs), its pixel size, where it lies in the
/// font texture (as fractions of it, the top edge at y and a negative height down to the bottom
/// edge), its offset from the pen (y downwards), how far it moves the pen, and the character it
/// draws. A plain value, owned by the font data that parsed it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace Vellora {

class VellAtlasCharacter {
public:
    /// Id -1, everything else zero, no letter.
    VellAtlasCharacter() = default;
    VellAtlasCharacter(std::int32_t id, engine::Vector2 size, engine::Rect uvs, engine::Vector2 offset, std::int32_t advance,
                       std::optional<std::string> letter);
    /// From a "char " line, with the texture's size in pixels. Missing keys keep their defaults;
    /// so does a value that is not a number (the font data refuses such a line before it gets here).
    VellAtlasCharacter(std::string_view charLine, std::int32_t scaleW, std::int32_t scaleH);

    std::int32_t ID() const { return _id; }
    void SetID(std::int32_t id) { _id = id; }
    engine::Vector2 Size() const { return _size; }
    void SetSize(engine::Vector2 size) { _size = size; }
    const engine::Rect& UVs() const { return _uvs; }
    void SetUVs(const engine::Rect& uvs) { _uvs = uvs; }
    engine::Vector2 Offset() const { return _offset; }
    void SetOffset(engine::Vector2 offset) { _offset = offset; }
    std::int32_t Advance() const { return _advance; }
    void SetAdvance(std::int32_t advance) { _advance = advance; }
    const std::optional<std::string>& Letter() const { return _letter; }
    void SetLetter(std::optional<std::string> letter) { _letter = std::move(letter); }

    /// "[VellAtlasCharacter: ID=65, Size=(8.0, 12.0), UVs=(x:0.08, y:0.69, width:0.06, height:-0.19), ...]"
    std::string ToString() const;

    /// The texture rectangle of a glyph at pixel (x, y) from the top-left, w x h pixels, in a
    /// texture of scaleW x scaleH: each whole-number numerator divided by the texture's size.
    static engine::Rect TextureRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::int32_t scaleW,
                                    std::int32_t scaleH);

private:
    std::int32_t _id = -1;
    engine::Vector2 _size{0};
    engine::Rect _uvs;
    engine::Vector2 _offset{0};
    std::int32_t _advance = 0;
    std::optional<std::string> _letter;
};

} // namespace Vellora
