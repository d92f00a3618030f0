#pragma once
// Texture atlases: named regions on one or more page images, described by a small text file
// beside the pages (written by the atlas packer in tools/).
//
// The atlas file format, one record per line, fields separated by single spaces, '#' starts a
// comment line:
//
//   atlas 1
//   page <image file> <width> <height> <minFilter> <magFilter>
//   region <name> <index> <x> <y> <width> <height> <offsetX> <offsetY> <originalWidth> <originalHeight>
//   split <left> <right> <top> <bottom>
//   pad <left> <right> <top> <bottom>
//
// - `page` opens a page; its image file is relative to the atlas file. Filters are nearest,
//   linear, mipmap (trilinear) or mipmap-nearest. Every `region` belongs to the last page.
// - A region's <x> <y> is its top-left corner on the page (pixel rows from the top). <index> is
//   -1 for a single image and the frame number for numbered frames ("walk_3.png" -> "walk", 3).
// - Trimming: <width> x <height> is what is on the page; the source image was <originalWidth> x
//   <originalHeight>, and <offsetX> <offsetY> are the transparent pixels cut from its left and
//   bottom edges.
// - `split` (optional, right after its region) marks a nine-patch: the widths of the fixed left
//   and right columns and the heights of the fixed top and bottom rows. `pad` (optional, after
//   `split`) is the content padding of the nine-patch.
// Names contain no white space. Unknown records, bad numbers or regions outside their page throw
// platform::Error with the file name and the line.

#include "platform/core/Files.h"
#include "platform/gfx/NinePatch.h"
#include "platform/gfx/TextureRegion.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {

// One named region of an atlas.
class AtlasRegion : public TextureRegion {
public:
    std::string name;
    int index = -1;
    // Trimming: see the file format above.
    float offsetX = 0;
    float offsetY = 0;
    int packedWidth = 0;
    int packedHeight = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    // Nine-patch fixed sizes {left, right, top, bottom}, when the region is a nine-patch.
    std::optional<std::array<int, 4>> splits;
    // Nine-patch content padding {left, right, top, bottom}.
    std::optional<std::array<int, 4>> pads;
};

// The parsed atlas file, without any image: a loader can read it on a worker thread.
struct TextureAtlasData {
    struct Page {
        FileHandle imageFile;
        int width = 0;
        int height = 0;
        TextureParams params;
    };
    struct Region {
        int page = 0;
        std::string name;
        int index = -1;
        int x = 0, y = 0, width = 0, height = 0;
        int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
        std::optional<std::array<int, 4>> splits;
        std::optional<std::array<int, 4>> pads;
    };
    std::vector<Page> pages;
    std::vector<Region> regions;

    static TextureAtlasData parse(const FileHandle& atlasFile);
    static TextureAtlasData parse(const std::string& text, const FileHandle& atlasFile);
    // The file text; parse(write()) gives the same data.
    std::string write() const;
};

class TextureAtlas {
public:
    // Reads the atlas file; each page is read and uploaded when first drawn (Texture::onFirstUse),
    // so that a screen costs only the pages it shows. Needs an OpenGL context to draw.
    static std::unique_ptr<TextureAtlas> load(const FileHandle& atlasFile);
    // The same with detached pages (sizes from the file, no images read): headless drawing.
    static std::unique_ptr<TextureAtlas> loadDetached(const FileHandle& atlasFile);
    // From parsed data and its page textures, one per data page, in order.
    TextureAtlas(const TextureAtlasData& data, std::vector<Texture> pages);

    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // The first region of that name in file order, or nullptr.
    AtlasRegion* findRegion(std::string_view name);
    const AtlasRegion* findRegion(std::string_view name) const;
    // The region of that name and index, or nullptr.
    AtlasRegion* findRegion(std::string_view name, int index);
    // Every region of that name, by rising index; empty when there is none.
    std::vector<AtlasRegion*> findRegions(std::string_view name);

    // A nine-patch of the region's splits, or nothing when the region has none (or is missing).
    std::optional<NinePatch> createPatch(std::string_view name) const;

    const std::vector<AtlasRegion>& regions() const { return regions_; }
    std::vector<AtlasRegion>& regions() { return regions_; }
    const std::vector<Texture>& textures() const { return pages_; }

private:
    std::vector<Texture> pages_;
    std::vector<AtlasRegion> regions_; // never resized after construction: regions' addresses are stable
};

} // namespace platform::gfx
