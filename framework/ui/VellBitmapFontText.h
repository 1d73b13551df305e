#pragma once
/// Draws a text with a bitmap font: lays the string out inside `Frame` (a box in the object's
/// local units; one font pixel is one unit at character size 1), breaking lines at line feeds
/// and at the frame's width, hyphenating (several lines) or cutting with "..." (one line) a word
/// that does not fit, applying kerning and justification, and gives the object's mesh holder a
/// new mesh of one textured quad per glyph, cropped to the frame when asked. The object's mesh
/// renderer draws it with whatever material shows the font's texture.
///
/// Characters are code points of the UTF-8 text (a malformed byte reads as U+FFFD); characters
/// the font has no glyph for are skipped. An update costs time linear in the text's length, save
/// that a word longer than a line is measured again for each line it fills.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellText.h"
#include "engine/render/MeshRenderer.h"

namespace Vellora {

class VellAtlasCharacter;
class VellFontData;

class VellBitmapFontText : public VellText {
public:
    /// The glyphs of one word; a line is a list of words.
    using Glyphs = std::vector<const VellAtlasCharacter*>;
    using Line = std::vector<Glyphs>;

    /// A word still to be laid out: a run of the text's code points, then the mark a split gave
    /// it ("-" or "..."); `breakAfter` when a line feed followed it in the text.
    struct Word {
        std::size_t begin = 0, end = 0;
        std::u32string suffix;
        bool breakAfter = false;
    };
    /// The words of a text in order, front first, over the text's code points.
    struct Words {
        std::u32string text;
        std::deque<Word> list;
        /// Cut at every space (two spaces give an empty word between them) and at every line feed:
        /// the word before a feed carries the break, an empty word where the feed starts its piece.
        static Words Cut(const std::string& utf8);
        std::size_t Length(const Word& w) const { return w.end - w.begin + w.suffix.size(); }
        char32_t At(const Word& w, std::size_t i) const {
            const std::size_t run = w.end - w.begin;
            return i < run ? text[w.begin + i] : w.suffix[i - run];
        }
    };

    void TextChanged() override { UpdateMesh(); }

    virtual engine::MeshRenderer* TextMeshRenderer() const { return _textMeshRenderer.Get(); }
    virtual void SetTextMeshRenderer(engine::MeshRenderer* renderer);
    virtual VellClampMeshModifier* ClampMeshModifier() const { return _clampMeshModifier.Get(); }
    virtual void SetClampMeshModifier(VellClampMeshModifier* modifier);
    virtual const std::shared_ptr<engine::TextAsset>& FontAsset() const { return _fontAsset; }
    /// Keeps font data already fetched.
    virtual void SetFontAsset(std::shared_ptr<engine::TextAsset> font) { _fontAsset = std::move(font); }
    /// The held data, else the scene font manager's answer for `FontAsset` (asked again while none).
    virtual std::shared_ptr<const VellFontData> FontData();
    virtual const engine::Bounds& Frame() const { return _frame; }
    /// Stores a box that differs from the held one; draws nothing.
    virtual void SetFrame(const engine::Bounds& frame);
    /// Lays the text out and replaces the object's mesh; without a text or a font the previous
    /// mesh stays, and an empty text gives an empty mesh.
    virtual void UpdateMesh();

    /// Set: the mesh is cropped to the frame, and a word may be cut even where none of its glyphs fit.
    bool ClampTextToFrame = false;
    /// Kept for the editor; nothing is drawn in the game.
    bool ShowTextFrameGizmo = false;

    // ---- layout, in the order UpdateMesh uses it --------------------------------------------
    /// The frame's top-left corner: (minimum x, maximum y).
    engine::Vector2 MeshOrigin() const;
    /// Lines while the frame's height and the text's length allow; words left over are not drawn.
    std::vector<Line> MapData(Words& words);
    /// Takes words from the front and returns one line (possibly empty).
    Line MapLine(Words& words);
    /// The glyphs of the word's characters, those without a glyph skipped.
    Glyphs MapWord(const Words& words, const Word& word);
    float WordWidth(const Glyphs& word);
    float MinWidth(const Glyphs& word);
    /// Cuts the front word where it and the mark fit into `availableSpace`; false (nothing done)
    /// when not one glyph fits and the text is not clamped to its frame.
    bool SplitWord(const Glyphs& firstWord, Words& words, float availableSpace);
    float LineWidth(const Line& line);
    float Kerning(std::int32_t firstID, std::int32_t secondID);
    static int CharacterCount(const std::vector<Line>& data);

    /// A text draws into its object's mesh holder with its renderer, cropped by its clamp modifier.
    void AddCompanions() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    friend struct UiRegistration;
    engine::Ref<engine::MeshRenderer> _textMeshRenderer;
    engine::Ref<VellClampMeshModifier> _clampMeshModifier;
    std::shared_ptr<engine::TextAsset> _fontAsset;
    std::shared_ptr<const VellFontData> _fontData;
    engine::Bounds _frame;

private:
    /// The held font data without a new request when there is some.
    const VellFontData* Font();
};

} // namespace Vellora
