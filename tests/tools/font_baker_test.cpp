// The font baker: what it bakes reads back through the bitmap font loader with the glyphs
// asked for, kerning and an outline; the same bytes every time.

#include "TestFolders.h"
#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/ui/Utf8.h"
#include "tools/font/FontBaker.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tools::font;
using platform::FileHandle;

namespace {

const FileHandle SANS("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

FileHandle bakerFolder(const std::string& name) { return testfolders::outputFolder("font-baker/" + name); }

TEST(FontBakerTest, TheBakedFontReadsBackWithItsGlyphs) {
    const FileHandle dir = bakerFolder("readback");
    BakeOptions options;
    options.size = 20;
    options.characters = "AVWaeo .,!?0123456789\xc3\xa9\xc3\xa0"; // with é and à
    const BakeResult result = bake(SANS, "body", options);
    writeFont(result, dir, "body");
    EXPECT_TRUE(result.missing.empty());

    auto font = platform::gfx::BitmapFont::loadDetached(dir.child("body.fnt"));
    const std::u32string wanted = characterSet(options.characters);
    EXPECT_EQ(font->data().glyphs.size(), wanted.size());
    for (char32_t c : wanted) EXPECT_TRUE(font->hasGlyph(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(font->hasGlyph(U'Z'));
    EXPECT_TRUE(font->canDraw("\xc3\xa9t\xc3\xa9") == false) << "t was not baked";
    EXPECT_LT(font->data().kerning(U'A', U'V'), 0) << "DejaVu kerns A and V";
    EXPECT_NEAR(font->getCapHeight(), 20 * 0.73, 2); // DejaVu's capitals are about 0.73 em
    EXPECT_GT(font->getLineHeight(), 20);

    // Glyph pixels are white and lie where the .fnt says.
    const platform::gfx::Pixmap page = platform::gfx::Pixmap::load(font->data().pageFiles[0]);
    const platform::gfx::Glyph& o = *font->data().glyph(U'o');
    int opaqueWhite = 0;
    for (int y = o.srcY; y < o.srcY + o.height; ++y)
        for (int x = o.srcX; x < o.srcX + o.width; ++x)
            if (page.getPixel(x, y) == 0xffffffffu) ++opaqueWhite;
    EXPECT_GT(opaqueWhite, 10);
}

TEST(FontBakerTest, AnOutlineDarkensTheRimAndGrowsTheGlyph) {
    BakeOptions plain;
    plain.size = 24;
    plain.characters = "O";
    BakeOptions outlined = plain;
    outlined.outline = 2;
    const auto a = platform::gfx::BitmapFontData::parse(bake(SANS, "o", plain).fntText, FileHandle("o.fnt"));
    const BakeResult withOutline = bake(SANS, "o", outlined);
    const auto b = platform::gfx::BitmapFontData::parse(withOutline.fntText, FileHandle("o.fnt"));
    const auto& ga = *a.glyph(U'O');
    const auto& gb = *b.glyph(U'O');
    EXPECT_NEAR(gb.width, ga.width + 4, 1);
    EXPECT_NEAR(gb.height, ga.height + 4, 1);
    EXPECT_EQ(b.padTop, 2);
    // The leftmost opaque pixel of the middle row is outline-dark, the glyph inside it white.
    const platform::gfx::Pixmap& page = withOutline.pages[0];
    const int row = gb.srcY + gb.height / 2;
    int x = gb.srcX;
    while (x < gb.srcX + gb.width && (page.getPixel(x, row) & 0xff) < 200) ++x;
    ASSERT_LT(x, gb.srcX + gb.width);
    EXPECT_LT(page.getColor(x, row).r, 0.3f);
}

TEST(FontBakerTest, BakingTwiceGivesTheSameBytes) {
    const FileHandle a = bakerFolder("twice-a"), b = bakerFolder("twice-b");
    BakeOptions options;
    options.size = 28;
    options.outline = 2;
    writeFont(bake(SANS, "title", options), a, "title");
    writeFont(bake(SANS, "title", options), b, "title");
    for (const char* file : {"title.fnt", "title-1.png"}) EXPECT_EQ(a.child(file).readBytes(), b.child(file).readBytes()) << file;
}

// Paged characters lie on pages of their own after the first, each as large as the first, in
// their order: a text without them draws from the first page alone, and one of a single script
// from few pages.
TEST(FontBakerTest, PagedCharactersFillPagesOfTheirOwnInTheirOrder) {
    BakeOptions options;
    options.size = 24;
    options.characters = "ABCabc";
    std::string greekAndCyrillic;
    for (char32_t c = 0x3B1; c <= 0x3C9; ++c) greekAndCyrillic += platform::ui::utf8::encode(std::u32string(1, c));
    for (char32_t c = 0x430; c <= 0x44F; ++c) greekAndCyrillic += platform::ui::utf8::encode(std::u32string(1, c));
    options.pagedCharacters = greekAndCyrillic + "Ab"; // the last two are baked on the first page already
    const BakeResult plain = bake(SANS, "p", BakeOptions{.size = 24, .characters = "ABCabc"});
    const BakeResult result = bake(SANS, "p", options);
    const auto data = platform::gfx::BitmapFontData::parse(result.fntText, FileHandle("p.fnt"));
    const auto first = platform::gfx::BitmapFontData::parse(plain.fntText, FileHandle("p.fnt"));
    ASSERT_GT(result.pages.size(), 2u);
    EXPECT_EQ(data.pageWidth, first.pageWidth);
    EXPECT_EQ(data.pageHeight, first.pageHeight);
    EXPECT_EQ(data.glyphs.size(), 7u + 25 + 32);
    for (char32_t c : std::u32string_view(U" ABCabc")) EXPECT_EQ(data.glyph(c)->page, 0) << static_cast<unsigned>(c);
    // In code point order, each page taking a run of them.
    int page = 1;
    for (char32_t c = 0x3B1; c <= 0x44F; ++c) {
        const platform::gfx::Glyph* g = data.glyph(c);
        if (g == nullptr) continue;
        EXPECT_GE(g->page, page) << static_cast<unsigned>(c);
        page = g->page;
    }
    EXPECT_EQ(page, static_cast<int>(result.pages.size()) - 1);
}

TEST(FontBakerTest, ReportsMissingCharactersAndRefusesBadInput) {
    BakeOptions options;
    options.characters = "a\xe4\xb8\xad"; // a, and a Chinese character the face lacks
    const BakeResult result = bake(SANS, "x", options);
    EXPECT_EQ(result.missing, U"\u4E2D");
    EXPECT_THROW(bake(FileHandle("/nonexistent.ttf"), "x", {}), platform::Error);
    const FileHandle dir = bakerFolder("bad");
    dir.child("fake.ttf").writeText("not a font");
    EXPECT_THROW(bake(dir.child("fake.ttf"), "x", {}), platform::Error);
    BakeOptions tiny;
    tiny.size = 1;
    EXPECT_THROW(bake(SANS, "x", tiny), platform::Error);
    options.characters = "\xff";
    EXPECT_THROW(bake(SANS, "x", options), platform::Error);
}

} // namespace
