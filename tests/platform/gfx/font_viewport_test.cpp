// Bitmap font layout (the built-in font, headless), the .fnt reader, cameras and viewports.

#include "TestFolders.h"
#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace platform::gfx;
using platform::FileHandle;

namespace {

// Text is laid out with the built-in font and the resulting glyph positions, line counts and
// colours are checked without a window. Expected widths are written as multiples of the space's
// advance, which holds only while the font gives every character that same advance. Each test gets
// a new font, so a scale, colour or markup setting made in one test does not reach the next.
struct DefaultFont : ::testing::Test {
    std::unique_ptr<BitmapFont> font = BitmapFont::createDefault(true);
    float advance() const { return font->getSpaceXadvance(); }
};

TEST_F(DefaultFont, DrawsPrintableAsciiAndNothingElse) {
    // The range stops at 126, the tilde; 127 is a control character.
    for (char32_t c = 32; c < 127; ++c) EXPECT_TRUE(font->hasGlyph(c)) << static_cast<int>(c);
    EXPECT_FALSE(font->hasGlyph(U'é'));
    // The newline counts as drawable although it has no picture, since it only breaks the line.
    EXPECT_TRUE(font->canDraw("Score: 1,250!\n(x2)"));
    EXPECT_FALSE(font->canDraw("caf\xc3\xa9"));
    EXPECT_TRUE(font->isDefaultFont());
    // Its page is made from data, not from a file.
    const Pixmap page = BitmapFont::defaultFontPixmap();
    const Glyph* a = font->data().glyph(U'A');
    ASSERT_NE(a, nullptr);
    // Counts the pixels with a non-zero alpha, the low byte, inside the rectangle of the letter A.
    // Having a glyph record does not prove that anything was painted there.
    int ink = 0;
    for (int y = a->srcY; y < a->srcY + a->height; ++y)
        for (int x = a->srcX; x < a->srcX + a->width; ++x) ink += (page.getPixel(x, y) & 0xff) ? 1 : 0;
    EXPECT_GT(ink, 40);
}

TEST_F(DefaultFont, LayoutMeasuresLinesAndHeight) {
    GlyphLayout layout(*font, "ABC\nDE");
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_FLOAT_EQ(layout.width, 3 * advance());
    // The first line counts with its capital height alone, and each further line adds a full line
    // height.
    EXPECT_FLOAT_EQ(layout.height, font->getCapHeight() + font->getLineHeight());
    // The newline takes no glyph, so six characters leave five.
    EXPECT_EQ(layout.glyphs().size(), 5u);
    // The first line's capitals span from the top of the layout down to its baseline.
    EXPECT_FLOAT_EQ(layout.glyphs()[0].y + layout.glyphs()[0].height, 0);
    // Glyph 3 is the D that opens the second line. The y axis points up, so a lower line has a
    // smaller y.
    EXPECT_FLOAT_EQ(layout.glyphs()[3].y, layout.glyphs()[0].y - font->getLineHeight());
}

TEST_F(DefaultFont, WrapAlignAndTruncate) {
    const float a = advance();
    struct Case {
        const char* name;
        const char* text;
        float width;
        int align;
        bool wrap;
        const char* truncate;
        int lines;
        float firstX;
        std::size_t glyphs;
    };
    // Widths are in advances. At 5.5, "aa bb" takes 5 and fits, so "cc" moves to a second line. At
    // 3, the long word becomes abc, def and gh. Two letters in a width of 10 start at (10 - 2) / 2
    // = 4 when centred and at 10 - 2 = 8 on the right. Cut to 5, three letters and the two dots
    // remain. Blanks have no glyph, which leaves 6 of 8 characters.
    const Case cases[] = {
        {"no wrap", "aa bb cc", 4 * a, Align::left, false, "", 1, 0, 6},
        {"wrap at blanks", "aa bb cc", 5.5f * a, Align::left, true, "", 2, 0, 6},
        {"long word broken", "abcdefgh", 3 * a, Align::left, true, "", 3, 0, 8},
        {"centred", "ab", 10 * a, Align::center, false, "", 1, 4 * a, 2},
        {"right", "ab", 10 * a, Align::right, false, "", 1, 8 * a, 2},
        {"truncated", "abcdefgh", 5 * a, Align::left, false, "..", 1, 0, 5},
        {"fits: not truncated", "abc", 5 * a, Align::left, false, "..", 1, 0, 3},
    };
    for (const Case& c : cases) {
        GlyphLayout layout;
        layout.setText(*font, c.text, Color::WHITE, c.width, c.align, c.wrap, c.truncate);
        EXPECT_EQ(layout.lineCount(), c.lines) << c.name;
        ASSERT_EQ(layout.glyphs().size(), c.glyphs) << c.name;
        EXPECT_FLOAT_EQ(layout.glyphs()[0].x, c.firstX) << c.name;
        // Only wrapping promises to stay within the width: the "no wrap" case is 8 advances long
        // in a width of 4.
        if (c.wrap) {
            EXPECT_LE(layout.width, c.width) << c.name;
        }
    }
    GlyphLayout truncated;
    truncated.setText(*font, "abcdefgh", Color::WHITE, 5 * a, Align::left, false, "..");
    // Three letters are kept, so index 3 is the first of the two dots. The dots count towards the
    // width limit as well.
    EXPECT_EQ(truncated.glyphs()[3].glyph->id, U'.');
    EXPECT_LE(truncated.width, 5 * a);
}

TEST_F(DefaultFont, ColourMarkupNestsAndFadesWithTheBaseAlpha) {
    font->setMarkupEnabled(true);
    GlyphLayout layout;
    // Tags work as a stack: b is red, c is green, the first [] returns to red for d and the second
    // to the base colour for e. A doubled bracket stands for one literal bracket, and a tag that
    // names no known colour stays in the text as written.
    layout.setText(*font, "a[#ff0000]b[GREEN]c[]d[]e[[f[unknown]", Color(1, 1, 1, 0.5f), 0, Align::left, false);
    const auto g = layout.glyphs();
    std::u32string text;
    for (const auto& p : g) text += p.glyph->id;
    EXPECT_EQ(text, U"abcde[f[unknown]");
    // The base alpha of 0.5 carries over into the tag colours too, though #ff0000 and GREEN say
    // nothing of it. Both sides pass through the packed form, so rounding is the same.
    EXPECT_EQ(Color::fromPacked(g[0].color), Color::fromPacked(Color(1, 1, 1, 0.5f).toPacked()));
    EXPECT_EQ(Color::fromPacked(g[1].color), Color::fromPacked(Color(1, 0, 0, 0.5f).toPacked()));
    EXPECT_EQ(Color::fromPacked(g[2].color), Color::fromPacked(Color(0, 1, 0, 0.5f).toPacked()));
    EXPECT_EQ(g[3].color, g[1].color);
    EXPECT_EQ(g[4].color, g[0].color);
    font->setMarkupEnabled(false);
    layout.setText(*font, "[#ff0000]x");
    // With markup off the tag is plain text: nine characters for the tag and one for the x.
    EXPECT_EQ(layout.glyphs().size(), 10u);
}

TEST_F(DefaultFont, DrawingSendsOneQuadPerVisibleGlyphAtIntegerPositions) {
    RecordingRenderBackend backend;
    SpriteBatch batch(backend);
    font->setColor(Color::GOLD);
    batch.begin();
    const GlyphLayout& layout = font->draw(batch, "Hi there", 10.4f, 100.6f);
    batch.end();
    // Eight characters less the blank, which yields neither a glyph here nor a quad below.
    EXPECT_EQ(layout.glyphs().size(), 7u);
    const auto quads = backend.quads();
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[0].texture, font->pages()[0].texture());
    // Positions are rounded to the nearest whole number: 10.4 becomes 10 and 100.6 becomes 101.
    // The y passed to draw() is the top of the capitals, so it is compared with the quad's upper
    // edge.
    EXPECT_EQ(quads[0].bounds().x, 10);
    EXPECT_EQ(quads[0].bounds().y + quads[0].bounds().height, 101);
    EXPECT_EQ(quads[0].color(), Color::fromPacked(Color::GOLD.toPacked()));
    // All the glyphs share one page texture, so the text costs a single draw.
    EXPECT_EQ(backend.draws().size(), 1u);
}

TEST_F(DefaultFont, ScaleScalesTheLayout) {
    const GlyphLayout plain(*font, "abc");
    font->setScale(2);
    // A layout takes the scale that is set when it is made. The first one must keep its unscaled
    // size, or the two would compare as equal.
    const GlyphLayout doubled(*font, "abc");
    EXPECT_FLOAT_EQ(doubled.width, 2 * plain.width);
    EXPECT_FLOAT_EQ(doubled.height, 2 * plain.height);
}

struct FntFile : ::testing::Test {
    FileHandle dir = testfolders::outputFolder("gfx-fnt");
    // Each call writes the same test.fnt, so a test must load or parse one text before it writes
    // the next.
    FileHandle write(const std::string& text) {
        FileHandle f = dir.child("test.fnt");
        f.writeText(text);
        return f;
    }
};

// The only kerning pair is A followed by V, at -2. The text ends with a line break, so that a
// later test can append more char records to it; those then follow the kernings and exceed the
// stated count of 3, which the reader accepts.
constexpr const char* FNT = R"(info face="Test" size=16 bold=0 italic=0 charset="" unicode=1 padding=1,1,1,1 spacing=1,1
common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="test-1.png"
chars count=3
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=65 x=1 y=1 width=12 height=14 xoffset=0 yoffset=3 xadvance=11 page=0 chnl=15
char id=86 x=14 y=1 width=12 height=14 xoffset=0 yoffset=3 xadvance=11 page=0 chnl=15
kernings count=1
kerning first=65 second=86 amount=-2
)";

TEST_F(FntFile, ReadsGlyphsKerningAndMetrics) {
    auto font = BitmapFont::loadDetached(write(FNT));
    EXPECT_EQ(font->data().face, "Test");
    EXPECT_EQ(font->data().kerning(U'A', U'V'), -2);
    // Kerning has a direction: the pair is listed as A then V, and the reverse order gets 0.
    EXPECT_EQ(font->data().kerning(U'V', U'A'), 0);
    EXPECT_FLOAT_EQ(font->getCapHeight(), 12); // 14 minus the padding above and below
    EXPECT_FLOAT_EQ(font->getLineHeight(), 20);
    // A advances 11, the pair takes back 2 and V advances 11, which makes 20.
    EXPECT_EQ(GlyphLayout(*font, "AV").width, 20);
    // The page name in the file is resolved against the folder of the .fnt file. The fixture
    // writes no such image, and loadDetached() does without it.
    EXPECT_EQ(font->data().pageFiles[0], dir.child("test-1.png"));
}

// A character the font lacks shows as its replacement glyph, not as nothing: the replacement
// character's, else the question mark's; a control character still shows as nothing.
TEST_F(FntFile, AMissingCharacterShowsAsTheReplacementGlyph) {
    // 65533 is U+FFFD, the replacement character, and 63 is the question mark. Their advances of
    // 12 and 9 differ, so the width also tells which of them was used.
    const std::string replacement = "char id=65533 x=40 y=1 width=10 height=14 xoffset=0 yoffset=3 xadvance=12 page=0\n";
    const std::string question = "char id=63 x=27 y=1 width=8 height=14 xoffset=0 yoffset=3 xadvance=9 page=0\n";
    const std::string withBoth = std::string(FNT) + replacement + question;
    const std::string questionOnly = std::string(FNT) + question;
    struct Case {
        const char* name;
        const std::string* fnt;
        std::string text;
        std::u32string shown;
    };
    // The byte 0xFF can never occur in UTF-8, so it counts as one bad character. The bytes c2 85
    // are U+0085, a control character above the ASCII range, which is skipped just like the tab.
    const Case cases[] = {
        {"a Greek letter", &withBoth, "A\xce\xa3V", U"A\uFFFDV"},
        {"two CJK letters", &withBoth, "\xe6\x9d\x8e\xe6\x98\x8e", U"\uFFFD\uFFFD"},
        {"malformed UTF-8", &withBoth, "A\xffV", U"A\uFFFDV"},
        {"no replacement glyph: the question mark", &questionOnly, "A\xce\xa3V", U"A?V"},
        {"control characters show nothing", &withBoth, "A\t\x01V\xc2\x85", U"AV"},
        {"a space the font has", &withBoth, "A V", U"A V"},
    };
    for (const Case& c : cases) {
        auto font = BitmapFont::loadDetached(write(*c.fnt));
        const GlyphLayout layout(*font, c.text);
        // The line is as wide as the glyphs shown, kerned.
        float advance = 0;
        // Kerning is looked up between the glyphs shown, not between the characters typed. A
        // replacement between A and V parts the pair, giving 11 + 12 + 11 = 34, while skipped
        // control characters leave A and V as neighbours, giving 11 - 2 + 11 = 20.
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            advance += static_cast<float>(font->data().glyph(c.shown[i])->xadvance +
                                          (i > 0 ? font->data().kerning(c.shown[i - 1], c.shown[i]) : 0));
        EXPECT_FLOAT_EQ(layout.width, advance) << c.name;
        // A space has no quad; every other glyph has one.
        std::u32string shown;
        for (const auto& p : layout.glyphs()) shown += p.glyph->id;
        std::u32string quads = c.shown;
        std::erase(quads, U' ');
        EXPECT_EQ(shown, quads) << c.name;
    }
    // The font still says which characters it has of its own.
    auto font = BitmapFont::loadDetached(write(withBoth));
    // Substitution happens in the layout only. If hasGlyph() or canDraw() counted the replacement,
    // a caller could no longer find out that a character is missing.
    EXPECT_FALSE(font->hasGlyph(U'\u03A3'));
    EXPECT_FALSE(font->canDraw("A\xce\xa3"));
}

TEST_F(DefaultFont, AMissingLetterShowsAsAQuestionMark) {
    const GlyphLayout layout(*font, "caf\xc3\xa9");
    ASSERT_EQ(layout.glyphs().size(), 4u);
    // The two bytes c3 a9 are one character, so they become one question mark and not two.
    EXPECT_EQ(layout.glyphs()[3].glyph->id, U'?');
    EXPECT_FLOAT_EQ(layout.width, 4 * advance());
}

TEST_F(FntFile, BrokenFilesNameTheFileAndTheLine) {
    const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n";
    struct Case {
        std::string text;
        const char* cause;
    };
    // Most texts are complete but for one fault. The glyph at x=60 with width 10 would end at 70,
    // past the page width of 64, and the image named with "../" would lie outside the font's
    // folder.
    const Case cases[] = {
        {"info face=x\n", "no 'common' record"},
        {"char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n", "line 1: 'char' before 'common'"},
        {"common lineHeight=20 base=16 scaleW=64 pages=1\n", "has no scaleH"},
        {"common lineHeight=x base=16 scaleW=64 scaleH=64 pages=1\n", "lineHeight=x is not a whole number"},
        {common + "char id=65 x=60 y=0 width=10 height=1 xoffset=0 yoffset=0 xadvance=1\n", "line 3: glyph 65 lies outside its page"},
        {common + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n", "on a page that does not exist"},
        {"common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"../p.png\"\n", "must lie beside"},
        {"common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2\npage id=0 file=\"p.png\"\n", "page 1 has no image file"},
        {common + "glyph id=1\n", "unknown record 'glyph'"},
    };
    for (const Case& c : cases) {
        const FileHandle f = write(c.text);
        try {
            BitmapFontData::parse(f);
            // Recording the failure does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), f.pathString());
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.cause)) << e.what();
        }
    }
}

TEST(ViewportTest, TheSixKindsOnASixteenByNineWindow) {
    // A 1920 x 1200 world on a 1600 x 900 back buffer.
    struct Case {
        const char* name;
        std::unique_ptr<Viewport> viewport;
        int x, y, w, h;
        float worldW, worldH;
    };
    std::vector<Case> cases;
    // Stretching fills the whole window and scales the axes apart: 1600 / 1920 = 0.833 across and
    // 900 / 1200 = 0.75 down.
    cases.push_back({"stretch", std::make_unique<StretchViewport>(1920, 1200), 0, 0, 1600, 900, 1920, 1200});
    // Fitting takes the smaller scale, 0.75: 1920 becomes 1440, and the 160 pixels left over are
    // split into 80 on either side.
    cases.push_back({"fit", std::make_unique<FitViewport>(1920, 1200), 80, 0, 1440, 900, 1920, 1200});
    // Filling takes the larger scale, 0.833: 1200 becomes 1000, which is 100 more than the window
    // has, so the area starts at -50.
    cases.push_back({"fill", std::make_unique<FillViewport>(1920, 1200), 0, -50, 1600, 1000, 1920, 1200});
    cases.push_back({"screen", std::make_unique<ScreenViewport>(), 0, 0, 1600, 900, 1600, 900});
    // Extending keeps the scale of 0.75 and widens the world until it fills the window: 1600 /
    // 0.75 = 2133.33.
    cases.push_back({"extend", std::make_unique<ExtendViewport>(1920, 1200), 0, 0, 1600, 900, 2133.3333f, 1200});
    // With the world's width capped at 2000, the area is 2000 x 0.75 = 1500 pixels wide, and a bar
    // of 50 remains on each side.
    cases.push_back({"extend with a maximum", std::make_unique<ExtendViewport>(1920, 1200, 2000, 1200), 50, 0, 1500, 900, 2000, 1200});
    for (Case& c : cases) {
        // The last argument centres the camera on the world. The corner checks below count on
        // that, as they expect the world to start at x = 0.
        c.viewport->update(1600, 900, true);
        const Viewport& v = *c.viewport;
        EXPECT_EQ(v.screenX(), c.x) << c.name;
        EXPECT_EQ(v.screenY(), c.y) << c.name;
        EXPECT_EQ(v.screenWidth(), c.w) << c.name;
        EXPECT_EQ(v.screenHeight(), c.h) << c.name;
        EXPECT_NEAR(v.worldWidth(), c.worldW, 0.01) << c.name;
        EXPECT_NEAR(v.worldHeight(), c.worldH, 0.01) << c.name;
        // The window's top-left pixel corner of the viewport area is the world's top-left.
        const Vector2 topLeft = v.unproject({static_cast<float>(v.screenX()), static_cast<float>(900 - v.screenY() - v.screenHeight())});
        // The viewport's y counts up from the bottom while window coordinates count down from the
        // top, hence the subtraction from 900. For the fill case it gives 900 + 50 - 1000 = -50, a
        // point above the window that must still map to the world's top edge.
        EXPECT_NEAR(topLeft.x, 0, 0.01) << c.name;
        EXPECT_NEAR(topLeft.y, v.worldHeight(), 0.01) << c.name;
        // Both directions must use the same downward window y, or the point would come back
        // mirrored.
        const Vector2 back = v.project(v.unproject({400, 300}));
        EXPECT_NEAR(back.x, 400, 0.01) << c.name;
        EXPECT_NEAR(back.y, 300, 0.01) << c.name;
    }
}

TEST(ViewportTest, ApplySetsTheBackBufferRectangleAndProjection) {
    RecordingRenderBackend backend;
    SpriteBatch batch(backend);
    FitViewport viewport(100, 100);
    // The scale is 200 / 100 = 2, so the area is 200 pixels square with (300 - 200) / 2 = 50 free
    // on the left. update() works this out, and apply() hands it to the backend and the batch.
    viewport.update(300, 200, true);
    viewport.apply(batch);
    ASSERT_EQ(backend.viewports().size(), 1u);
    EXPECT_EQ(backend.viewports()[0].x, 50);
    EXPECT_EQ(backend.viewports()[0].width, 200);
    EXPECT_EQ(batch.getProjectionMatrix(), viewport.camera().combined());
    // World corners map to the clip-space corners.
    const Vector2 c = viewport.camera().combined().apply(100, 100);
    EXPECT_NEAR(c.x, 1, 1e-5);
    EXPECT_NEAR(c.y, 1, 1e-5);
}

TEST(CameraTest, ZoomAndRotation) {
    OrthographicCamera camera(200, 100);
    camera.zoom = 2;
    camera.update();
    // The camera looks at the middle of its 200 x 100 view, (100, 50). A zoom of 2 shows twice as
    // much, 400 units across, so x = 300 is the right edge.
    EXPECT_NEAR(camera.combined().apply(300, 50).x, 1, 1e-5);
    camera.zoom = 1;
    camera.rotation = 90;
    camera.update();
    // Turning the view by 90 degrees shows what lay above the centre to the right of it.
    const Vector2 p = camera.combined().apply(100, 100);
    // The point lies 50 above the centre. Turned to the right, that is half of the 100 units from
    // the centre to the edge, hence 0.5.
    EXPECT_NEAR(p.x, 0.5, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    const Vector2 back = camera.inverseCombined().apply(p);
    // The inverse gives world units around 100 rather than clip units around 1, so rounding weighs
    // more and the tolerance is wider.
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 100, 1e-3);
}

} // namespace
