/*
 * Turns one character line of a bitmap font's description into a glyph: size, offset and advance
 * stay in pixels, while the rectangle in the texture becomes fractions of the texture's size.
 * ToString prints the result with a fixed number of decimals.
 */
#include "framework/ui/VellAtlasCharacter.h"

#include <cstdio>

#include "framework/ui/VellFontLine.h"

namespace Vellora {

namespace {
// A float has at most 39 digits before the point, so with a sign and two decimals it takes 43
// characters and fits the buffer.
std::string Fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    return buf;
}
} // namespace

VellAtlasCharacter::VellAtlasCharacter(std::int32_t id, engine::Vector2 size, engine::Rect uvs, engine::Vector2 offset,
                                       std::int32_t advance, std::optional<std::string> letter)
    : _id(id), _size(size), _uvs(uvs), _offset(offset), _advance(advance), _letter(std::move(letter)) {}

VellAtlasCharacter::VellAtlasCharacter(std::string_view charLine, std::int32_t scaleW, std::int32_t scaleH) {
    VellFontLine line(charLine);
    std::int32_t x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0;
    line.Int("id", _id);
    line.Int("x", x);
    line.Int("y", y);
    line.Int("width", w);
    line.Int("height", h);
    line.Int("xoffset", xoffset);
    line.Int("yoffset", yoffset);
    line.Int("xadvance", _advance);
    _offset = {float(xoffset), float(yoffset)};
    _size = {float(w), float(h)};
    _uvs = TextureRect(x, y, w, h, scaleW, scaleH);
    _letter = VellFontLine::Letter(line.Value("letter"));
}

engine::Rect VellAtlasCharacter::TextureRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                                             std::int32_t scaleW, std::int32_t scaleH) {
    // Rows count downwards in the line but upwards in the UVs, so y is flipped and the height
    // comes out negative. In a 256 by 128 texture, x 64, y 32 and size 16 by 16 give left 0.25,
    // top 0.75, width 0.0625 and height -0.125. The 64-bit parameters keep x + w from overflowing.
    const float W = float(scaleW), H = float(scaleH);
    const float left = float(x) / W, top = float(std::int64_t(scaleH) - y) / H;
    return engine::Rect(left, top, float(x + w) / W - left, float(std::int64_t(scaleH) - h - y) / H - top);
}

std::string VellAtlasCharacter::ToString() const {
    return "[VellAtlasCharacter: ID=" + std::to_string(_id) + ", Size=(" + Fixed(_size.x, 1) + ", " + Fixed(_size.y, 1) +
           "), UVs=(x:" + Fixed(_uvs.x, 2) + ", y:" + Fixed(_uvs.y, 2) + ", width:" + Fixed(_uvs.width, 2) +
           ", height:" + Fixed(_uvs.height, 2) + "), Offset=(" + Fixed(_offset.x, 1) + ", " + Fixed(_offset.y, 1) +
           "), Advance=" + std::to_string(_advance) + ", Letter=" + _letter.value_or("") + "]";
}

} // namespace Vellora
