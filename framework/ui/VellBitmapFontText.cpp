/*
 * Turns a UTF-8 string into a mesh of glyph quads. UpdateMesh cuts the text into words, MapData
 * and MapLine take them off the front of a queue to fill lines, and the finished lines are
 * measured again for justification before the quads are written. The widths measured and the pen
 * steps drawn must follow the same formula, or centred and right-aligned lines end up out of
 * place. Lines hold bare pointers to glyphs, so the font data must stay alive while they are in
 * use.
 */
#include "framework/ui/VellBitmapFontText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellAtlasCharacter.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellFontData.h"
#include "framework/ui/VellFontManager.h"
#include "framework/ui/VellMeshGenerator.h"

namespace Vellora {

using engine::Vector2;
using engine::Vector3;

// ---- words --------------------------------------------------------------------------------------

VellBitmapFontText::Words VellBitmapFontText::Words::Cut(const std::string& utf8) {
    Words words;
    const std::vector<std::uint32_t> cps = engine::DecodeUtf8(utf8);
    words.text.assign(cps.begin(), cps.end());
    const std::size_t n = words.text.size();
    std::size_t piece = 0;
    // Runs one step past the end so the last piece is closed like the others; an empty text
    // therefore gives one empty word.
    for (std::size_t i = 0; i <= n; ++i) {
        if (i < n && words.text[i] != U' ') continue;
        // One piece between spaces; each line feed in it ends a word that a line break follows.
        std::size_t start = piece;
        bool hadFeed = false;
        for (std::size_t j = piece; j < i; ++j)
            if (words.text[j] == U'\n') {
                words.list.push_back(Word{start, j, {}, true});
                start = j + 1;
                hadFeed = true;
            }
        // After a feed, an empty remainder adds no word: "a", a feed, then "b c" gives a with a
        // break, b and c, while a feed right before a space adds nothing more.
        if (start < i || !hadFeed) words.list.push_back(Word{start, i, {}, false});
        piece = i + 1;
    }
    return words;
}

// ---- accessors ----------------------------------------------------------------------------------

void VellBitmapFontText::SetTextMeshRenderer(engine::MeshRenderer* renderer) { _textMeshRenderer = renderer; }

void VellBitmapFontText::SetClampMeshModifier(VellClampMeshModifier* modifier) { _clampMeshModifier = modifier; }

std::shared_ptr<const VellFontData> VellBitmapFontText::FontData() {
    if (!_fontData)
        if (VellFontManager* manager = VellFontManager::Instance()) _fontData = manager->DataForFont(_fontAsset);
    return _fontData;
}

const VellFontData* VellBitmapFontText::Font() { return _fontData ? _fontData.get() : FontData().get(); }

void VellBitmapFontText::SetFrame(const engine::Bounds& frame) {
    if (!BoxesEqual(frame, _frame)) _frame = frame;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void VellBitmapFontText::AddCompanions() {
    engine::GameObject& go = GetGameObject();
    if (!go.GetComponent<engine::MeshFilter>()) go.AddComponent<engine::MeshFilter>();
    if (!go.GetComponent<engine::MeshRenderer>()) go.AddComponent<engine::MeshRenderer>();
    if (!go.GetComponent<VellClampMeshModifier>()) go.AddComponent<VellClampMeshModifier>();
}

void VellBitmapFontText::OnEnable() {
    // Turns empty if adding a component destroys this text; no member may be touched after that.
    engine::Ref<VellBitmapFontText> self(this);
    SetTextMeshRenderer(VellExtensions::FindOrAddComponent<engine::MeshRenderer>(GetGameObject()));
    if (!self) return;
    if (!TextMeshRenderer()) engine::LogError("ERROR: (" + GetName() + ") couldn't find MeshRenderer", this);
    SetClampMeshModifier(VellExtensions::FindOrAddComponent<VellClampMeshModifier>(GetGameObject()));
    if (!self) return;
    if (!ClampMeshModifier()) engine::LogError("ERROR: (" + GetName() + ") couldn't find VellClampMeshModifier", this);
    UpdateMesh();
}

void VellBitmapFontText::OnDisable() {
    SetTextMeshRenderer(nullptr);
    SetClampMeshModifier(nullptr);
}

// ---- widths -------------------------------------------------------------------------------------

float VellBitmapFontText::Kerning(std::int32_t firstID, std::int32_t secondID) {
    const VellFontData* font = Font();
    return font ? float(font->KerningAmount(firstID, secondID)) : 0.0f;
}

float VellBitmapFontText::WordWidth(const Glyphs& word) {
    // Spacing scales advances and kerning alike. With advances 8 and 7, kerning -1, spacing 1 and
    // size 2, the width is 16 - 2 + 14 = 28.
    const float s = CharacterSpacing() * CharacterSize();
    float width = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        width += float(word[i]->Advance()) * s;
        if (i + 1 < word.size()) width += Kerning(word[i]->ID(), word[i + 1]->ID()) * s;
    }
    return width;
}

float VellBitmapFontText::MinWidth(const Glyphs& word) {
    // Measures glyph boxes, not advances. Starting from -1, a word without glyphs comes out
    // negative at a positive scale and so does not count as too wide.
    float widest = -1;
    for (const VellAtlasCharacter* g : word) widest = std::max(widest, g->Size().x);
    return widest * CharacterSpacing() * CharacterSize();
}

float VellBitmapFontText::LineWidth(const Line& line) {
    const VellFontData* font = Font();
    float width = 0;
    for (const Glyphs& word : line) width += WordWidth(word);
    // Subtracted as a signed number, since an empty line would otherwise wrap to a huge gap count.
    const float gaps = float(std::max<std::ptrdiff_t>(std::ptrdiff_t(line.size()) - 1, 0));
    return width + CharacterSize() * (CharacterSpacing() * ((font ? font->SpaceWidth() : 0.0f) * gaps));
}

int VellBitmapFontText::CharacterCount(const std::vector<Line>& data) {
    std::size_t n = 0;
    for (const Line& line : data)
        for (const Glyphs& word : line) n += word.size();
    return int(n);
}

// ---- layout -------------------------------------------------------------------------------------

Vector2 VellBitmapFontText::MeshOrigin() const { return {_frame.min().x, _frame.max().y}; }

VellBitmapFontText::Glyphs VellBitmapFontText::MapWord(const Words& words, const Word& word) {
    Glyphs glyphs;
    const VellFontData* font = Font();
    if (!font) return glyphs;
    const std::size_t n = words.Length(word);
    glyphs.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (const VellAtlasCharacter* g = font->Glyph(words.At(word, i))) glyphs.push_back(g);
    return glyphs;
}

// With advances of 10, a hyphen of 5, scale 1 and 37 units left, the sums 15, 25 and 35 fit and 45
// does not, so a five-letter word becomes three letters with a hyphen, then the other two. Kerning
// is left out of these sums, which is why MapLine measures the first piece again.
bool VellBitmapFontText::SplitWord(const Glyphs& firstWord, Words& words, float availableSpace) {
    const VellFontData* font = Font();
    if (!font || words.list.empty()) return false;
    const float s = CharacterSpacing() * CharacterSize();
    const float mark = (Multiline() ? font->HyphenWidth() : font->ElipsesWidth()) * s;
    std::size_t count = 0;
    float used = 0;
    for (const VellAtlasCharacter* g : firstWord) {
        used += float(g->Advance()) * s;
        if (mark + used <= availableSpace) ++count;
        else break;
    }
    if (count == 0 && !ClampTextToFrame) return false;
    // The glyph count cuts the word's characters: the two differ only where characters have no glyph.
    const Word whole = words.list.front();
    const std::size_t run = whole.end - whole.begin;
    count = std::min(count, words.Length(whole));
    Word first{whole.begin, whole.begin + std::min(count, run), {}, false};
    // The break stays with the rest, so the line feed takes effect after the word's last piece.
    Word rest{first.end, whole.end, {}, whole.breakAfter};
    // The cut falls inside a mark left by an earlier split: with 2 letters, "..." and a count of
    // 3, the first piece keeps one dot before its new mark and the rest gets two.
    if (count > run) {
        first.suffix = whole.suffix.substr(0, count - run);
        rest.suffix = whole.suffix.substr(count - run);
    } else {
        rest.suffix = whole.suffix;
    }
    first.suffix += Multiline() ? U"-" : U"...";
    words.list.pop_front();
    words.list.push_front(std::move(rest));
    words.list.push_front(std::move(first));
    return true;
}

VellBitmapFontText::Line VellBitmapFontText::MapLine(Words& words) {
    Line line;
    const VellFontData* font = Font();
    if (!font) return line;
    float maxWidth = _frame.size().x;
    // A zero or negative width sets no limit, so lines end at line feeds or at the end of the
    // text.
    if (Approximately(maxWidth, 0.0f) || maxWidth < 0) maxWidth = std::numeric_limits<float>::max();
    const float space = font->SpaceWidth() * CharacterSpacing() * CharacterSize();
    float used = 0;
    while (!words.list.empty()) {
        Glyphs glyphs = MapWord(words, words.list.front());
        float width = WordWidth(glyphs);
        if (used + width > maxWidth) {
            // Compared with a whole line, not with the space left. Such a word and the words after
            // it are dropped, which also ends MapData's loop.
            const float widest = MinWidth(glyphs);
            if (widest > maxWidth || Approximately(widest, maxWidth)) {
                words.list.clear(); // not even one glyph of it fits any line
                break;
            }
            if (SplitWord(glyphs, words, maxWidth - used)) {
                glyphs = MapWord(words, words.list.front());
                width = WordWidth(glyphs);
            }
        }
        // The word stays at the front of the queue for the next call; a width that is not a number
        // ends the line too.
        if (!(used + width <= maxWidth)) break; // the word starts the next line
        const bool breakAfter = words.list.front().breakAfter;
        // A word without glyphs leaves no entry, so a run of spaces between words draws as one
        // gap, though each space still adds to `used`.
        if (!glyphs.empty()) line.push_back(std::move(glyphs));
        words.list.pop_front();
        if (words.list.empty() || breakAfter) break;
        // With a limit of 100, words of 40 and 50 and a space of 5, `used` becomes 45, the second
        // word reaches 95, and the space after it makes 100, which closes the line.
        used = used + width + space;
        if (used >= maxWidth) break;
    }
    return line;
}

std::vector<VellBitmapFontText::Line> VellBitmapFontText::MapData(Words& words) {
    std::vector<Line> lines;
    const VellFontData* font = Font();
    if (!font) return lines;
    long long maxLines = 1;
    if (Multiline()) {
        const float height = _frame.size().y;
        // A zero height counts as a huge one. A height of 100 with a line step of 30 gives 3
        // lines; a height of 20 gives 0, and no line is laid out.
        const double h = Approximately(height, 0.0f) ? 2147483648.0 : double(height);
        const double divisor = double(font->LineHeight()) * double(LineSpacing()) * double(CharacterSize());
        if (!(divisor > 0)) {
            maxLines = std::numeric_limits<std::int32_t>::max(); // no line height: no height limit
        } else {
            const double q = std::trunc(h / divisor);
            // Clamped before the cast, because converting a double outside the integer's range is
            // undefined.
            maxLines = std::isnan(q) ? 0 : (long long)std::clamp(q, double(std::numeric_limits<std::int32_t>::min()),
                                                                  double(std::numeric_limits<std::int32_t>::max()));
        }
    }
    // A line may take no word and leave the queue as it was, so the number of code points bounds
    // the loop as well. An empty text still gets one empty line, as the test comes after the first
    // pass.
    const std::size_t characters = words.text.size();
    if (maxLines < 1 || words.list.empty()) return lines;
    do {
        lines.push_back(MapLine(words));
    } while ((long long)lines.size() < maxLines && !words.list.empty() && lines.size() < characters);
    return lines;
}

// ---- mesh ---------------------------------------------------------------------------------------

void VellBitmapFontText::UpdateMesh() {
    if (!_text) return;
    const std::shared_ptr<const VellFontData> font = FontData();
    if (!font) return;
    engine::Ref<VellBitmapFontText> self(this);
    Words words = Words::Cut(*_text);
    const std::vector<Line> lines = MapData(words);
    const std::size_t n = std::size_t(CharacterCount(lines));
    std::vector<Vector3> vertices(4 * n), normals(4 * n, Vector3(0, 0, 1));
    std::vector<Vector2> uvs(4 * n);
    std::vector<int> triangles(6 * n);

    const float size = CharacterSize(), spacing = CharacterSpacing(), s = spacing * size;
    const Vector3 frameSize = _frame.size();
    const float x0 = MeshOrigin().x, z = _frame.center.z;
    float y = MeshOrigin().y;
    const double textHeight =
        double(size) * (double(LineSpacing()) * double(std::int64_t(lines.size()) * std::int64_t(font->LineHeight())));
    // Frame height 100 and text height 60 lower the first line by 20 when centred and by 40 at the
    // bottom; a text taller than the frame starts above the top edge.
    if (Vertical() == VerticalJustification::Center) y -= float((double(frameSize.y) - textHeight) * 0.5);
    else if (Vertical() == VerticalJustification::Bottom) y -= float(double(frameSize.y) - textHeight);
    const float lineStep = float(font->LineHeight()) * LineSpacing() * size;
    const float space = font->SpaceWidth() * s;

    std::size_t k = 0;
    for (const Line& line : lines) {
        const float width = LineWidth(line);
        // Left-aligned lines step back by the first glyph's offset, so at spacing 1 its quad
        // starts at the frame's edge: offset 2 at size 3 puts the pen 6 units before it.
        float pen = x0;
        if (Horizontal() == HorizontalJustification::Center) pen = x0 + (frameSize.x - width) * 0.5f;
        else if (Horizontal() == HorizontalJustification::Right) pen = x0 + (frameSize.x - width);
        else if (!line.empty() && !line.front().empty()) pen = x0 - line.front().front()->Offset().x * size;
        for (const Glyphs& word : line) {
            for (std::size_t i = 0; i < word.size(); ++i, ++k) {
                const VellAtlasCharacter& g = *word[i];
                // Spacing stretches the sideways offset but not the glyph itself. The offset's y
                // points down and the frame's up, hence the minus.
                const float left = pen + g.Offset().x * s, top = y - g.Offset().y * size;
                const float right = left + g.Size().x * size, bottom = top - g.Size().y * size;
                vertices[4 * k] = {left, top, z};
                vertices[4 * k + 1] = {right, top, z};
                vertices[4 * k + 2] = {left, bottom, z};
                vertices[4 * k + 3] = {right, bottom, z};
                // Here y is the top edge and the height is negative, unlike an atlas item's
                // rectangle, so the sums below give the bottom edge.
                const engine::Rect& r = g.UVs();
                uvs[4 * k] = {r.x, r.y};
                uvs[4 * k + 1] = {r.x + r.width, r.y};
                uvs[4 * k + 2] = {r.x, r.y + r.height};
                uvs[4 * k + 3] = {r.x + r.width, r.y + r.height};
                const int v = int(4 * k);
                // Corners run top left, top right, bottom left, bottom right, and both triangles
                // turn clockwise with y up. The glyph at k = 2 uses 8, 9, 10 and 10, 9, 11.
                const int tri[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
                std::copy(tri, tri + 6, triangles.begin() + std::ptrdiff_t(6 * k));
                pen += float(g.Advance()) * s;
                if (i + 1 < word.size()) pen += Kerning(g.ID(), word[i + 1]->ID()) * s;
            }
            // Also added after the last word, without effect, because the pen restarts with each
            // line.
            pen += space;
        }
        y -= lineStep;
    }

    std::shared_ptr<engine::Mesh> mesh =
        VellMeshGenerator::MakeMesh(std::move(vertices), std::move(triangles), std::move(uvs), std::move(normals));
    if (ClampTextToFrame) {
        if (VellClampMeshModifier* clamp = ClampMeshModifier()) {
            // The text's own SetFrame just stores the box, so the modifier gets the current one
            // right before it crops.
            clamp->SetFrame(_frame);
            clamp->ModifyMesh(mesh.get());
        } else {
            engine::LogError("ERROR: (" + GetName() + ") VellBitMapFontText missing VellClampMeshModifier component", this);
        }
    }
    // If this text was destroyed during the steps above, its game object must not be asked for.
    if (!self) return;
    if (engine::MeshFilter* holder = VellExtensions::FindOrAddComponent<engine::MeshFilter>(GetGameObject()))
        holder->SetSharedMesh(std::move(mesh));
}

} // namespace Vellora
