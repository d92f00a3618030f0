/*
 * Turns a list of images into atlas pages, a table of regions and the atlas text describing both.
 * The two loaders at the end build the list, from PNG names or from an art manifest; pack sorts
 * and checks it, wraps each image in an Item with its crop rectangle and deals the items out to
 * page groups. For each group packPages asks tryPack for positions, growing the page until
 * everything fits or the limit is reached, and blit copies the pixels. The text is written last,
 * once page sizes and region order are settled, and writeAtlas saves what pack returned.
 */
#include "tools/atlas/AtlasPacker.h"

#include "platform/core/Error.h"
#include "platform/gfx/TextureAtlas.h"
#include "tools/art/ArtManifest.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <map>

namespace tools::atlas {

using platform::Error;
using platform::FileHandle;
using platform::gfx::Pixmap;

namespace {

// An image on its way to a page. The pixels stay whole and only the crop rectangle shrinks, so
// packPages can still derive the original size and the trim offsets. The packing code holds plain
// pointers to items, which live in a vector inside pack.
struct Item {
    PackImage image;
    // After stripping: the part of the image that goes on the page.
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
};

// Shrinks the crop to the bounding box of all pixels whose alpha, the low byte of a pixel, is not
// zero. An image with visible pixels in columns 2 to 5 and rows 1 to 6 gets the crop 2, 1 with
// size 4 x 6.
void strip(Item& item) {
    const Pixmap& p = item.image.pixels;
    // The box starts inside out, so the first visible pixel sets all four sides; x1 still being -1
    // afterwards means there was none.
    int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if ((p.getPixel(x, y) & 0xff) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) { // all transparent: keep one pixel
        item.cropX = item.cropY = 0;
        item.cropW = item.cropH = 1;
        return;
    }
    item.cropX = x0;
    item.cropY = y0;
    // Both ends are inclusive, hence the + 1.
    item.cropW = x1 - x0 + 1;
    item.cropH = y1 - y0 + 1;
}

// Copies the cropped image to (x, y) and repeats its outermost pixels `bleed` pixels outwards.
void blit(Pixmap& page, const Item& item, int x, int y, int bleed) {
    const Pixmap& src = item.image.pixels;
    page.drawPixmap(src, item.cropX, item.cropY, item.cropW, item.cropH, x, y);
    // Left and right columns first, only as high as the crop. The caller must leave at least
    // `bleed` free pixels on each side of the region; pack ensures this by bleeding no more than
    // half the padding.
    for (int k = 1; k <= bleed; ++k) {
        for (int row = 0; row < item.cropH; ++row) {
            page.setPixel(x - k, y + row, src.getPixel(item.cropX, item.cropY + row));
            page.setPixel(x + item.cropW - 1 + k, y + row, src.getPixel(item.cropX + item.cropW - 1, item.cropY + row));
        }
    }
    for (int k = 1; k <= bleed; ++k) {
        // The rows above and below run `bleed` pixels past both ends, which fills the corners too:
        // clamping the column makes each corner repeat the crop's own corner pixel.
        for (int col = -bleed; col < item.cropW + bleed; ++col) {
            const int sx = item.cropX + std::clamp(col, 0, item.cropW - 1);
            page.setPixel(x + col, y - k, src.getPixel(sx, item.cropY));
            page.setPixel(x + col, y + item.cropH - 1 + k, src.getPixel(sx, item.cropY + item.cropH - 1));
        }
    }
}

// Packs as many of `pending` as fit in a page of w x h; returns their positions (-1 = not packed).
std::vector<std::pair<int, int>> tryPack(const std::vector<const Item*>& pending, int w, int h, int padding) {
    // One node per pixel of page width: with fewer nodes than the target's width stb_rect_pack may
    // round widths up and pack less tightly.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context context;
    // The usable area leaves `padding` at the left and top; every rect carries its own
    // `padding` on the right and bottom, so regions keep that gap from each other and the edges.
    stbrp_init_target(&context, w - padding, h - padding, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // With a padding of 2, a region 10 wide becomes a rect 12 wide. Placed at 0 it is drawn at
        // x = 2 to 11, and a neighbour's rect at 12 is drawn from x = 14, leaving columns 12 and
        // 13 as the gap.
        rects[i].w = pending[i]->cropW + padding;
        rects[i].h = pending[i]->cropH + padding;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    std::vector<std::pair<int, int>> out(pending.size(), {-1, -1});
    // The id leads back to the index in `pending`, so the result lines up with the input. Packed
    // positions are never negative, which keeps -1 free to mean "not packed".
    for (const stbrp_rect& r : rects)
        if (r.was_packed) out[static_cast<std::size_t>(r.id)] = {r.x + padding, r.y + padding};
    return out;
}

// The word for a filter in the atlas text. The default case also covers MipMapLinearLinear, the
// value the command line sets for "mipmap".
const char* filterName(platform::gfx::TextureFilter f) {
    using platform::gfx::TextureFilter;
    switch (f) {
    case TextureFilter::Nearest: return "nearest";
    case TextureFilter::Linear: return "linear";
    case TextureFilter::MipMapNearestNearest: return "mipmap-nearest";
    default: return "mipmap";
    }
}

// The prefixes of a page group: "menu+menu-panel-menu" names two.
std::vector<std::string> groupPrefixes(const std::string& group) {
    std::vector<std::string> prefixes;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = group.find('+', start);
        // Empty pieces are kept: "menu+" gives "menu" and "", and an empty group gives one empty
        // prefix. pack then rejects them through validName instead of ignoring a typing slip.
        prefixes.push_back(group.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) return prefixes;
        start = plus + 1;
    }
}

// The index in `groups` of the group holding the longest prefix the name belongs to;
// groups.size() for none.
std::size_t pageGroupOf(const std::string& name, const std::vector<std::vector<std::string>>& groups) {
    std::size_t best = groups.size();
    std::size_t bestLength = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const std::string& prefix : groups[g]) {
            // The '-' after the prefix is required, so "menu" takes "menu-cloud" but not
            // "menubar".
            const bool member = name == prefix || (name.size() > prefix.size() &&
                                                   name.compare(0, prefix.size(), prefix) == 0 && name[prefix.size()] == '-');
            // The first match is taken whatever its length, later ones only if longer. For
            // "menu-panel-options" the prefix "menu" (4) gives way to "menu-panel" (10), whichever
            // group comes first.
            if (member && (best == groups.size() || prefix.size() > bestLength)) {
                best = g;
                bestLength = prefix.size();
            }
        }
    return best;
}

// Names go into the atlas text unquoted, with fields split by spaces and records by line ends, so
// a blank inside a name would shift the fields after it.
bool validName(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#';
    });
}

// Packs `pending` onto new pages of `result`: each the smallest power-of-two page that takes
// everything left, growing alternately in width and height, then cut down to what it holds (the
// regions and their padding), since a page is as costly as its size whatever it shows; at the
// limit, a full page takes what fits and the rest moves on.
void packPages(PackResult& result, std::vector<const Item*> pending, const std::string& atlasName,
               const PackOptions& options, int bleed) {
    while (!pending.empty()) {
        int w = 16, h = 16;
        std::vector<std::pair<int, int>> placed;
        while (true) {
            placed = tryPack(pending, w, h, options.padding);
            const bool all = std::all_of(placed.begin(), placed.end(), [](auto p) { return p.first >= 0; });
            if (all || (w == options.maxPageSize && h == options.maxPageSize)) break;
            // The sizes tried are 16x16, 32x16, 32x32, 64x32 and so on. Each try packs everything
            // afresh, as positions from a smaller page do not carry over.
            if (w <= h && w < options.maxPageSize) w *= 2;
            else h *= 2;
        }
        // Cutting takes away only the right and bottom, so the positions stay valid. One 20x10
        // region with padding 2 needs a 32x16 page, is placed at 2, 2 and leaves a page of 2 + 20
        // + 2 = 24 by 2 + 10 + 2 = 14.
        int usedWidth = 1, usedHeight = 1;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (placed[i].first < 0) continue;
            usedWidth = std::max(usedWidth, placed[i].first + pending[i]->cropW + options.padding);
            usedHeight = std::max(usedHeight, placed[i].second + pending[i]->cropH + options.padding);
        }
        // The index this page will have once it is pushed after the loop; the regions below record
        // it in advance.
        const int pageIndex = static_cast<int>(result.pages.size());
        Pixmap page(usedWidth, usedHeight);
        std::vector<const Item*> rest;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const Item& it = *pending[i];
            if (placed[i].first < 0) {
                rest.push_back(&it);
                continue;
            }
            const auto [x, y] = placed[i];
            blit(page, it, x, y, bleed);
            PackedRegion r;
            r.name = it.image.name;
            r.index = it.image.index;
            r.page = pageIndex;
            r.x = x;
            r.y = y;
            r.width = it.cropW;
            r.height = it.cropH;
            r.originalWidth = it.image.pixels.width();
            r.originalHeight = it.image.pixels.height();
            // The left offset is the crop's own. The bottom one is what remains under the crop: 8
            // rows cropped to rows 1 to 6 give 8 - (1 + 6) = 1.
            r.offsetX = it.cropX;
            // Trim offsets count from the bottom edge (y up when drawn).
            r.offsetY = r.originalHeight - (it.cropY + it.cropH);
            r.split = it.image.split;
            result.regions.push_back(std::move(r));
        }
        // Without this a page that took nothing would repeat forever. pack has already refused
        // images too large for the biggest page, so each round should place at least one.
        if (rest.size() == pending.size()) throw Error(atlasName, "packing made no progress");
        result.pages.push_back(std::move(page));
        pending = std::move(rest);
    }
}

} // namespace

// Takes the images by value because it reorders them and moves their pixels into the items. All
// checks on options, images and page groups come before the first page is made.
PackResult pack(std::vector<PackImage> images, const std::string& atlasName, const PackOptions& options) {
    if (options.padding < 0) throw Error(atlasName, "padding must not be negative");
    // Pages start at 16 and double until a side equals the limit. A limit of 1000 would be stepped
    // over, from 512 to 1024, and the growth loop would miss its stop.
    if (options.maxPageSize < 16 || (options.maxPageSize & (options.maxPageSize - 1)) != 0)
        throw Error(atlasName, "the page size limit must be a power of two of at least 16");
    if (images.empty()) throw Error(atlasName, "no images to pack");

    // Deterministic order whatever order the inputs came in.
    std::sort(images.begin(), images.end(), [](const PackImage& a, const PackImage& b) {
        return a.name != b.name ? a.name < b.name : a.index < b.index;
    });
    for (std::size_t i = 0; i < images.size(); ++i) {
        const PackImage& img = images[i];
        if (!validName(img.name)) throw Error(img.source, "region name '" + img.name + "' is empty or has blanks");
        // After the sort equal names with equal indexes are neighbours, so comparing with the
        // previous image finds each duplicate.
        if (i > 0 && images[i - 1].name == img.name && images[i - 1].index == img.index)
            throw Error(img.source, "region '" + img.name + "' (index " + std::to_string(img.index) + ") appears twice");
    }
    std::vector<Item> items;
    items.reserve(images.size());
    for (PackImage& img : images) {
        if (img.pixels.empty()) throw Error(img.source, "empty image");
        if (img.split) {
            const auto& s = *img.split;
            // Borders may meet exactly, as 28 + 28 in an image 56 wide, which leaves no stretching
            // middle; only more than the image's size is refused.
            if (s[0] < 0 || s[1] < 0 || s[2] < 0 || s[3] < 0 || s[0] + s[1] > img.pixels.width() ||
                s[2] + s[3] > img.pixels.height())
                throw Error(img.source, "nine-patch borders do not fit the image");
        }
        Item item{std::move(img)};
        item.cropW = item.image.pixels.width();
        item.cropH = item.image.pixels.height();
        // A nine-patch keeps its full size: its borders are measured on the whole image.
        if (options.strip && !item.image.split) strip(item);
        // Tested after stripping, so a large image with wide transparent borders can still pass.
        // With padding 2 and a limit of 2048 a crop may measure up to 2044 a side.
        if (item.cropW + 2 * options.padding > options.maxPageSize || item.cropH + 2 * options.padding > options.maxPageSize)
            throw Error(item.image.source, "image " + std::to_string(item.cropW) + "x" + std::to_string(item.cropH) +
                                               " does not fit a page of " + std::to_string(options.maxPageSize));
        items.push_back(std::move(item));
    }

    std::vector<std::vector<std::string>> groupsByPrefix;
    // Shared by all groups: a prefix listed in two of them would leave it unclear which one owns
    // the images.
    std::vector<std::string> seen;
    for (const std::string& group : options.pageGroups) {
        groupsByPrefix.push_back(groupPrefixes(group));
        for (const std::string& prefix : groupsByPrefix.back()) {
            if (!validName(prefix) || std::find(seen.begin(), seen.end(), prefix) != seen.end())
                throw Error(atlasName, "page group '" + group + "' has an empty prefix, one with blanks or one listed before");
            seen.push_back(prefix);
        }
    }

    PackResult result;
    // Neighbours share one gap, so each may fill half of it without overwriting the other: padding
    // 2 gives 1 pixel, and so does 3, rounded down.
    const int bleed = options.bleed ? options.padding / 2 : 0;
    // Group by group, each starting on a page of its own; the items keep their name order.
    std::vector<std::vector<const Item*>> groups(groupsByPrefix.size() + 1);
    // pageGroupOf returns the number of groups for a name without one, which is the extra last
    // slot. `items` must not grow from here on, since the pointers would dangle.
    for (const Item& it : items) groups[pageGroupOf(it.image.name, groupsByPrefix)].push_back(&it);
    // A group that no image belongs to is an empty list and makes no page.
    for (std::vector<const Item*>& pending : groups) packPages(result, pending, atlasName, options, bleed);
    // Regions in name order within each page, as the loaders expect nothing else.
    std::stable_sort(result.regions.begin(), result.regions.end(), [](const PackedRegion& a, const PackedRegion& b) {
        if (a.page != b.page) return a.page < b.page;
        return a.name != b.name ? a.name < b.name : a.index < b.index;
    });

    std::string text = "atlas 1\n";
    for (std::size_t p = 0; p < result.pages.size(); ++p) {
        const std::string file = atlasName + "-" + std::to_string(p + 1) + ".png";
        result.pageFileNames.push_back(file);
        text += "page " + file + " " + std::to_string(result.pages[p].width()) + " " +
                std::to_string(result.pages[p].height()) + " " + filterName(options.minFilter) + " " +
                filterName(options.magFilter) + "\n";
        for (const PackedRegion& r : result.regions) {
            if (r.page != static_cast<int>(p)) continue;
            text += "region " + r.name + " " + std::to_string(r.index) + " " + std::to_string(r.x) + " " +
                    std::to_string(r.y) + " " + std::to_string(r.width) + " " + std::to_string(r.height) + " " +
                    std::to_string(r.offsetX) + " " + std::to_string(r.offsetY) + " " + std::to_string(r.originalWidth) +
                    " " + std::to_string(r.originalHeight) + "\n";
            // A split line carries no name. It belongs to the region line just before it, so the
            // two must stay together.
            if (r.split) {
                const auto& s = *r.split;
                text += "split " + std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + std::to_string(s[2]) + " " +
                        std::to_string(s[3]) + "\n";
            }
        }
    }
    result.atlasText = std::move(text);
    return result;
}

// The pages are saved under the names stored by pack, the same ones the atlas text refers to;
// `atlasName` names only the .atlas file here.
void writeAtlas(const PackResult& result, const FileHandle& folder, const std::string& atlasName) {
    folder.mkdirs();
    for (std::size_t p = 0; p < result.pages.size(); ++p) result.pages[p].writePng(folder.child(result.pageFileNames[p]));
    folder.child(atlasName + ".atlas").writeText(result.atlasText);
}

std::vector<PackImage> imagesFromFiles(const std::vector<FileHandle>& pngs) {
    std::vector<PackImage> out;
    for (const FileHandle& f : pngs) {
        PackImage img;
        std::string stem = f.nameWithoutExtension();
        const auto underscore = stem.rfind('_');
        // Only the part after the last underscore counts: "walk_left_3" is frame 3 of "walk_left".
        // The size test keeps "walk_" whole, because all_of is true for an empty range.
        if (underscore != std::string::npos && underscore + 1 < stem.size() &&
            std::all_of(stem.begin() + static_cast<long>(underscore) + 1, stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // Leading zeros vanish, so "walk_03.png" and "walk_3.png" both become frame 3 and pack
            // reports the second as a duplicate.
            img.index = std::stoi(stem.substr(underscore + 1));
            stem.resize(underscore);
        }
        img.name = stem;
        img.pixels = Pixmap::load(f);
        img.source = f.pathString();
        out.push_back(std::move(img));
    }
    return out;
}

// Unlike loading by file name, this also brings in nine-patch borders, and it takes name and index
// from the manifest as they are.
std::vector<PackImage> imagesFromManifest(const FileHandle& manifest) {
    if (!manifest.exists()) throw Error(manifest.pathString(), "manifest not found");
    std::vector<PackImage> out;
    for (const tools::art::ManifestEntry& entry : tools::art::readManifest(manifest.path())) {
        PackImage img;
        img.name = entry.region;
        img.index = entry.index;
        // Entries name their files relative to the manifest, not to the working directory.
        const FileHandle file = manifest.sibling(entry.file);
        img.source = file.pathString();
        img.pixels = Pixmap::load(file);
        // A difference means the PNG and the manifest come from different runs, and the borders,
        // counted in pixels of the listed size, might no longer match the image.
        if (img.pixels.width() != entry.width || img.pixels.height() != entry.height)
            throw Error(manifest.pathString(), "image " + entry.file + " is " + std::to_string(img.pixels.width()) + "x" +
                                                   std::to_string(img.pixels.height()) + ", the manifest says " +
                                                   std::to_string(entry.width) + "x" + std::to_string(entry.height));
        // The order left, right, top, bottom matters: pack adds the first two against the width
        // and the last two against the height.
        if (entry.split) img.split = std::array<int, 4>{entry.split->left, entry.split->right, entry.split->top, entry.split->bottom};
        out.push_back(std::move(img));
    }
    return out;
}

} // namespace tools::atlas
