// Bitmap-font descriptions: the fields of one glyph line, the parsed font with its derived
// widths, the descriptions it refuses, and the font manager that parses each font once.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/scene/SceneSystem.h"
#include "framework/ui/VellFontData.h"
#include "framework/ui/VellFontManager.h"

using namespace uitest;
using namespace Vellora;

namespace {

const std::string kCommon = "common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1\n";

TEST(FontLineTest, AGlyphLineGivesItsFields) {
    struct Case {
        const char* line;
        int id;
        Vector2 size, offset;
        int advance;
        std::optional<std::string> letter;
    };
    // The rows below settle the reading rules. A repeated key keeps its last value, so xadvance=3
    // and then xadvance=7 gives 7. Keys are case-sensitive, so ID=5 and Width=9 have no effect. A
    // value runs on after the first equals sign, so letter=x=y gives "x=y". One pair of quotes is
    // stripped, the word space stands for a blank, and a line without an id reports -1.
    const Case cases[] = {
        // Every field, and the ones it ignores.
        {"char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=3 xadvance=9 page=0 chnl=15 letter=\"A\"", 65, {8, 12},
         {1, 3}, 9, "A"},
        {"char id=32 width=0 xadvance=5 letter=\"space\"", 32, {0, 0}, {0, 0}, 5, " "},
        {"char id=61 xadvance=6 letter=\"=\"", 61, {0, 0}, {0, 0}, 6, "="},
        {"char id=34 xadvance=4 letter=\"\"\"", 34, {0, 0}, {0, 0}, 4, "\""},
        {"char id=98 xadvance=7 letter=\"b\"\r", 98, {0, 0}, {0, 0}, 7, "b"},
        {"char letter=B xadvance=3 id=66 xadvance=7", 66, {0, 0}, {0, 0}, 7, "B"},
        {"char ID=5 id=6 Width=9 xoffset=-2", 6, {0, 0}, {-2, 0}, 0, std::nullopt},
        {"char  id=7  letter=x=y", 7, {0, 0}, {0, 0}, 0, "x=y"},
        {"char x=1", -1, {0, 0}, {0, 0}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const VellAtlasCharacter g(c.line, 128, 64);
        EXPECT_EQ(g.ID(), c.id);
        EXPECT_EQ(g.Size(), c.size);
        EXPECT_EQ(g.Offset(), c.offset);
        EXPECT_EQ(g.Advance(), c.advance);
        EXPECT_EQ(g.Letter(), c.letter);
    }
    // With x=10, y=20, width=8 and height=12 on a 128 by 64 texture, u is 10/128 = 0.078125 and
    // the width 8/128 = 0.0625. The file counts y downwards, so v is 1 - 20/64 = 0.6875 and the
    // height is -12/64 = -0.1875.
    const VellAtlasCharacter a(cases[0].line, 128, 64);
    EXPECT_FLOAT_EQ(a.UVs().x, 0.078125f);
    EXPECT_FLOAT_EQ(a.UVs().y, 0.6875f) << "the top edge, v growing upwards";
    EXPECT_FLOAT_EQ(a.UVs().width, 0.0625f);
    EXPECT_FLOAT_EQ(a.UVs().height, -0.1875f) << "down to the bottom edge";
    EXPECT_EQ(a.ToString(), "[VellAtlasCharacter: ID=65, Size=(8.0, 12.0), UVs=(x:0.08, y:0.69, width:0.06, height:-0.19), "
                            "Offset=(1.0, 3.0), Advance=9, Letter=A]");
    // A default glyph has the same id as a line that names none, so -1 means "no id" in both
    // cases.
    EXPECT_EQ(VellAtlasCharacter().ID(), -1);
    EXPECT_EQ(VellKerning("kerning first=65 second=86 amount=-2").ToString(), "[Vell_Kerning] first=65, second=86, amount=-2");
}

class FontDataTest : public UiFixture {
protected:
    // The named local keeps the asset alive while the constructor reads it through a raw pointer.
    // The name turns up in log messages as "font F line N", which the tests below match.
    static VellFontData Parse(const std::string& text, const std::string& name = "F") {
        const auto asset = Description(name, text);
        return VellFontData(asset.get());
    }
};

TEST_F(FontDataTest, WidthsFallBackToTheWidestGlyph) {
    // The last argument of Glyph is the advance, and the special widths come from it rather than
    // from the glyph's width: the hyphen is 4 wide but counts as 5, and the ellipsis is three dots
    // of advance 4, so 12.
    const VellFontData with = Parse(kCommon + Glyph(32, "space", 0, 0, 6) + Glyph(45, "-", 4, 12, 5) + Glyph(46, ".", 2, 12, 4) +
                                    Glyph(97, "a", 9, 12, 10));
    EXPECT_EQ(with.MaxCharacterWidth(), 9);
    EXPECT_EQ(with.SpaceWidth(), 6.0f);
    EXPECT_EQ(with.HyphenWidth(), 5.0f);
    EXPECT_EQ(with.ElipsesWidth(), 12.0f) << "three dots";
    // With no space, hyphen or dot to measure, all three fall back to the widest glyph width, 9,
    // and not to that glyph's advance, 10.
    const VellFontData without = Parse(kCommon + Glyph(97, "a", 9, 12, 10));
    EXPECT_EQ(without.SpaceWidth(), 9.0f);
    EXPECT_EQ(without.HyphenWidth(), 9.0f);
    EXPECT_EQ(without.ElipsesWidth(), 9.0f) << "the widest glyph once, not tripled";
    EXPECT_EQ(with.LineHeight(), 20);
    EXPECT_EQ(with.LineBase(), 16);
    EXPECT_EQ(with.ScaleW(), 128);
    EXPECT_EQ(with.ScaleH(), 64);
    // The letter here is a present but empty string, which differs from the nullopt of a glyph
    // line that has no letter.
    EXPECT_EQ(with.EmptyGlyph().Letter(), std::string());
}

TEST_F(FontDataTest, TheFirstGlyphOfALetterWinsAndEveryGlyphCountsTowardsTheWidest) {
    const VellFontData font = Parse(kCommon + Glyph(97, "a", 8, 12, 10) + Glyph(1097, "a", 30, 12, 31) +
                                    "char id=5 width=40 xadvance=2\n" + "char id=6 width=41 xadvance=2 letter\n" +
                                    "kerning first=97 second=98 amount=-3\nkerning first=97 second=98 amount=-7\n");
    ASSERT_TRUE(font.IsValid());
    ASSERT_EQ(font.Characters().size(), 1u);
    EXPECT_EQ(font.Characters().at("a").ID(), 97);
    // The duplicate has advance 31, so 10 proves that the later line did not overwrite the earlier
    // one.
    EXPECT_EQ(font.Glyph(U'a')->Advance(), 10);
    EXPECT_EQ(font.MaxCharacterWidth(), 41) << "the dropped duplicate and the glyphs without a letter count too";
    EXPECT_EQ(log().CountContaining("WARNING: (VellFontData) font F line 4: a glyph without a letter is skipped"), 1);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1) << "once per font";
    ASSERT_EQ(font.Kernings().size(), 2u) << "every pair in file order";
    EXPECT_EQ(font.KerningAmount(97, 98), -3) << "the first pair wins";
    // A pair is ordered: 98 before 97 is not listed, and an unlisted pair gives 0 instead of the
    // amount of its mirror image.
    EXPECT_EQ(font.KerningAmount(98, 97), 0);
}

TEST_F(FontDataTest, ALineEndingInACarriageReturnStillNamesItsLetter) {
    std::string crlf;
    for (const std::string& line : {kCommon, Glyph(97, "a", 8, 12, 10), std::string("kerning first=97 second=97 amount=1\n")})
        crlf += line.substr(0, line.size() - 1) + "\r\n";
    const VellFontData font = Parse(crlf);
    ASSERT_TRUE(font.Glyph(U'a'));
    EXPECT_EQ(font.ScaleH(), 64);
    EXPECT_EQ(font.KerningAmount(97, 97), 1);
}

TEST_F(FontDataTest, AnUntrustworthyDescriptionIsRefusedWhole) {
    struct Case {
        std::string text, error;
    };
    // Each error is the start of the expected message, so some rows stop early. A missing scaleW
    // is refused like a 0, "Common" with a capital does not count as the common line, 2147483648
    // is one past the largest 32-bit int, and 2O ends in a letter.
    const Case cases[] = {
        {Glyph(97, "a", 8, 12, 10) + kCommon, "font F line 1: a glyph comes before the common line"},
        {"Common lineHeight=20 scaleW=128 scaleH=64\n" + Glyph(97, "a", 8, 12, 10), "font F line 2: a glyph comes before"},
        {"common lineHeight=20 scaleW=0 scaleH=64\n", "font F line 1: the texture size must be above 0"},
        {"common lineHeight=20 scaleH=64\n", "font F line 1: the texture size must be above 0"},
        {"common lineHeight=20 scaleW=128 scaleH=-4\n", "font F line 1: the texture size must be above 0"},
        {kCommon + "char id=97 x=1.5 letter=a\n", "font F line 2: x is not a 32-bit decimal number"},
        {kCommon + "char id=97 width=2147483648 letter=a\n", "font F line 2: width is not a 32-bit decimal number"},
        {kCommon + "char id= letter=a\n", "font F line 2: id is not a 32-bit decimal number"},
        {kCommon + Glyph(97, "a", 8, 12, 10) + "kerning first=97 second=b amount=1\n", "font F line 3: second is not"},
        {"common lineHeight=2O scaleW=128 scaleH=64\n", "font F line 1: lineHeight is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptying the log for each row lets the count of one error below apply to that row alone.
        log().Clear();
        const VellFontData font = Parse(c.text);
        EXPECT_FALSE(font.IsValid());
        EXPECT_TRUE(font.Characters().empty());
        EXPECT_EQ(log().Count(LogLevel::Error), 1);
        EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (VellFontData) " + c.error)) << log().Lines().back().text;
    }
    EXPECT_TRUE(Parse(kCommon + "char id=-3 xoffset=+2 letter=a\n").IsValid()) << "signs are numbers";
    EXPECT_FALSE(VellFontData(nullptr).IsValid());
}

class FontManagerTest : public FontFixture {};

TEST_F(FontManagerTest, EachFontIsParsedOnceUntilAnotherIsAdded) {
    EXPECT_EQ(VellFontManager::Instance(), fonts);
    EXPECT_TRUE(fonts->FontData().empty()) << "waking parses nothing";
    const std::shared_ptr<const VellFontData> first = fonts->DataForFont(font);
    ASSERT_TRUE(first);
    EXPECT_EQ(fonts->DataForFont(font), first) << "parsed once";
    auto other = Description("Other", kCommon + Glyph(97, "a", 8, 12, 10));
    // Asking for a font that is not listed yet adds it, so no separate AddFont call comes first.
    const std::shared_ptr<const VellFontData> second = fonts->DataForFont(other);
    ASSERT_TRUE(second);
    EXPECT_EQ(fonts->FontList().size(), 2u);
    // The test still holds the old data through first, so its address cannot be reused and a
    // different pointer really means a new parse. Data handed out earlier stays usable but is no
    // longer what the manager returns.
    EXPECT_NE(fonts->DataForFont(font), first) << "adding a font parses every listed font again";
    fonts->AddFont(other);
    EXPECT_EQ(fonts->FontList().size(), 2u) << "listed once";

    EXPECT_FALSE(fonts->DataForFont(nullptr));
    EXPECT_EQ(log().CountContaining("Cant provide data for null asset"), 1);
}

TEST_F(FontManagerTest, ARefusedFontAnswersNoneWithoutBeingParsedAgain) {
    auto broken = Description("Broken", Glyph(97, "a", 8, 12, 10));
    EXPECT_FALSE(fonts->DataForFont(broken));
    EXPECT_FALSE(fonts->DataForFont(broken));
    // Two requests but one message: the refusal is remembered, so asking again for a broken font
    // neither parses nor logs a second time.
    EXPECT_EQ(log().CountContaining("font Broken line 1"), 1);
    EXPECT_TRUE(fonts->DataForFont(font)) << "the other fonts stay usable";
}

TEST_F(FontManagerTest, FntFilesLoadAsTextResources) {
    test::TempFolder content;
    std::filesystem::create_directories(content / "resources" / "fonts");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(content / "resources" / "fonts" / "Small.fnt") << kCommon << Glyph(97, "a", 8, 12, 10);
    world().AddSystem<SceneSystem>(world(), content.Path());
    // The path is relative to the resources folder and leaves out the .fnt extension; the asset's
    // name is the last part, "Small".
    const std::shared_ptr<TextAsset> loaded = Resources::Load<TextAsset>("fonts/Small");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Small");
    const std::shared_ptr<const VellFontData> data = fonts->DataForFont(loaded);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->Glyph(U'a'));
}

} // namespace
