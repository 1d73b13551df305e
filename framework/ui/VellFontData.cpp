/*
 * Turns the text of a bitmap font into glyph, kerning and width look-ups in one pass, run from the
 * constructor. Lines are told apart by their prefix, and each recognised one has its numbers
 * checked before anything from it is stored; a refusal empties the whole object and ends the pass.
 * The common line must come before the glyphs, which need its texture size. The code-point and
 * pair tables are filled last, from what the pass collected, and the const look-ups then read
 * them.
 */
#include "framework/ui/VellFontData.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "framework/ui/VellFontLine.h"

namespace Vellora {

namespace {
// Packs an ordered pair into one key, first in the high half: (65, 86) gives 65 * 2^32 + 86, which
// differs from (86, 65). Going through uint32 keeps a negative second from sign-extending over the
// first.
std::uint64_t PairKey(std::int32_t first, std::int32_t second) {
    return (std::uint64_t(std::uint32_t(first)) << 32) | std::uint32_t(second);
}

constexpr const char* kCommonKeys[] = {"lineHeight", "base", "scaleW", "scaleH"};
constexpr const char* kCharKeys[] = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
constexpr const char* kKerningKeys[] = {"first", "second", "amount"};

// Checks without storing. An absent key passes, as Int answers true for it, so a common line
// lacking scaleW gets through here and is refused by the size test, with the width still 0.
template <std::size_t N>
bool NumbersValid(VellFontLine& line, const char* const (&keys)[N]) {
    std::int32_t scratch = 0;
    bool ok = true;
    for (const char* key : keys) ok = line.Int(key, scratch) && ok;
    return ok;
}
} // namespace

VellFontData::VellFontData(const engine::TextAsset* font) {
    if (!font) return;
    Parse(font->name, font->text);
}

void VellFontData::Parse(const std::string& name, const std::string& text) {
    // Set up front; a refusal assigns an empty object over this one, which turns it false again.
    _valid = true;
    bool sawCommon = false, warnedNoLetter = false;
    int lineNumber = 0;
    auto refuse = [&](const std::string& why) {
        engine::LogError("ERROR: (VellFontData) font " + name + " line " + std::to_string(lineNumber) + ": " + why +
                         "; the font is not used");
        *this = VellFontData();
    };
    std::size_t start = 0;
    // With <= a text ending in a line feed yields one last empty line, which matches no prefix,
    // and an empty text gives a valid font without glyphs.
    while (start <= text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::string_view line =
            std::string_view(text).substr(start, (feed == std::string::npos ? text.size() : feed) - start);
        ++lineNumber;
        if (line.starts_with("common ")) {
            VellFontLine fields(line);
            if (!NumbersValid(fields, kCommonKeys)) return refuse(fields.BadKey() + " is not a 32-bit decimal number");
            fields.Int("lineHeight", _lineHeight);
            fields.Int("base", _lineBase);
            fields.Int("scaleW", _scaleW);
            fields.Int("scaleH", _scaleH);
            // Glyph coordinates are divided by the texture's size.
            if (_scaleW <= 0 || _scaleH <= 0) return refuse("the texture size must be above 0");
            sawCommon = true;
        } else if (line.starts_with("char ")) {
            VellFontLine fields(line);
            if (!sawCommon) return refuse("a glyph comes before the common line that gives the texture size");
            if (!NumbersValid(fields, kCharKeys)) return refuse(fields.BadKey() + " is not a 32-bit decimal number");
            VellAtlasCharacter glyph(line, _scaleW, _scaleH);
            // Measured ahead of the letter test and the duplicate check, so skipped glyphs still
            // widen the fallback advance.
            if (glyph.Size().x > float(_maxCharacterWidth)) _maxCharacterWidth = std::int32_t(glyph.Size().x);
            if (!glyph.Letter()) {
                if (!warnedNoLetter)
                    engine::LogWarning("WARNING: (VellFontData) font " + name + " line " + std::to_string(lineNumber) +
                                       ": a glyph without a letter is skipped (and so is any later one)");
                warnedNoLetter = true;
            } else {
                // The key is copied out first because the glyph that owns the letter is moved in
                // the same call.
                const std::string letter = *glyph.Letter();
                _characters.try_emplace(letter, std::move(glyph));
            }
        } else if (line.starts_with("kerning ")) {
            VellFontLine fields(line);
            if (!NumbersValid(fields, kKerningKeys)) return refuse(fields.BadKey() + " is not a 32-bit decimal number");
            _kernings.emplace_back(line);
        }
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    _emptyGlyph = VellAtlasCharacter(-1, {0, 0}, engine::Rect(0, 0, 0, 0), {0, 0}, 0, std::string());
    for (const auto& [letter, glyph] : _characters) {
        const std::vector<std::uint32_t> cps = engine::DecodeUtf8(letter);
        // Letters of several code points stay reachable through Characters() only.
        if (cps.size() == 1) _byCodePoint.try_emplace(cps[0], glyph);
    }
    _kerningByPair.reserve(_kernings.size());
    // try_emplace keeps the first amount of a repeated pair.
    for (const VellKerning& k : _kernings) _kerningByPair.try_emplace(PairKey(k.First(), k.Second()), k.Amount());
}

// The factor applies to a found glyph alone: with an advance of 4 for ".", three dots take 12, but
// a font without "." whose widest glyph is 10 answers 10, not 30.
float VellFontData::AdvanceOr(const char* letter, float factor) const {
    auto it = _characters.find(letter);
    return it == _characters.end() ? float(_maxCharacterWidth) : float(it->second.Advance()) * factor;
}

float VellFontData::SpaceWidth() const { return AdvanceOr(" ", 1.0f); }
float VellFontData::HyphenWidth() const { return AdvanceOr("-", 1.0f); }
float VellFontData::ElipsesWidth() const { return AdvanceOr(".", 3.0f); }

// The pointer leads into this object's own table, so a caller must keep the font data alive while
// using it.
const VellAtlasCharacter* VellFontData::Glyph(std::uint32_t codePoint) const {
    auto it = _byCodePoint.find(codePoint);
    return it == _byCodePoint.end() ? nullptr : &it->second;
}

std::int32_t VellFontData::KerningAmount(std::int32_t first, std::int32_t second) const {
    auto it = _kerningByPair.find(PairKey(first, second));
    return it == _kerningByPair.end() ? 0 : it->second;
}

} // namespace Vellora
