/*
 * Checks how pictures, fonts, text meshes and sprites get from their source to the draws a frame
 * records. The fixture installs a RenderSystem whose NullRenderer backend keeps its draws in
 * memory, so a test can look up a camera by name and read its draws and batches. That record has
 * content after a test has made a camera, placed its objects and called Step, in that order.
 * Failed loads are checked both by the null result and by the exact error text in the fixture's
 * log.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "RenderFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

class AssetTest : public test::RenderFixture {
protected:
    AssetTest() {
        Screen::SetResolution(800, 600);
        // The system is created around its backend and handed to the world; rs is a plain pointer
        // into it, not an owner.
        rs = &world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
    }
    RenderSystem* rs;
};

TEST_F(AssetTest, PngRowsLoadBottomToTop) {
    // A 2x3 PNG written top row first: red, green, blue rows; the right column half transparent.
    const unsigned char px[3][2][4] = {{{255, 0, 0, 255}, {255, 0, 0, 128}},
                                       {{0, 255, 0, 255}, {0, 255, 0, 128}},
                                       {{0, 0, 255, 255}, {0, 0, 255, 128}}};
    const std::string path = dataPath() + "/rows.png";
    // The last argument is the row stride in bytes: 2 pixels of 4 bytes each make 8.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 3, 4, px, 8));
    auto tex = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->GetName(), "rows");
    EXPECT_EQ(tex->GetWidth(), 2);
    EXPECT_EQ(tex->GetHeight(), 3);
    // Pixel y counts from the bottom, so y 0 is the blue row that was written last and y 2 is the
    // red row written first.
    EXPECT_EQ(tex->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(tex->GetPixel(0, 2), Color::Red());
    EXPECT_NEAR(tex->GetPixel(1, 1).a, 128 / 255.0f, 1e-6f);
    // Column 2 is just past a width of 2. Reading there yields Clear instead of failing.
    EXPECT_EQ(tex->GetPixel(2, 0), Color::Clear());
}

TEST_F(AssetTest, BadPicturesAreLoggedNotFatal) {
    EXPECT_EQ(Texture2D::LoadFromFile(dataPath() + "/missing.png"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "Texture2D: cannot open '" + dataPath() + "/missing.png'"));
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Texture2D::LoadFromMemory(junk, sizeof junk, "junk"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "Texture2D: cannot decode 'junk'"));

    Texture2D t(2, 2);
    t.SetName("t");
    const auto v = t.GetVersion();
    // A 2x2 picture of 4 bytes per pixel needs 16 bytes. The 3 given are refused and the version
    // stays as it was, while an accepted upload raises it.
    EXPECT_FALSE(t.SetRawData(std::vector<std::uint8_t>(3)));
    EXPECT_TRUE(log().Has(LogLevel::Error, "Texture2D: 3 bytes given for 't', 16 needed"));
    EXPECT_EQ(t.GetVersion(), v);
    t.SetPixel(5, 0, Color::Red());
    EXPECT_TRUE(log().Has(LogLevel::Error, "Texture2D: pixel 5,0 outside 't'"));
    EXPECT_TRUE(t.SetRawData(std::vector<std::uint8_t>(16)));
    EXPECT_GT(t.GetVersion(), v);
}

TEST_F(AssetTest, TextAnchorsPlaceTheBlock) {
    struct Case {
        TextAnchor anchor;
        int col, row; // 0 left/top, 1 centre, 2 right/bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::MiddleLeft, 0, 1}};
    TextMesh* t = Make("Text")->AddComponent<TextMesh>();
    t->text = "Hi\nthere";
    t->characterSize = 2;
    for (const Case& c : cases) {
        t->anchor = c.anchor;
        auto mesh = t->GetTextMesh();
        ASSERT_TRUE(mesh);
        const Bounds b = mesh->GetBounds();
        const float slack = 0.25f; // glyph side bearings and the descent below the last baseline
        // The arrays turn a case's col and row into the edge that must lie at the object's origin.
        // UpperRight is {2, 0}, so it tests b.max().x and b.max().y; y runs upwards, which is why
        // row 0 takes the maximum.
        const float x[3] = {b.min().x, b.center.x, b.max().x};
        const float y[3] = {b.max().y, b.center.y, b.min().y};
        EXPECT_NEAR(x[c.col], 0, slack) << int(c.anchor);
        EXPECT_NEAR(y[c.row], 0, 0.6f) << int(c.anchor);
        // Two lines at an em of 2: a bit over two lines high.
        EXPECT_GT(b.size().y, 3.0f);
        EXPECT_LT(b.size().y, 6.0f);
    }
    // The line break yields no quad: 2 glyphs and 5 glyphs make 7, times 4 corners is 28 vertices.
    EXPECT_EQ(t->GetTextMesh()->GetVertexCount(), 7 * 4); // a quad per glyph of "Hi" and "there"
}

TEST_F(AssetTest, TextAlignmentAndDrawing) {
    MakeOrthoCamera("Cam");
    TextMesh* t = Make("Text")->AddComponent<TextMesh>();
    t->text = "i\nwwww";
    t->alignment = TextAlignment::Right;
    const auto& v = t->GetTextMesh()->GetVertices();
    // Five glyphs of 4 vertices each. Vertices 0 to 3 belong to the i and 16 to 19 to the last w,
    // so v[1] and v[18] compare the ends of the two lines.
    ASSERT_EQ(v.size(), 20u);
    // Right-aligned: the short line ends near the long line's end, not at its start.
    EXPECT_GT(v[1].x, v[18].x * 0.7f);
    t->alignment = TextAlignment::Left;
    EXPECT_LT(t->GetTextMesh()->GetVertices()[1].x, v[18].x * 0.3f);

    Step();
    const auto* cam = rs->GetBackendAs<NullRenderer>()->FindCamera("Cam");
    ASSERT_EQ(cam->draws.size(), 1u);
    // No font was set on the text, so the draw must use the atlas of the default font.
    EXPECT_EQ(cam->draws[0].texture, rs->GetDefaultFont()->GetTexture().get());
    EXPECT_EQ(cam->draws[0].queue, RenderQueue::Transparent);

    // The failed load assigns null to the font, and the text must still produce a mesh afterwards.
    t->font = Font::LoadFromFile("/nonexistent/font.ttf");
    EXPECT_TRUE(log().Has(LogLevel::Error, "Font: cannot open '/nonexistent/font.ttf'"));
    EXPECT_EQ(t->font, nullptr); // falls back to the default font
    EXPECT_TRUE(t->GetTextMesh());
}

TEST_F(AssetTest, TheFontAtlasIsDrawnWhenFirstReadWithEachGlyphInItsCell) {
    std::shared_ptr<Font> font = rs->GetDefaultFont();
    ASSERT_TRUE(font);
    Font::Glyph a;
    // The glyph is asked for before the atlas pixels are read, so its cell must already be
    // reserved when the atlas is drawn.
    ASSERT_TRUE(font->GetGlyph('A', a));
    const Texture2D& atlas = *font->GetTexture();
    const float w = float(atlas.GetWidth()), h = float(atlas.GetHeight());
    // Texture coordinates are scaled back to whole pixels. The cast to int truncates, so 0.5 is
    // added to round to the nearest: 12.9999 becomes 13 instead of 12.
    const int x0 = int(a.uvMin.x * w + 0.5f), x1 = int(a.uvMax.x * w + 0.5f);
    const int y0 = int(a.uvMin.y * h + 0.5f), y1 = int(a.uvMax.y * h + 0.5f);
    ASSERT_GT(x1 - x0, 10);
    int covered = 0, padding = 0;
    for (int y = y0; y < y1; ++y) {
        // The comparison adds 1 for a pixel more than half opaque and 0 otherwise.
        for (int x = x0; x < x1; ++x) covered += atlas.GetPixel(x, y).a > 0.5f;
        padding += atlas.GetPixel(x0 - 1, y).a > 0.0f; // the cell's clear first column
    }
    // More than a fifth of the glyph's box must be inked; a box of 20 by 30 pixels would need over
    // 120. An empty or misplaced cell fails this.
    EXPECT_GT(covered, (x1 - x0) * (y1 - y0) / 5);
    EXPECT_EQ(padding, 0);
    EXPECT_EQ(atlas.GetRawData().size(), std::size_t(w * h * 4));
}

TEST_F(AssetTest, SpritesShareAMaterialButShowTheirOwnTexture) {
    MakeOrthoCamera("Cam");
    auto shared = Material::Create(ShaderKind::Transparent);
    auto t1 = std::make_shared<Texture2D>(100, 50);
    auto t2 = std::make_shared<Texture2D>(8, 8);
    SpriteRenderer* s1 = Make("S1")->AddComponent<SpriteRenderer>();
    s1->SetSprite(t1);
    s1->SetSharedMaterial(shared);
    SpriteRenderer* s2 = Make("S2")->AddComponent<SpriteRenderer>();
    s2->SetSprite(t2);
    s2->SetSharedMaterial(shared);
    // 100 by 50 pixels give 1 by 0.5 units, which is 100 pixels to a unit.
    EXPECT_EQ(s1->GetLocalBounds().size(), Vector3(1.0f, 0.5f, 0));
    s1->pivot = {0, 0};
    // A pivot of 0,0 puts the lower left corner at the object's origin, so the centre moves to
    // half the size.
    EXPECT_EQ(s1->GetLocalBounds().center, Vector3(0.5f, 0.25f, 0));
    Step();
    const auto* cam = rs->GetBackendAs<NullRenderer>()->FindCamera("Cam");
    ASSERT_EQ(cam->draws.size(), 2u);
    EXPECT_EQ(cam->draws[0].material, shared.get());
    EXPECT_EQ(cam->draws[1].material, shared.get());
    EXPECT_NE(cam->draws[0].texture, cam->draws[1].texture);
    EXPECT_EQ(cam->batches.size(), 2u); // different textures do not batch
}

} // namespace
