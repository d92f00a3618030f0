// Colours, regions, atlases and nine-patches, headless.

#include "TestFolders.h"
#include "platform/core/Error.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/NinePatch.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace platform::gfx;
using platform::FileHandle;

namespace {

// Checks colour packing, texture regions, atlas parsing and nine-patch geometry without a window
// or GL context. Textures are detached, so they carry a size for the coordinate arithmetic, and
// nine-patches are drawn through a SpriteBatch into a recording backend whose quads are read back.
// The atlas tests share a fixture that writes text to a real file, because parse errors must name
// the file they came from. Regions refer to their texture, so each test declares the texture first
// and keeps it alive while regions or patches use it.
TEST(ColorTest, PackedHexAndByteForms) {
    const Color c = Color::bytes(68, 177, 245);
    EXPECT_EQ(c.toRgba8888(), 0x44b1f5ffu);
    // Alpha sits in the highest byte, the reverse of the RGBA form above: 68, 177, 245, 255 become
    // 44, b1, f5, ff from the low byte upwards.
    EXPECT_EQ(c.toPacked(), 0xfff5b144u); // r in the lowest byte
    EXPECT_EQ(Color::fromPacked(c.toPacked()), c);
    EXPECT_EQ(Color::fromHex("#44b1f5"), c);
    // Eight digits carry alpha in the last pair, here 0x80 = 128; six digits leave the colour
    // opaque.
    EXPECT_EQ(Color::fromHex("44b1f580")->a, 128 / 255.0f);
    EXPECT_EQ(c.toHex(), "44b1f5ff");
    // Only six or eight hex digits are accepted, so five, seven or none fail, as does a letter
    // beyond f.
    for (const char* bad : {"", "#12345", "12345g", "#1234567", "red"}) EXPECT_FALSE(Color::fromHex(bad)) << bad;
    EXPECT_EQ(Color(2, -1, 0.5f, 1).clamp(), Color(1, 0, 0.5f, 1));
}

TEST(TextureRegionTest, PixelRectangleAndCoordinates) {
    const Texture t = Texture::detached(200, 100);
    const TextureRegion r(t, 20, 10, 50, 40);
    EXPECT_FLOAT_EQ(r.u(), 0.1f);
    EXPECT_FLOAT_EQ(r.v(), 0.1f);
    // The right edge is (20 + 50) / 200 = 0.35 and the bottom edge (10 + 40) / 100 = 0.5.
    EXPECT_FLOAT_EQ(r.u2(), 0.35f);
    EXPECT_FLOAT_EQ(r.v2(), 0.5f);
    EXPECT_EQ(r.regionX(), 20);
    EXPECT_EQ(r.regionY(), 10);
    EXPECT_EQ(r.regionWidth(), 50);
    EXPECT_EQ(r.regionHeight(), 40);
    // A region cut from another region is offset from its parent's corner, not the texture's: 20 +
    // 5 = 25 and 10 + 5 = 15.
    const TextureRegion inner(r, 5, 5, 10, 10);
    EXPECT_EQ(inner.regionX(), 25);
    EXPECT_EQ(inner.regionY(), 15);
}

TEST(TextureRegionTest, FlipSwapsCoordinatesAndTwiceRestores) {
    const Texture t = Texture::detached(64, 64);
    TextureRegion r(t, 0, 0, 32, 32);
    const TextureRegion original = r;
    r.flip(true, false);
    EXPECT_TRUE(r.isFlipX());
    EXPECT_FALSE(r.isFlipY());
    EXPECT_FLOAT_EQ(r.u(), original.u2());
    // A flip exchanges u and u2, yet the pixel rectangle must still report its left edge and a
    // positive width.
    EXPECT_EQ(r.regionX(), 0);
    EXPECT_EQ(r.regionWidth(), 32);
    // Flips toggle rather than set: this one undoes the horizontal flip and adds a vertical one,
    // which the next call removes.
    r.flip(true, true);
    EXPECT_FALSE(r.isFlipX());
    EXPECT_TRUE(r.isFlipY());
    r.flip(false, true);
    EXPECT_EQ(r, original);
}

TEST(TextureRegionTest, SplitHasRowZeroAtTheTopAndDropsLeftovers) {
    const Texture t = Texture::detached(128, 128);
    const TextureRegion r(t, 8, 4, 70, 45); // 3 x 2 tiles of 20 x 20, leftovers dropped
    const auto tiles = r.split(20, 20);
    ASSERT_EQ(tiles.size(), 2u);
    ASSERT_EQ(tiles[0].size(), 3u);
    EXPECT_EQ(tiles[0][0].regionX(), 8);
    EXPECT_EQ(tiles[0][0].regionY(), 4);
    // Tiles are indexed row first, then column: x is 8 + 2 * 20 = 48 and y is 4 + 1 * 20 = 24.
    EXPECT_EQ(tiles[1][2].regionX(), 48);
    EXPECT_EQ(tiles[1][2].regionY(), 24);
    // A zero tile size yields no tiles instead of a division by zero.
    EXPECT_TRUE(r.split(0, 10).empty());
}

struct AtlasFile : ::testing::Test {
    FileHandle dir = testfolders::outputFolder("gfx-atlas");
    // Every call reuses the same file name, so a handle from an earlier call refers to the text
    // written last.
    FileHandle write(const std::string& text) {
        FileHandle f = dir.child("test.atlas");
        f.writeText(text);
        return f;
    }
};

// A region line holds name, index, x, y, width, height, two offsets and the original size; index
// -1 marks an unnumbered region. The split and pad lines belong to the region before them. The
// walk frames are listed as 2, 0, 1 on purpose, so that file order and index order differ.
constexpr const char* SAMPLE = R"(atlas 1
# two pages
page ui-1.png 256 128 linear linear
region panel -1 0 0 32 32 0 0 32 32
split 8 8 8 8
pad 4 4 4 4
region walk 2 40 0 16 16 0 0 16 16
region walk 0 60 0 16 16 0 0 16 16
region walk 1 80 0 16 16 2 1 20 18
page ui-2.png 64 64 nearest mipmap
region gem -1 2 2 30 30 0 0 30 30
)";

TEST_F(AtlasFile, ParsesPagesRegionsFramesAndNinePatches) {
    auto atlas = TextureAtlas::loadDetached(write(SAMPLE));
    ASSERT_EQ(atlas->textures().size(), 2u);
    EXPECT_EQ(atlas->textures()[1].width(), 64);
    AtlasRegion* gem = atlas->findRegion("gem");
    ASSERT_NE(gem, nullptr);
    // Compares addresses: a region must point at the atlas's own texture element, not at a copy.
    EXPECT_EQ(gem->texture(), &atlas->textures()[1]);
    EXPECT_EQ(gem->regionX(), 2);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);

    const auto frames = atlas->findRegions("walk");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->index, 0);
    EXPECT_EQ(frames[2]->index, 2);
    // x = 60 belongs to the second walk line in the file, which proves the frames were sorted by
    // index.
    EXPECT_EQ(frames[0]->regionX(), 60);
    EXPECT_EQ(atlas->findRegion("walk", 1)->offsetX, 2);
    EXPECT_EQ(atlas->findRegion("walk", 1)->originalHeight, 18);
    EXPECT_TRUE(atlas->findRegions("nothing").empty());

    const auto patch = atlas->createPatch("panel");
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(patch->getLeftWidth(), 8);
    // The middle is what the splits leave: 32 - 8 - 8 = 16.
    EXPECT_EQ(patch->getMiddleWidth(), 16);
    EXPECT_EQ(patch->getPadTop(), 4);
    // Without a split line a region exists but gives no nine-patch.
    EXPECT_FALSE(atlas->createPatch("gem").has_value());

    const TextureAtlasData data = TextureAtlasData::parse(FileHandle(dir.child("test.atlas")));
    // Compares written output with written output, since the sample's comment line need not
    // survive parsing.
    EXPECT_EQ(TextureAtlasData::parse(data.write(), dir.child("test.atlas")).write(), data.write());
}

TEST_F(AtlasFile, BrokenFilesNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* cause;
    };
    // Causes are matched as substrings, so a case may pin the line number or just the wording.
    // Lines count from 1 with the header included. The outside-page case reaches 10 + 8 = 18 on a
    // 16 pixel page, and the oversized split needs 5 + 5 = 10 of 8 pixels.
    const Case cases[] = {
        {"", "empty atlas file"},
        {"page a.png 1 1 linear linear\n", "not an atlas file"},
        {"atlas 2\n", "unsupported atlas version"},
        {"atlas 1\nregion a -1 0 0 1 1 0 0 1 1\n", "line 2: region before any page"},
        {"atlas 1\npage a.png 16 16 linear linear\nregion a -1 10 10 8 8 0 0 8 8\n", "line 3: region 'a' lies outside its page"},
        {"atlas 1\npage a.png 16 16 linear linear\nregion a -1 0 0 x 8 0 0 8 8\n", "'x' is not a whole number"},
        {"atlas 1\npage a.png 16 16 bilinear linear\n", "unknown filter"},
        {"atlas 1\npage ../a.png 16 16 linear linear\n", "must lie beside the atlas file"},
        {"atlas 1\npage /a.png 16 16 linear linear\n", "must lie beside the atlas file"},
        {"atlas 1\npage sub/p.png 64 64 linear linear\nregion a -1 0 0 8 8 0 0 8 8\n", "must lie beside the atlas file"},
        {"atlas 1\npage g/ 70 1808 linear linear\n", "must lie beside the atlas file"},
        {"atlas 1\npage a.png 16 16 linear linear\nregion a -1 0 0 8 8 0 0 8 8\nsplit 5 5 1 1\n", "larger than the region"},
        {"atlas 1\npage a.png 16 16 linear linear\nregion a -1 0 0 8 8 0 0 8 8\npad 1 1 1 1\n", "without 'split'"},
        {"atlas 1\npage a.png 16 16 linear linear\nregion a -1 0 0 8 8 0 0 8\n", "needs 10 values"},
        {"atlas 1\nframe a\n", "unknown record 'frame'"},
    };
    for (const Case& c : cases) {
        const FileHandle f = write(c.text);
        try {
            TextureAtlasData::parse(f);
            // Reached only when parse returns normally; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), f.pathString());
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.cause)) << e.what();
        }
    }
    EXPECT_THROW(TextureAtlasData::parse(dir.child("absent.atlas")), platform::Error);
}

TEST(NinePatchTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    const Texture t = Texture::detached(64, 64);
    // Borders are given as left, right, top, bottom.
    const NinePatch patch(TextureRegion(t, 0, 0, 30, 20), 10, 5, 4, 6);
    RecordingRenderBackend backend;
    SpriteBatch batch(backend);
    batch.begin();
    patch.draw(batch, 100, 50, 200, 80);
    batch.end();
    const auto quads = backend.quads();
    ASSERT_EQ(quads.size(), 9u);
    // Row 0 of the image (the top row) lands at the top of the rectangle.
    EXPECT_EQ(quads[0].bounds(), (Rectangle{100, 126, 10, 4}));
    // The centre takes what the borders leave: 200 - 10 - 5 = 185 wide and 80 - 4 - 6 = 70 high,
    // starting above the 6 pixel bottom border because y points up.
    EXPECT_EQ(quads[4].bounds(), (Rectangle{110, 56, 185, 70}));
    EXPECT_EQ(quads[8].bounds(), (Rectangle{295, 50, 5, 6}));
    EXPECT_EQ(patch.getTotalWidth(), 30);
    EXPECT_EQ(patch.getMinHeight(), 10);
}

TEST(NinePatchTest, TooSmallARectangleShrinksTheBordersAndTintMultiplies) {
    const Texture t = Texture::detached(64, 64);
    NinePatch patch(TextureRegion(t, 0, 0, 30, 30), 10, 10, 10, 10);
    patch.setColor(Color(1, 0.5f, 1, 1));
    RecordingRenderBackend backend;
    SpriteBatch batch(backend);
    batch.setColor(Color(0.5f, 1, 1, 1));
    batch.begin();
    // The side borders want 10 + 10 = 20 pixels but get 10, so each shrinks to 5; the height of 40
    // still fits both 10 pixel borders.
    patch.draw(batch, 0, 0, 10, 40);
    batch.end();
    const auto quads = backend.quads();
    // The middle column is gone; the left and right columns share the width.
    for (const auto& q : quads) EXPECT_LE(q.bounds().width, 5.0f + 1e-4f);
    // The expected tint goes through the packed form too, because 0.5 has no exact 8-bit value and
    // would not compare equal.
    EXPECT_EQ(quads[0].color(), Color::fromPacked(Color(0.5f, 0.5f, 1, 1).toPacked()));
    // Drawing a tinted patch must leave the batch's own colour as it was.
    EXPECT_EQ(batch.getColor(), Color(0.5f, 1, 1, 1));
    // Borders of 20 + 20 = 40 cannot be cut from a 30 pixel region, so construction throws.
    EXPECT_THROW(NinePatch(TextureRegion(t, 0, 0, 30, 30), 20, 20, 0, 0), platform::Error);
}

} // namespace
