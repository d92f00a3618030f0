/*
 * Tests the art tools that render SVG sources to pixels, encode them as PNG, derive region names
 * and write the manifest. Some tests write small SVG texts into the fixture's scratch folder,
 * where size, pixels or the refusal can be worked out by hand. Others read the real sources under
 * resources/art, so a change to the artwork can fail them without a change to the code. The gem
 * check boils each image down to an alpha mask and a mean hue, then compares these across the set.
 * Refusals are expected as a platform::Error that names the file at fault.
 */
#include "TestPaths.h"
#include "Sample.h"
#include "TestFolders.h"
#include "tools/art/ArtManifest.h"
#include "tools/art/SvgRenderer.h"

#include "platform/core/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using tools::art::NinePatch;
using tools::art::RenderedImage;

const std::filesystem::path ART = std::filesystem::path(testpaths::sourceDir()) / "resources" / "art";

// Throws a filesystem_error if the art folder does not exist, since the iterator is built without
// an error code.
std::vector<std::filesystem::path> allArtSources() {
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ART)) {
        if (entry.path().extension() == ".svg") {
            sources.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order. Without the sort, the sample spread over this
    // list could pick different files from run to run.
    std::sort(sources.begin(), sources.end());
    return sources;
}

// A scratch folder of this test's own, emptied for each test.
class ArtBakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testfolders::outputFolder("art-baker").path();
        // Removal comes first because create_directories leaves the contents of an existing folder
        // alone. A folder that is not there yet is no error for remove_all.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = folder_ / name;
        // Binary mode keeps line ends as given. The stream is a temporary, so it is flushed and
        // closed at the end of this statement, before the caller hands the path to the renderer.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path folder_;
};

// The pixels of an image whose alpha is at least half: its silhouette.
std::vector<bool> silhouette(const RenderedImage& image) {
    std::vector<bool> mask(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // Four bytes per pixel, with alpha last. The cut at 128 is the one dominantHue uses for an
        // opaque pixel.
        mask[i] = image.rgba[i * 4 + 3] >= 128;
    }
    return mask;
}

// Intersection over union of two silhouettes of the same size: 1 for the same shape.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    // Both masks are indexed by the size of the first, so the caller must make sure the sizes
    // match. Masks with 80 pixels in common out of 100 covered by either give 0.8; two empty masks
    // count as the same shape.
    std::size_t both = 0;
    std::size_t either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

struct Hue {
    double degrees = 0.0;    // the circular mean hue of the image's vivid pixels
    double vividShare = 0.0; // the share of its opaque pixels that are vivid
};

// What colour an image reads as: shading darkens and lightens a gem, but keeps its hue.
Hue dominantHue(const RenderedImage& image) {
    // Hues are summed as unit vectors because they wrap around: 350 and 10 degrees average to 0
    // this way, while a plain mean would give 180.
    double x = 0.0;
    double y = 0.0;
    std::size_t vivid = 0;
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] < 128) {
            continue;
        }
        ++opaque;
        const double r = image.rgba[i] / 255.0;
        const double g = image.rgba[i + 1] / 255.0;
        const double b = image.rgba[i + 2] / 255.0;
        const double high = std::max({r, g, b});
        const double chroma = high - std::min({r, g, b});
        // Near-black and greyish pixels carry no dependable hue. The brightness test stands first
        // so that pure black never reaches the division, and what passes has a chroma above zero
        // for the divisions below. For example, (0.8, 0.5, 0.5) gives 0.3 / 0.8 = 0.375 and is
        // skipped.
        if (high < 0.2 || chroma / high < 0.5) {
            continue;
        }
        ++vivid;
        // The hue in sixths of a circle, chosen by the strongest channel: pure blue gives 0 + 4,
        // which is 240 degrees. In the red case, 6 is added before the fmod so that a slightly
        // bluish red, -0.05, becomes 5.95 (357 degrees) and not a negative hue.
        double h = high == r ? std::fmod((g - b) / chroma + 6.0, 6.0) : high == g ? (b - r) / chroma + 2.0 : (r - g) / chroma + 4.0;
        h *= 60.0 * std::numbers::pi / 180.0;
        x += std::cos(h);
        y += std::sin(h);
    }
    Hue hue;
    // atan2 gives -180 to 180, so -3 becomes 357. With no vivid pixel both sums are zero and the
    // result is 0 degrees, the same as a true red; vividShare has to be looked at first.
    hue.degrees = std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 360.0, 360.0);
    hue.vividShare = opaque == 0 ? 0.0 : static_cast<double>(vivid) / static_cast<double>(opaque);
    return hue;
}

// The shorter way round the circle: 357 and 3 differ by 354, which gives 6.
double hueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Twelve sources spread over the sorted list of every art folder's: each goes through the same
// renderer and encoder, so a sample shows what would vary from one bake to the next.
TEST_F(ArtBakerTest, BakingASampleOfTheSourcesTwiceGivesIdenticalBytes) {
    const std::vector<std::filesystem::path> sources = testsample::spread(allArtSources(), 12);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(sources.empty());
    for (const std::filesystem::path& source : sources) {
        const std::vector<unsigned char> first = tools::art::encodePng(tools::art::renderSvg(source, 1.0));
        const std::vector<unsigned char> second = tools::art::encodePng(tools::art::renderSvg(source, 1.0));
        EXPECT_EQ(first, second) << source;
    }
}

TEST_F(ArtBakerTest, PixelsComeOutWithStraightAlpha) {
    const std::filesystem::path file = write(
        "half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">)"
                    R"(<rect width="2" height="2" fill="#ff8000" fill-opacity="0.5"/></svg>)");
    const RenderedImage image = tools::art::renderSvg(file, 1.0);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    // The first pixel lies inside the half-opaque rectangle. Its colour stays at the full 255,
    // 128, 0 although alpha is 128; premultiplied values would be about half as large.
    const std::vector<std::uint8_t> painted(image.rgba.begin(), image.rgba.begin() + 4);
    EXPECT_EQ(painted, (std::vector<std::uint8_t>{255, 128, 0, 128}));
    // Bytes 8 to 11 are the third pixel of the top row, the first one to the right of the
    // two-pixel-wide rectangle.
    const std::vector<std::uint8_t> empty(image.rgba.begin() + 8, image.rgba.begin() + 12);
    EXPECT_EQ(empty, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(ArtBakerTest, TheScaleSizesTheImageAndItsNinePatch) {
    // The bracket inside the comment checks that the root's attributes are still found when a
    // stray > comes before them.
    const std::filesystem::path file = write(
        "button.svg", R"(<?xml version="1.0"?>
<!-- a comment before the root > with a bracket -->
<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" data-ninepatch="10 12 4 6"><rect width="40" height="20"/></svg>)");
    const RenderedImage one = tools::art::renderSvg(file, 1.0);
    EXPECT_EQ(one.width, 40);
    EXPECT_EQ(one.height, 20);
    EXPECT_EQ(one.split, (NinePatch{10, 12, 4, 6}));
    const RenderedImage half = tools::art::renderSvg(file, 0.5);
    EXPECT_EQ(half.width, 20);
    EXPECT_EQ(half.height, 10);
    EXPECT_EQ(half.split, (NinePatch{5, 6, 2, 3}));
    // 80 wanted over a width of 40 gives 2.0.
    EXPECT_DOUBLE_EQ(tools::art::scaleForWidth(file, 80), 2.0);
    EXPECT_FALSE(tools::art::renderSvg(write("plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="3"/>)"), 1.0).split);
}

TEST_F(ArtBakerTest, ABrokenOrMissingSourceIsRefusedWithItsNameAndTheReason) {
    struct Case {
        const char* name;
        const char* text; // nullptr: the file does not exist
        const char* reason;
    };
    // Each case fails for one reason of its own. In the last, 5 + 5 = 10 exceeds the 8 pixels of
    // the image, while 1 + 1 fits.
    const Case cases[] = {
        {"missing.svg", nullptr, "no such file"},
        {"broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect</svg>)", "not a readable SVG"},
        {"text.svg", "this is not xml at all", "not a readable SVG"},
        {"unsized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="2" height="2"/></svg>)",
         "needs a width and a height in pixels"},
        {"split-words.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-ninepatch="a b c d"/>)",
         "four non-negative whole numbers"},
        {"split-three.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-ninepatch="1 1 1"/>)",
         "four non-negative whole numbers"},
        {"split-wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-ninepatch="5 5 1 1"/>)",
         "wider or taller than the image"},
    };
    for (const Case& c : cases) {
        // The missing file is only named, not written; SetUp has emptied the folder, so it cannot
        // be there.
        const std::filesystem::path file = c.text != nullptr ? write(c.name, c.text) : folder_ / c.name;
        try {
            tools::art::renderSvg(file, 1.0);
            // Reached only if nothing was thrown. It does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "rendered " << c.name;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_THAT(e.cause(), ::testing::HasSubstr(c.reason)) << e.what();
        }
    }
}

TEST_F(ArtBakerTest, EveryScaleGemDiffersFromEveryOtherInShapeAndColour) {
    // The hues of the scale colours; the wildcard is grey.
    struct Gem {
        const char* kind;
        double hue;
    };
    const Gem gems[] = {{"blue", 203}, {"red", 357}, {"green", 94}, {"pink", 330},
                        {"orange", 32}, {"magenta", 279}, {"any", -1}};
    // Kept in the order of gems, so one index serves both.
    std::vector<RenderedImage> images;
    for (const Gem& gem : gems) {
        images.push_back(tools::art::renderSvg(ART / "board" / ("gem-" + std::string(gem.kind) + ".svg"), 1.0));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Hue hue = dominantHue(images[i]);
        if (gems[i].hue < 0) {
            EXPECT_LT(hue.vividShare, 0.05) << "the wildcard gem is grey";
        } else {
            // It reads as its own kind's colour, nearer to it than to any other kind's.
            EXPECT_GT(hue.vividShare, 0.5) << gems[i].kind;
            const Gem* nearest = &gems[0];
            for (const Gem& other : gems) {
                // The wildcard's -1 must be left out: hueDistance would treat it as 359 degrees,
                // only 2 away from red's 357.
                if (other.hue >= 0 && hueDistance(hue.degrees, other.hue) < hueDistance(hue.degrees, nearest->hue)) {
                    nearest = &other;
                }
            }
            EXPECT_EQ(nearest->kind, std::string(gems[i].kind)) << "the hue of the " << gems[i].kind << " gem is " << hue.degrees;
        }
        // Its silhouette alone tells it apart from every other gem.
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            // overlap relies on equal sizes, so a mismatch has to stop the test here.
            ASSERT_EQ(images[i].width, images[j].width);
            ASSERT_EQ(images[i].height, images[j].height);
            EXPECT_LT(overlap(silhouette(images[i]), silhouette(images[j])), 0.85)
                << gems[i].kind << " and " << gems[j].kind << " have nearly the same shape";
        }
    }
}

TEST_F(ArtBakerTest, RegionNamesComeFromLowerCaseFileNames) {
    EXPECT_EQ(tools::art::regionNameOf("gem-blue", "gem-blue.svg").region, "gem-blue");
    EXPECT_EQ(tools::art::regionNameOf("gem-blue", "gem-blue.svg").index, -1);
    // A number after the last underscore becomes the index and leaves the region name. Without one
    // the index is -1, and underscores between words stay, as in snake_case_name.
    EXPECT_EQ(tools::art::regionNameOf("sparkle_12", "x").region, "sparkle");
    EXPECT_EQ(tools::art::regionNameOf("sparkle_12", "x").index, 12);
    EXPECT_EQ(tools::art::regionNameOf("snake_case_name", "x").region, "snake_case_name");
    for (const char* bad : {"Gem", "gem blue", "gem.blue", ""}) {
        try {
            tools::art::regionNameOf(bad, "bad.svg");
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const platform::Error& e) {
            // The second argument serves as the file named in the error.
            EXPECT_EQ(e.file(), "bad.svg");
        }
    }
}

TEST_F(ArtBakerTest, TheManifestReadsBackWhatWasWritten) {
    // The three entries cover a nine-patch, a plain image and an indexed one, so each optional
    // part is read back both set and unset.
    const std::vector<tools::art::ManifestEntry> entries{
        {"button-up", "button-up.png", 96, 72, -1, NinePatch{26, 26, 24, 26}},
        {"gem-blue", "gem-blue.png", 96, 96, -1, std::nullopt},
        {"sparkle", "sparkle_3.png", 32, 32, 3, std::nullopt},
    };
    const std::string text = tools::art::formatManifest(entries);
    EXPECT_EQ(text.substr(0, text.find('\n')), tools::art::MANIFEST_HEADER);
    EXPECT_EQ(tools::art::parseManifest(text, "ui.manifest"), entries);
    try {
        tools::art::parseManifest(std::string(tools::art::MANIFEST_HEADER) + "\nimage a a.png 4 4 glow 3\n", "ui.manifest");
        ADD_FAILURE() << "accepted an unknown field";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "ui.manifest:2");
    }
}

} // namespace
