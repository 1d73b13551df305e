#pragma once
/// One parsed bitmap font: the line metrics and texture size of its "common " line, its glyphs by
/// the character they draw (the first glyph of a letter wins), its kerning pairs in file order,
/// and the widths the text layout derives from them. A description that cannot be trusted (a
/// glyph before the texture size, a texture size of 0 or less, a number that is not a 32-bit
/// decimal) is refused whole with one error naming the font and the line: the data then holds
/// nothing and `IsValid` is false. Shared by the font manager and the texts that use it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Resources.h"
#include "framework/ui/VellAtlasCharacter.h"
#include "framework/ui/VellKerning.h"

namespace Vellora {

class VellFontData {
public:
    using CharacterMap = std::unordered_map<std::string, VellAtlasCharacter>;

    /// Nothing set.
    VellFontData() = default;
    /// Parses the description; none gives the empty data.
    explicit VellFontData(const engine::TextAsset* font);

    /// Parsed, and no line was refused.
    bool IsValid() const { return _valid; }
    std::int32_t LineHeight() const { return _lineHeight; }
    std::int32_t LineBase() const { return _lineBase; }
    std::int32_t ScaleW() const { return _scaleW; }
    std::int32_t ScaleH() const { return _scaleH; }
    /// The widest glyph seen, dropped duplicates and glyphs without a letter included.
    std::int32_t MaxCharacterWidth() const { return _maxCharacterWidth; }
    const CharacterMap& Characters() const { return _characters; }
    const std::vector<VellKerning>& Kernings() const { return _kernings; }
    /// Draws nothing; nothing in the toolkit reads it.
    const VellAtlasCharacter& EmptyGlyph() const { return _emptyGlyph; }

    /// The advance of the glyph for " ", else `MaxCharacterWidth`.
    float SpaceWidth() const;
    /// The advance of the glyph for "-", else `MaxCharacterWidth`.
    float HyphenWidth() const;
    /// Three advances of the glyph for ".", else `MaxCharacterWidth` (once).
    float ElipsesWidth() const;

    /// The glyph whose letter is this one code point; none when the font has no such glyph.
    const VellAtlasCharacter* Glyph(std::uint32_t codePoint) const;
    /// The amount of the first pair in file order for (first, second); 0 when there is none.
    std::int32_t KerningAmount(std::int32_t first, std::int32_t second) const;

private:
    void Parse(const std::string& name, const std::string& text);
    float AdvanceOr(const char* letter, float factor) const;

    bool _valid = false;
    std::int32_t _lineHeight = 0;
    std::int32_t _lineBase = 0;
    std::int32_t _scaleW = 0;
    std::int32_t _scaleH = 0;
    std::int32_t _maxCharacterWidth = 0;
    CharacterMap _characters;
    std::vector<VellKerning> _kernings;
    VellAtlasCharacter _emptyGlyph;
    // Look-ups the layout makes per glyph, built once from the two lists above.
    std::unordered_map<std::uint32_t, VellAtlasCharacter> _byCodePoint;
    std::unordered_map<std::uint64_t, std::int32_t> _kerningByPair;
};

} // namespace Vellora
