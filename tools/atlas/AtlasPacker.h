#pragma once
// The atlas packer: images into pages (up to a maximum side) with stb_rect_pack, a gap of
// `padding` pixels around every region, and the region's edge pixels bled into that gap so that
// linear filtering never samples a neighbour. A page is cut to what it holds, its sides any size:
// with a software renderer every texel of a page sits in memory whether a region covers it or not. Writes the page PNGs and the atlas
// file (format: platform/gfx/TextureAtlas.h). The same images and options give the same bytes.

#include "platform/core/Files.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/Texture.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tools::atlas {

struct PackImage {
    std::string name;
    int index = -1;
    platform::gfx::Pixmap pixels;
    // Nine-patch borders {left, right, top, bottom}.
    std::optional<std::array<int, 4>> split;
    // Where it came from, for error messages.
    std::string source;
};

struct PackOptions {
    int padding = 2;
    int maxPageSize = 2048;
    // Extrude the edge pixels into the padding.
    bool bleed = true;
    // Cut fully transparent borders (recorded as trim offsets).
    bool strip = false;
    platform::gfx::TextureFilter minFilter = platform::gfx::TextureFilter::Linear;
    platform::gfx::TextureFilter magFilter = platform::gfx::TextureFilter::Linear;
    // Groups of images that share pages only with each other, in the order their pages come, each
    // one name prefix or several joined by '+' ("menu+menu-panel-menu"): an image belongs to the
    // group of the longest prefix that is its name or starts it followed by '-' ("menu" takes
    // "menu-cloud", "menu-panel" takes "menu-panel-options" from it). Images of no listed prefix
    // fill the last pages. A screen whose art has its own group then draws from its own pages
    // alone, and only those are uploaded while it is shown.
    std::vector<std::string> pageGroups;
};

// One packed page: its image and, for each region on it, where it went.
struct PackedRegion {
    std::string name;
    int index = -1;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    std::optional<std::array<int, 4>> split;
};

struct PackResult {
    std::vector<platform::gfx::Pixmap> pages;
    std::vector<PackedRegion> regions;
    // The atlas file text, naming page i "<atlasName>-<i+1>.png".
    std::string atlasText;
    std::vector<std::string> pageFileNames;
};

// Throws platform::Error for an image larger than a page, duplicate region names, bad splits or
// a page-group prefix that is empty, has blanks or is listed twice.
PackResult pack(std::vector<PackImage> images, const std::string& atlasName, const PackOptions& options);

// Packs and writes "<folder>/<atlasName>.atlas" and its pages.
void writeAtlas(const PackResult& result, const platform::FileHandle& folder, const std::string& atlasName);

// Images from PNG files: region name = file name without ".png", a "_<digits>" suffix being the
// frame index ("walk_3.png" -> "walk", 3).
std::vector<PackImage> imagesFromFiles(const std::vector<platform::FileHandle>& pngs);
// Images listed by an art manifest ("tessaria-art-manifest 1").
std::vector<PackImage> imagesFromManifest(const platform::FileHandle& manifest);

} // namespace tools::atlas
