// The atlas packer: every region on a page, apart by the padding, bled edges, pages cut to what
// they hold, read back through the atlas loader, the same bytes every time.

#include "TestFolders.h"
#include "platform/core/Error.h"
#include "platform/gfx/TextureAtlas.h"
#include "tools/atlas/AtlasPacker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace tools::atlas;
using platform::FileHandle;
using platform::gfx::Color;
using platform::gfx::Pixmap;

namespace {

// Each caller passes a folder name of its own, so the files one test writes never land among those
// of another.
FileHandle packerFolder(const std::string& name) { return testfolders::outputFolder("atlas-packer/" + name); }

// An image whose every pixel says which image it is and where in it it lies.
Pixmap patterned(int w, int h, int id) {
    // The id fills the red byte, x the green and y the blue: image 2 at (3, 5) holds 0x020305ff. A
    // region copied from the wrong image, or off by one pixel, therefore shows a different value.
    // The coordinates wrap at 256, above any size used here, and alpha is always full, so these
    // images have no transparent edges.
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, static_cast<std::uint32_t>(id) << 24 | static_cast<std::uint32_t>(x % 256) << 16 |
                                 static_cast<std::uint32_t>(y % 256) << 8 | 0xff);
    return p;
}

// The sizes come from modular steps rather than a random generator, so every run packs the same
// images. Widths run from 8 to 97 and heights from 6 to 75: image 3 is 8 + 111 % 90 = 29 wide and
// 6 + 159 % 70 = 25 high. Ids start at 1, so no image has a zero red byte.
std::vector<PackImage> mixedImages(int count) {
    std::vector<PackImage> images;
    for (int i = 0; i < count; ++i) {
        const int w = 8 + (i * 37) % 90, h = 6 + (i * 53) % 70;
        images.push_back({"img" + std::to_string(i), -1, patterned(w, h, i + 1), std::nullopt, "img" + std::to_string(i)});
    }
    return images;
}

// Works from the regions alone: it first derives the size each page should have, then checks every
// region against its page and every pair on one page against each other. Each region's page must
// be a valid index into result.pages, since it is used as one directly.
void expectWellPacked(const PackResult& result, int padding, int maxSize) {
    // A page ends with the padding after its right-most and its lowest region: no texel more.
    std::vector<std::pair<int, int>> used(result.pages.size(), {0, 0});
    for (const PackedRegion& r : result.regions) {
        // Bound by reference, so the two lines below widen the page's entry itself. A page that no
        // region names keeps 0 x 0 and fails the size comparison.
        auto& [w, h] = used[static_cast<std::size_t>(r.page)];
        w = std::max(w, r.x + r.width + padding);
        h = std::max(h, r.y + r.height + padding);
    }
    for (std::size_t p = 0; p < result.pages.size(); ++p) {
        const Pixmap& page = result.pages[p];
        // Equality, not an upper bound: a lone 10 x 10 region at (2, 2) with padding 2 needs a
        // page of exactly 14 x 14.
        EXPECT_EQ(page.width(), used[p].first) << "page " << p;
        EXPECT_EQ(page.height(), used[p].second) << "page " << p;
        EXPECT_LE(page.width(), maxSize);
        EXPECT_LE(page.height(), maxSize);
    }
    for (std::size_t i = 0; i < result.regions.size(); ++i) {
        const PackedRegion& a = result.regions[i];
        const Pixmap& page = result.pages[static_cast<std::size_t>(a.page)];
        EXPECT_GE(a.x, padding) << a.name;
        EXPECT_GE(a.y, padding) << a.name;
        EXPECT_LE(a.x + a.width + padding, page.width()) << a.name;
        EXPECT_LE(a.y + a.height + padding, page.height()) << a.name;
        // Starting at i + 1 takes each pair once. One padding between two regions is enough: with
        // padding 2, a region at x = 2 of width 10 allows its right-hand neighbour from x = 14.
        for (std::size_t j = i + 1; j < result.regions.size(); ++j) {
            const PackedRegion& b = result.regions[j];
            if (a.page != b.page) continue;
            // Grown by the padding, a region still does not touch any other.
            const bool apart = a.x + a.width + padding <= b.x || b.x + b.width + padding <= a.x ||
                               a.y + a.height + padding <= b.y || b.y + b.height + padding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

TEST(AtlasPackerTest, EveryRegionLandsOnAPageApartByThePaddingWithItsPixels) {
    // Zero is the limit case where regions may touch each other and the page's edge.
    for (const int padding : {0, 1, 2, 4}) {
        PackOptions options;
        options.padding = padding;
        std::vector<PackImage> images = mixedImages(60);
        // The pixels are copied out before the images are moved into the packer, and keyed by
        // name, which works because mixedImages gives every image a different one.
        std::map<std::string, Pixmap> sources;
        for (const PackImage& i : images) sources[i.name] = i.pixels;
        const PackResult result = pack(std::move(images), "mixed", options);
        ASSERT_EQ(result.regions.size(), 60u);
        expectWellPacked(result, padding, options.maxPageSize);
        for (const PackedRegion& r : result.regions) {
            const Pixmap& src = sources.at(r.name);
            const Pixmap& page = result.pages[static_cast<std::size_t>(r.page)];
            EXPECT_EQ(r.width, src.width());
            // Every fifth pixel each way is enough, since the pattern encodes both image and
            // position. The assertion ends the test at the first mismatch instead of reporting
            // thousands.
            for (int y = 0; y < r.height; y += 5)
                for (int x = 0; x < r.width; x += 5) ASSERT_EQ(page.getPixel(r.x + x, r.y + y), src.getPixel(x, y)) << r.name;
        }
    }
}

TEST(AtlasPackerTest, TooManyForOnePageSpillOntoMorePages) {
    PackOptions options;
    // Three images of 100 do not fit across 256, so a page holds at most 2 x 2 of them and nine
    // images need at least three pages.
    options.maxPageSize = 256;
    std::vector<PackImage> images;
    // All nine share one name, which the packer accepts because their indices 0 to 8 tell them
    // apart.
    for (int i = 0; i < 9; ++i) images.push_back({"big", i, patterned(100, 100, i + 1), std::nullopt, "big"});
    const PackResult result = pack(std::move(images), "big", options);
    EXPECT_GE(result.pages.size(), 3u);
    ASSERT_EQ(result.regions.size(), 9u);
    expectWellPacked(result, options.padding, 256);
    // Page files are numbered from 1, so the third page carries the 3.
    EXPECT_THAT(std::string(result.atlasText), ::testing::HasSubstr("page big-3.png"));
}

TEST(AtlasPackerTest, EdgesBleedIntoThePadding) {
    PackOptions options;
    // With padding 4 the bleed reaches two pixels out, which is why the checks below find colour
    // at distances 1 and 2 and nothing at distance 3.
    options.padding = 4;
    // The two colours tell the directions apart: pixels copied sideways at row 3 must be red,
    // while those above the region and at its upper corners can only come from the green top row.
    Pixmap red(10, 6);
    red.fill(Color::RED);
    red.fillRectangle(0, 0, 10, 1, Color::GREEN); // top row green
    const PackResult result = pack({{"red", -1, red, std::nullopt, "red"}}, "bleed", options);
    const PackedRegion& r = result.regions[0];
    const Pixmap& page = result.pages[0];
    const std::uint32_t redPixel = Color::RED.toRgba8888(), greenPixel = Color::GREEN.toRgba8888();
    EXPECT_EQ(page.getPixel(r.x - 1, r.y + 3), redPixel);
    EXPECT_EQ(page.getPixel(r.x - 2, r.y + 3), redPixel);
    EXPECT_EQ(page.getPixel(r.x + r.width + 1, r.y + 3), redPixel);
    EXPECT_EQ(page.getPixel(r.x + 4, r.y - 2), greenPixel) << "the top row repeats upwards";
    EXPECT_EQ(page.getPixel(r.x - 2, r.y - 2), greenPixel) << "corners take the corner pixel";
    EXPECT_EQ(page.getPixel(r.x - 3, r.y + 3), 0u) << "half the padding, no more";

    // The same image packed without bleed leaves even the nearest padding pixel at zero.
    options.bleed = false;
    const PackResult plain = pack({{"red", -1, red, std::nullopt, "red"}}, "bleed", options);
    EXPECT_EQ(plain.pages[0].getPixel(plain.regions[0].x - 1, plain.regions[0].y + 3), 0u);
}

TEST(AtlasPackerTest, TheWrittenAtlasReadsBackWithTheSameRegions) {
    const FileHandle dir = packerFolder("readback");
    std::vector<PackImage> images = mixedImages(12);
    // Two frames under one name make the lookup by name and index matter, and the button adds
    // splits. The ids from 90 up keep clear of those mixedImages hands out.
    images.push_back({"walk", 0, patterned(20, 30, 90), std::nullopt, "walk_0"});
    images.push_back({"walk", 1, patterned(20, 30, 91), std::nullopt, "walk_1"});
    // Four different split values, so that any two swapped on the way through the file would show.
    images.push_back({"button", -1, patterned(40, 30, 92), std::array<int, 4>{8, 9, 10, 11}, "button"});
    const PackResult result = pack(std::move(images), "sprites", PackOptions{});
    writeAtlas(result, dir, "sprites");

    auto atlas = platform::gfx::TextureAtlas::loadDetached(dir.child("sprites.atlas"));
    ASSERT_EQ(atlas->regions().size(), result.regions.size());
    for (const PackedRegion& r : result.regions) {
        // The index is needed besides the name, because both walk frames answer to the same name.
        const platform::gfx::AtlasRegion* loaded = atlas->findRegion(r.name, r.index);
        ASSERT_NE(loaded, nullptr) << r.name;
        EXPECT_EQ(loaded->regionX(), r.x);
        EXPECT_EQ(loaded->regionY(), r.y);
        EXPECT_EQ(loaded->regionWidth(), r.width);
        EXPECT_EQ(loaded->regionHeight(), r.height);
    }
    EXPECT_EQ(atlas->findRegions("walk").size(), 2u);
    EXPECT_EQ(atlas->findRegion("button")->splits, (std::array<int, 4>{8, 9, 10, 11}));
    // PNG is lossless, so the page read from disk must equal the one in memory pixel for pixel.
    // Page 0 of the result is the file numbered 1.
    const Pixmap page = Pixmap::load(dir.child("sprites-1.png"));
    EXPECT_EQ(page.width(), result.pages[0].width());
    EXPECT_EQ(page.pixels(), result.pages[0].pixels());
}

TEST(AtlasPackerTest, BakingTwiceGivesTheSameBytesWhateverTheInputOrder) {
    const FileHandle a = packerFolder("twice-a"), b = packerFolder("twice-b");
    std::vector<PackImage> images = mixedImages(30);
    // The images are passed without a move, as the same vector is reversed and packed again. The
    // folders differ but the base name must not, since the atlas text contains the names of its
    // page files.
    writeAtlas(pack(images, "same", PackOptions{}), a, "same");
    std::reverse(images.begin(), images.end());
    writeAtlas(pack(images, "same", PackOptions{}), b, "same");
    for (const char* file : {"same.atlas", "same-1.png"}) EXPECT_EQ(a.child(file).readBytes(), b.child(file).readBytes()) << file;
}

TEST(AtlasPackerTest, StrippingRecordsTrimOffsets) {
    PackOptions options;
    options.strip = true;
    Pixmap sprite(20, 10);
    // offsetX counts from the left edge, offsetY from the bottom: the blue rows end at 2 + 4 = 6
    // of 10, which leaves an offset of 4, not the 2 rows above.
    sprite.fillRectangle(3, 2, 5, 4, Color::BLUE); // rows 2..5 of 10: 4 transparent rows below
    const PackResult result = pack({{"s", -1, sprite, std::nullopt, "s"}}, "trim", options);
    const PackedRegion& r = result.regions[0];
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.height, 4);
    EXPECT_EQ(r.offsetX, 3);
    EXPECT_EQ(r.offsetY, 4);
    EXPECT_EQ(r.originalWidth, 20);
    // Parsed from the text in memory; this test writes no trim.atlas.
    const auto data = platform::gfx::TextureAtlasData::parse(result.atlasText, FileHandle("trim.atlas"));
    EXPECT_EQ(data.regions[0].offsetY, 4);
}

TEST(AtlasPackerTest, RefusesWhatCannotBePacked) {
    PackOptions small;
    small.maxPageSize = 64;
    // 70 pixels exceed the 64 of a page even before any padding is added.
    EXPECT_THROW(pack({{"huge", -1, patterned(70, 10, 1), std::nullopt, "huge.png"}}, "x", small), platform::Error);
    // Both entries have the name a and the index -1. Their differing last field does not save
    // them: name and index together must be unique.
    EXPECT_THROW(pack({{"a", -1, patterned(4, 4, 1), std::nullopt, "a"}, {"a", -1, patterned(4, 4, 2), std::nullopt, "a2"}}, "x", {}),
                 platform::Error);
    EXPECT_THROW(pack({{"a b", -1, patterned(4, 4, 1), std::nullopt, "a"}}, "x", {}), platform::Error);
    // The first two splits add up to 6, more than either side of the 4 x 4 image.
    EXPECT_THROW(pack({{"n", -1, patterned(4, 4, 1), std::array<int, 4>{3, 3, 0, 0}, "n"}}, "x", {}), platform::Error);
    // An empty list is an error rather than an atlas without pages.
    EXPECT_THROW(pack({}, "x", {}), platform::Error);
}

TEST(AtlasPackerTest, FileNamesGiveRegionNamesAndFrameIndices) {
    const FileHandle dir = packerFolder("files");
    // Only an underscore followed by nothing but digits makes a frame index: walk_12 becomes walk
    // with index 12, while v_2b keeps its whole stem as its name. The images come back in the
    // order of the files given.
    patterned(4, 4, 1).writePng(dir.child("gem-blue.png"));
    patterned(4, 4, 2).writePng(dir.child("walk_12.png"));
    patterned(4, 4, 3).writePng(dir.child("v_2b.png"));
    const auto images = imagesFromFiles({dir.child("gem-blue.png"), dir.child("walk_12.png"), dir.child("v_2b.png")});
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].name, "gem-blue");
    EXPECT_EQ(images[0].index, -1);
    EXPECT_EQ(images[1].name, "walk");
    EXPECT_EQ(images[1].index, 12);
    EXPECT_EQ(images[2].name, "v_2b");
    EXPECT_THROW(imagesFromFiles({dir.child("absent.png")}), platform::Error);
}

TEST(AtlasPackerTest, ReadsTheArtManifest) {
    const FileHandle dir = packerFolder("manifest");
    patterned(6, 6, 1).writePng(dir.child("panel.png"));
    patterned(4, 4, 2).writePng(dir.child("spark_0.png"));
    // The size on each image line is a claim that gets checked against the picture, so 6 6 and 4 4
    // must match the files written above.
    dir.child("ui.manifest").writeText("tessaria-art-manifest 1\n# comment\nimage panel panel.png 6 6 split 2 2 2 2\n"
                                       "image spark spark_0.png 4 4 index 0\n");
    const auto images = imagesFromManifest(dir.child("ui.manifest"));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].split, (std::array<int, 4>{2, 2, 2, 2}));
    EXPECT_EQ(images[1].index, 0);
    // panel.png is 6 x 6 on disk, so a stated width of 7 must be refused.
    dir.child("bad.manifest").writeText("tessaria-art-manifest 1\nimage panel panel.png 7 6\n");
    // Caught by hand, since the test looks into the error: it must name the manifest, not the
    // picture, and quote the stated size. The failure below is reached only when nothing was
    // thrown.
    try {
        imagesFromManifest(dir.child("bad.manifest"));
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), dir.child("bad.manifest").pathString());
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("the manifest says 7x6")) << e.what();
    }
}

// Each listed group gets pages of its own, the longest listed prefix deciding where an image
// goes; prefixes joined by '+' share their pages; images of no listed prefix come last, and no
// page mixes two groups.
TEST(AtlasPackerTest, PageGroupsKeepTheirImagesOnPagesOfTheirOwn) {
    const std::vector<std::pair<std::string, int>> named = {
        {"menu-cloud", 60}, {"menu-tree", 40}, {"menu-panel-options", 50}, {"menu-panel-menu", 30}, {"map-star", 20},
        {"menuette", 10},   {"logo", 24},      {"menu", 8},                {"menu-panel", 12},      {"menu-list-frame", 16},
        {"tip", 6}};
    // Builds a fresh list on each call, as the same images are packed twice, with groups and
    // without.
    const auto images = [&named] {
        std::vector<PackImage> out;
        for (std::size_t i = 0; i < named.size(); ++i)
            out.push_back({named[i].first, -1, patterned(named[i].second, named[i].second, static_cast<int>(i) + 1),
                           std::nullopt, named[i].first});
        return out;
    };
    PackOptions options;
    // menu-panel-menu also begins with menu-panel, but its longer prefix in the first group wins.
    // A prefix matches a whole name or one that goes on with a dash, so menuette does not belong
    // to menu and falls into the last group.
    options.pageGroups = {"menu+menu-panel-menu", "menu-panel+menu-list", "map", "logo+tip"};
    const PackResult result = pack(images(), "screens", options);
    expectWellPacked(result, options.padding, options.maxPageSize);

    std::map<std::string, int> pageOf;
    for (const PackedRegion& r : result.regions) pageOf[r.name] = r.page;
    // Every group fits one page here: menu, menu-panel, map, logo, then the rest.
    ASSERT_EQ(result.pages.size(), 5u);
    const std::map<std::string, int> expected = {
        {"menu", 0},     {"menu-cloud", 0}, {"menu-tree", 0}, {"menu-panel-menu", 0}, {"menu-panel", 1},
        {"menu-panel-options", 1}, {"menu-list-frame", 1}, {"map-star", 2}, {"logo", 3}, {"tip", 3}, {"menuette", 4}};
    EXPECT_EQ(pageOf, expected);
    // A page is as large as what it holds: the last group's one image of 10 x 10 and its padding.
    EXPECT_EQ(result.pages[4].width(), 10 + 2 * options.padding);
    EXPECT_EQ(result.pages[4].height(), 10 + 2 * options.padding);

    // Without groups everything shares the first page, as before.
    EXPECT_EQ(pack(images(), "screens", PackOptions{}).pages.size(), 1u);
}

TEST(AtlasPackerTest, RefusesAPageGroupPrefixListedTwiceOrEmpty) {
    const std::vector<std::vector<std::string>> bad = {
        {"menu", "map", "menu"}, {"menu+map", "map"}, {"menu+menu"}, {"menu+"}, {"+menu"}, {""}, {"menu+a b"}};
    for (const auto& groups : bad) {
        std::vector<PackImage> images;
        // The image is valid in itself, so the error can only come from the groups: a prefix
        // repeated across or within groups, an empty one on either side of a '+' or alone, or one
        // with a space in it.
        images.push_back({"menu-tree", -1, patterned(8, 8, 1), std::nullopt, "menu-tree"});
        PackOptions options;
        options.pageGroups = groups;
        EXPECT_THROW(pack(std::move(images), "twice", options), platform::Error) << ::testing::PrintToString(groups);
    }
}

} // namespace
