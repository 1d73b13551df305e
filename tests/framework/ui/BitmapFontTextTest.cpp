// The text model and the bitmap-font text: what a write of the text does, and where the layout
// puts each glyph's quad (lines, breaks, cuts, sizes, kerning, justification), with the mesh's
// own arrays, the crop to the frame and the cases that keep or empty the mesh.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellFontData.h"

using namespace uitest;
using namespace Vellora;

namespace {

using H = VellText::HorizontalJustification;
using V = VellText::VerticalJustification;

/// A text refusing every string with an "x" in it.
class PickyText : public VellBitmapFontText {
public:
    // A missing text is accepted before the search, which also keeps the optional from being
    // dereferenced while empty.
    bool AllowInput(const std::optional<std::string>& text) override { return !text || text->find('x') == std::string::npos; }
};

class BitmapFontTextTest : public FontFixture {
protected:
    /// An enabled text whose frame has its top-left corner at the origin.
    VellBitmapFontText* Text(float width, float height) {
        // The object stays inactive until font, frame and justification are set, so the text
        // becomes active fully configured.
        GameObject* go = Make("Caption");
        go->SetActive(false);
        auto* t = go->AddComponent<VellBitmapFontText>();
        t->SetFontAsset(font);
        // The box is given by its centre and size: for 50 x 100 the centre (25, -50) spans x from
        // 0 to 50 and y from -100 to 0. Expected corners can then be read as distances from the
        // top left.
        t->SetFrame(Box(width / 2, -height / 2, width, height));
        t->SetVertical(V::Top);
        go->SetActive(true);
        return t;
    }
    /// Each quad's top-left corner, in glyph order.
    static std::vector<Vector2> Corners(VellBitmapFontText* t) {
        std::vector<Vector2> out;
        auto mesh = MeshOn(&t->GetGameObject());
        if (!mesh) return out;
        // A glyph takes four vertices and the first is its top-left corner, so the walk goes in
        // fours and drops z. A missing mesh and an empty one both give an empty list.
        for (size_t i = 0; i + 3 < mesh->GetVertices().size(); i += 4) out.emplace_back(mesh->GetVertices()[i]);
        return out;
    }
};

TEST_F(BitmapFontTextTest, AddingATextBringsItsCompanions) {
    VellBitmapFontText* t = Text(50, 100);
    GameObject& go = t->GetGameObject();
    EXPECT_EQ(go.GetComponents<MeshFilter>().size(), 1u);
    EXPECT_EQ(go.GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(go.GetComponents<VellClampMeshModifier>().size(), 1u);
    EXPECT_EQ(t->TextMeshRenderer(), go.GetComponent<MeshRenderer>());
    EXPECT_EQ(t->ClampMeshModifier(), go.GetComponent<VellClampMeshModifier>());
    // Disabling the text makes it let go of both companions, which the clamped drawing further
    // down relies on.
    t->SetEnabled(false);
    EXPECT_FALSE(t->TextMeshRenderer());
    EXPECT_FALSE(t->ClampMeshModifier());
}

TEST_F(BitmapFontTextTest, AWriteRedrawsBeforeItTellsAndOnlyWhenTheTextChanges) {
    GameObject* go = Make("Caption");
    auto* t = go->AddComponent<PickyText>();
    t->SetFontAsset(font);
    int told = 0;
    std::vector<int> verticesWhenTold;
    t->textChanged.Subscribe([&](VellText&) {
        ++told;
        // The vertex count is taken inside the handler, so it shows whether the mesh was already
        // redrawn at that moment; -1 would mean there was no mesh yet.
        verticesWhenTold.push_back(MeshOn(go) ? MeshOn(go)->GetVertexCount() : -1);
    });
    struct Case {
        std::optional<std::string> write;
        int told;
    };
    // The cases build on one another. "axe" is refused and leaves "ab" in place, so "abc" counts
    // as a change, and so does the first missing text but not the second.
    for (const Case& c : {Case{"ab", 1}, {"ab", 0}, {"axe", 0}, {"abc", 1}, {std::nullopt, 1}, {std::nullopt, 0}}) {
        told = 0;
        t->SetText(c.write);
        EXPECT_EQ(told, c.told) << c.write.value_or("(none)");
    }
    // Two glyphs make 8 vertices and three make 12. The last 12 belongs to the missing text, which
    // is announced but leaves the mesh of "abc" standing.
    EXPECT_EQ(verticesWhenTold, (std::vector<int>{8, 12, 12})) << "each text was drawn before the handler ran";
    EXPECT_EQ(MeshOn(go)->GetVertices().size(), 12u) << "no text keeps the mesh";
    EXPECT_EQ(t->Text(), std::nullopt);
    // An empty text differs from a missing one: it is drawn, as no quads at all.
    t->KeyboardInput("");
    EXPECT_EQ(MeshOn(go)->GetVertexCount(), 0) << "an empty text empties it";

    // The spacing has a floor of 0.1. NaN compares false with everything, so a plain comparison
    // could let it through; it must not replace the 0.1 either.
    t->SetLineSpacing(0);
    EXPECT_FLOAT_EQ(t->LineSpacing(), 0.1f);
    t->SetLineSpacing(std::nanf(""));
    EXPECT_FLOAT_EQ(t->LineSpacing(), 0.1f);
}

TEST_F(BitmapFontTextTest, EachGlyphLandsWhereTheLayoutPutsIt) {
    // A case lists the corners of all quads, including the hyphen or dots that the layout adds
    // itself. The defaults let a row name no more than what it changes.
    struct Case {
        const char* what;
        std::string text;
        float width = 50, height = 100;
        std::vector<Vector2> corners;
        bool multiline = true;
        float size = 1, spacing = 1;
        H horizontal = H::Left;
    };
    const Case cases[] = {
        {"three words", "ab cd ef", 50, 100, {{0, 0}, {10, 0}, {25, 0}, {35, 0}, {0, -20}, {10, -20}}},
        {"line feeds", "ab\n\ncd", 50, 100, {{0, 0}, {10, 0}, {0, -40}, {10, -40}}},
        {"a feed first", "\nab", 50, 100, {{0, -20}, {10, -20}}},
        {"hyphenated", "abcdefgh", 50, 100, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {0, -20}, {10, -20}, {20, -20}, {30, -20}}},
        {"cut with dots", "abcdefgh x", 50, 100, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {43, 0}, {46, 0}}, false},
        {"one line only", "ab cd\nef", 50, 100, {{0, 0}, {10, 0}, {25, 0}, {35, 0}}, false},
        {"a glyph wider than the frame ends it", "ab #c de", 50, 100, {{0, 0}, {10, 0}}},
        {"the rest of the line takes a cut", "abc defgh", 50, 100,
         {{0, 0}, {10, 0}, {20, 0}, {35, 0}, {45, 0}, {0, -20}, {10, -20}, {20, -20}, {30, -20}}},
        {"no room for one glyph and the mark", "abcd efgh", 50, 100,
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, -20}, {10, -20}, {20, -20}, {30, -20}}},
        {"an exact fit stays whole", "abcde", 50, 100, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}},
        {"no width limit", "ab cd ef gh", 0, 100, {{0, 0}, {10, 0}, {25, 0}, {35, 0}, {50, 0}, {60, 0}, {75, 0}, {85, 0}}},
        {"no height limit", "a\nb\nc\nd\ne\nf", 50, 0,
         {{0, 0}, {0, -20}, {0, -40}, {0, -60}, {0, -80}, {0, -100}}},
        {"the frame's height limits the lines", "a\nb\nc\nd", 50, 50, {{0, 0}, {0, -20}}},
        {"size 2 keeps lines apart", "ab\ncd", 100, 100, {{0, 0}, {20, 0}, {0, -40}, {20, -40}}, true, 2},
        {"kerning", "AV", 50, 100, {{0, 0}, {8, 0}}},
        {"kerning at size 2", "AV", 100, 100, {{0, 0}, {16, 0}}, true, 2},
        {"centred", "ab", 50, 100, {{15, 0}, {25, 0}}, true, 1, 1, H::Center},
        {"right", "ab", 50, 100, {{30, 0}, {40, 0}}, true, 1, 1, H::Right},
        {"left keeps the first glyph's offset", "1a", 50, 100, {{2, -3}, {18, 0}}, true, 1, 2},
        {"glyphless and malformed characters", "a\xE2\x82\xAC" "b\xFF" "c", 50, 100, {{0, 0}, {10, 0}, {20, 0}}},
        {"code points", "\xC3\xA9" "a", 50, 100, {{0, 0}, {10, 0}}},
        {"a break after a word that moved down", "abcd efgh\nij", 50, 100,
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, -20}, {10, -20}, {20, -20}, {30, -20}, {0, -40}, {10, -40}}},
    };
    // More rows worked out: after "abc " the pen is at 35, leaving room for d and a hyphen at 45,
    // while after "abcd " it is at 45 and the whole word moves down. A height of 50 takes two
    // lines of 20, as a third would reach 60. Centring "ab" leaves 50 - 20 = 30, half of it on the
    // left. Kerning takes 2 off the advance of 10, and both double at size 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VellBitmapFontText* t = Text(c.width, c.height);
        t->SetMultiline(c.multiline);
        t->SetCharacterSize(c.size);
        t->SetCharacterSpacing(c.spacing);
        t->SetHorizontal(c.horizontal);
        // The text is written last, because that write draws the mesh and has to see all the
        // settings above.
        t->SetText(c.text);
        const std::vector<Vector2> got = Corners(t);
        // The count is asserted first, as it catches a missing hyphen or an extra quad and keeps
        // the loop below inside both lists.
        ASSERT_EQ(got.size(), c.corners.size());
        for (size_t i = 0; i < got.size(); ++i) ExpectNear(got[i], c.corners[i], ("quad " + std::to_string(i)).c_str());
        world().DestroyImmediate(&t->GetGameObject());
    }
}

TEST_F(BitmapFontTextTest, TheBlockOfLinesIsPlacedInTheFramesHeight) {
    // The free height above the block decides the top. At size 1 the block is 40 high and leaves
    // 60, so Center starts at -30 and Bottom at -60; at size 2 it leaves 20, so Center starts at
    // -10.
    struct Case {
        V vertical;
        float size, top;
    };
    // Two lines of 20 in a frame 100 high; at size 2 the lines are 40 apart and the block 80 high.
    for (const Case& c : {Case{V::Top, 1, 0}, {V::Center, 1, -30}, {V::Bottom, 1, -60}, {V::Center, 2, -10}}) {
        VellBitmapFontText* t = Text(100, 100);
        t->SetVertical(c.vertical);
        t->SetCharacterSize(c.size);
        t->SetText("a\nb");
        const std::vector<Vector2> got = Corners(t);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_FLOAT_EQ(got[0].y, c.top) << int(c.vertical) << " at size " << c.size;
        EXPECT_FLOAT_EQ(got[1].y, c.top - 20 * c.size);
        world().DestroyImmediate(&t->GetGameObject());
    }
}

TEST_F(BitmapFontTextTest, TheMeshHoldsOneTexturedQuadPerGlyph) {
    VellBitmapFontText* t = Text(50, 100);
    // The frame's centre has z 3 here, to show that the quads take their depth from the frame and
    // not from the object's origin.
    t->SetFrame(Bounds({25, -50, 3}, {50, 100, 0}));
    t->SetText("ab");
    auto mesh = MeshOn(&t->GetGameObject());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->GetVertexCount(), 8);
    // The corners run top left, top right, bottom left, bottom right. Both triangles of a quad
    // share the edge from 1 to 2, and the second quad repeats the pattern with 4 added.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    for (const Vector3& n : mesh->GetNormals()) EXPECT_EQ(n, Vector3(0, 0, 1));
    const std::vector<Vector3>& v = mesh->GetVertices();
    EXPECT_EQ(v[4], Vector3(10, 0, 3)) << "b: top left, at the frame's centre z";
    // The glyph's picture is 8 wide and 12 high, smaller than its advance of 10 and the line
    // height of 20. The quad follows the picture, the pen follows the advance.
    EXPECT_EQ(v[5], Vector3(18, 0, 3));
    EXPECT_EQ(v[6], Vector3(10, -12, 3));
    EXPECT_EQ(v[7], Vector3(18, -12, 3));
    const Rect r = t->FontData()->Glyph(U'b')->UVs();
    const std::vector<Vector2>& uv = mesh->GetUV();
    ExpectNear(uv[4], {r.x, r.y});
    ExpectNear(uv[5], {r.x + r.width, r.y});
    ExpectNear(uv[6], {r.x, r.y + r.height});
    ExpectNear(uv[7], {r.x + r.width, r.y + r.height});
    // The top corners use r.y and the bottom ones r.y + r.height, so this holds because the
    // glyph's rectangle has a negative height.
    EXPECT_GT(uv[4].y, uv[6].y) << "the top corners show the glyph's top edge";
}

TEST_F(BitmapFontTextTest, AClampedTextIsCroppedToItsFrame) {
    VellBitmapFontText* t = Text(50, 10);
    // Half of the line height 20 is 10, just the height of the frame. At the default spacing the
    // line would not fit and there would be nothing to crop.
    t->SetLineSpacing(0.5f); // one line of 10 fits
    t->ClampTextToFrame = true;
    t->SetText("a");
    auto mesh = MeshOn(&t->GetGameObject());
    ASSERT_TRUE(mesh);
    EXPECT_FLOAT_EQ(mesh->GetBounds().min().y, -10) << "12 high, cut at the frame's bottom";

    // A disabled text still draws when it is written to. Without the modifier it reports the error
    // and keeps the full glyph height of 12 instead of losing the text.
    t->SetEnabled(false); // no clamp modifier held while disabled
    t->SetText("b");
    EXPECT_EQ(log().CountContaining("ERROR: (Caption) VellBitMapFontText missing VellClampMeshModifier component"), 1);
    EXPECT_FLOAT_EQ(MeshOn(&t->GetGameObject())->GetBounds().min().y, -12) << "drawn uncropped";
}

TEST_F(BitmapFontTextTest, WithoutAFontTheMeshStays) {
    VellBitmapFontText* t = Text(50, 100);
    t->SetText("ab");
    const auto drawn = MeshOn(&t->GetGameObject());
    GameObject* go = Make("NoFont");
    auto* other = go->AddComponent<VellBitmapFontText>();
    MeshFilter* holder = go->GetComponent<MeshFilter>();
    // The second text is given the first one's mesh, so a redraw or an emptying would show up as a
    // different mesh in the holder.
    holder->SetSharedMesh(drawn);
    other->SetText("cd");
    EXPECT_EQ(holder->GetSharedMesh(), drawn) << "no font named";
    EXPECT_EQ(log().CountContaining("Cant provide data for null asset"), 1);
    // With the manager gone, naming a font no longer yields any data. The write must then leave
    // the mesh alone, just as it did with no font named.
    world().DestroyImmediate(&fonts->GetGameObject());
    other->SetFontAsset(font);
    other->SetText("ef");
    EXPECT_EQ(holder->GetSharedMesh(), drawn) << "no font manager";
    EXPECT_TRUE(t->FontData()) << "a text keeps the data it received";
}

TEST_F(BitmapFontTextTest, FontsWithoutALineHeightOrFramesOfAnyHeightStillLayOut) {
    fonts->SetFontList({});
    // A line height of 0 must not break the division of the frame into lines, and 1e30 / 20 gives
    // a line count far beyond what an int can hold. A hugely negative height leaves room for no
    // line, unlike a height of 0, which sets no limit.
    for (const auto& [lineHeight, frameHeight] : {std::pair{0, 100.0f}, {20, 1e30f}, {20, -1e30f}}) {
        SCOPED_TRACE(frameHeight);
        // The font member is replaced before Text reads it, and the name differs by line height so
        // that the two layouts are not taken for the same font.
        font = Description("Layout" + std::to_string(lineHeight), LayoutFont(lineHeight));
        VellBitmapFontText* t = Text(50, frameHeight);
        t->SetText("a\nb\nc");
        EXPECT_EQ(Corners(t).size(), frameHeight < 0 ? 0u : 3u);
        world().DestroyImmediate(&t->GetGameObject());
    }
}

} // namespace
