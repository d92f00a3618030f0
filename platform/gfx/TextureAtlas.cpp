/*
 * Turns a line-based text description into textures and named regions cut from them, and writes
 * such a description back. Parsing is one forward pass in which position carries meaning: a region
 * belongs to the page record read last, a split or pad to the region read last. Both loaders parse
 * first, make one texture per page in the same order and hand both to the constructor, which joins
 * them by page index. Lookups then scan the region list and return pointers into it.
 */
#include "platform/gfx/TextureAtlas.h"

#include "platform/core/Error.h"
#include "platform/gfx/DataFileLines.h"
#include "platform/gfx/NinePatch.h"

#include <algorithm>

namespace platform::gfx {

namespace {

// Splits at runs of spaces and tabs, so no field is ever empty and a blank line gives an empty
// vector. The views point into `line` and are good only while its text lives.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // After trailing blanks both indices stand at the end of the line, and nothing is added.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The record's field count, or a refusal saying how many values it needs.
void expectFields(const DataFileLines& r, const std::vector<std::string_view>& f, std::size_t count) {
    // `count` includes the record's own name, which the message leaves out: a page record passes 6
    // and is told it needs 5 values. `f` must not be empty, since its first field is quoted.
    if (f.size() != count)
        r.fail("'" + std::string(f[0]) + "' needs " + std::to_string(count - 1) + " values, found " +
               std::to_string(f.size() - 1));
}

// No return follows the last call, so `fail` must not come back from an unknown name.
TextureFilter filterByName(const DataFileLines& r, std::string_view name) {
    if (name == "nearest") return TextureFilter::Nearest;
    if (name == "linear") return TextureFilter::Linear;
    if (name == "mipmap") return TextureFilter::MipMapLinearLinear;
    if (name == "mipmap-nearest") return TextureFilter::MipMapNearestNearest;
    r.fail("unknown filter '" + std::string(name) + "'");
}

// Reverses filterByName for the four filters that have a name there. The two other mipmap filters
// are written as "mipmap" too, so they read back as MipMapLinearLinear.
const char* filterName(TextureFilter f) {
    switch (f) {
    case TextureFilter::Nearest: return "nearest";
    case TextureFilter::Linear: return "linear";
    case TextureFilter::MipMapNearestNearest: return "mipmap-nearest";
    default: return "mipmap";
    }
}

std::string joinInts(const std::array<int, 4>& v) {
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " + std::to_string(v[3]);
}

} // namespace

TextureAtlasData TextureAtlasData::parse(const FileHandle& atlasFile) {
    if (!atlasFile.exists()) throw Error(atlasFile.pathString(), "atlas file not found");
    return parse(atlasFile.readText(), atlasFile);
}

// `atlasFile` is not read here: it gives the path for error messages and the place where page
// images are looked up.
TextureAtlasData TextureAtlasData::parse(const std::string& text, const FileHandle& atlasFile) {
    TextureAtlasData data;
    DataFileLines r(atlasFile.pathString(), text);
    bool sawHeader = false;
    while (r.next()) {
        const auto f = fields(r.line());
        // Skipped before the header check, so comments and blank lines may stand above the 'atlas
        // 1' record.
        if (f.empty() || f[0].front() == '#') continue;
        const std::string_view kind = f[0];
        if (!sawHeader) {
            if (kind != "atlas" || f.size() != 2) r.fail("not an atlas file (first record must be 'atlas 1')");
            if (f[1] != "1") r.fail("unsupported atlas version " + std::string(f[1]));
            sawHeader = true;
        } else if (kind == "page") {
            expectFields(r, f, 6);
            Page page;
            const std::string image(f[1]);
            // A folder part would be lost on writing, and the page is looked for beside the atlas.
            if (image.find("..") != std::string::npos || image.find('/') != std::string::npos)
                r.fail("page image '" + image + "' must lie beside the atlas file");
            page.imageFile = atlasFile.sibling(image);
            page.width = r.number(f[2]);
            page.height = r.number(f[3]);
            if (page.width <= 0 || page.height <= 0) r.fail("page size must be positive");
            page.params.minFilter = filterByName(r, f[4]);
            page.params.magFilter = filterByName(r, f[5]);
            data.pages.push_back(std::move(page));
        } else if (kind == "region") {
            expectFields(r, f, 11);
            if (data.pages.empty()) r.fail("region before any page");
            Region reg;
            // Index of the page read last; with two pages read so far, the region gets page 1.
            reg.page = static_cast<int>(data.pages.size()) - 1;
            reg.name = std::string(f[1]);
            reg.index = r.number(f[2]);
            reg.x = r.number(f[3]);
            reg.y = r.number(f[4]);
            reg.width = r.number(f[5]);
            reg.height = r.number(f[6]);
            reg.offsetX = r.number(f[7]);
            reg.offsetY = r.number(f[8]);
            reg.originalWidth = r.number(f[9]);
            reg.originalHeight = r.number(f[10]);
            const Page& page = data.pages.back();
            // Touching the edge is allowed: on a page 64 wide, a region at x 60 may be 4 wide but
            // not 5. An empty region passes as well.
            if (reg.width < 0 || reg.height < 0 || reg.x < 0 || reg.y < 0 || reg.x + reg.width > page.width ||
                reg.y + reg.height > page.height)
                r.fail("region '" + reg.name + "' lies outside its page");
            // -1 is the one negative index accepted.
            if (reg.index < -1) r.fail("region '" + reg.name + "' has a negative index");
            // The packed part must fit inside the original image at its offset: 20 packed pixels
            // of an original 32 allow an offset of 0 to 12.
            if (reg.offsetX < 0 || reg.offsetY < 0 || reg.offsetX + reg.width > reg.originalWidth ||
                reg.offsetY + reg.height > reg.originalHeight)
                r.fail("region '" + reg.name + "' has trim offsets outside its original size");
            data.regions.push_back(std::move(reg));
        } else if (kind == "split" || kind == "pad") {
            expectFields(r, f, 5);
            if (data.regions.empty()) r.fail("'" + std::string(kind) + "' before any region");
            Region& reg = data.regions.back();
            // A braced list is evaluated left to right, so of several bad numbers the first is the
            // one reported.
            const std::array<int, 4> v{r.number(f[1]), r.number(f[2]), r.number(f[3]), r.number(f[4])};
            if (std::any_of(v.begin(), v.end(), [](int x) { return x < 0; })) r.fail("negative nine-patch size");
            if (kind == "split") {
                // The first two sizes are measured across the width, the last two across the
                // height. They may use it up entirely: 4 and 6 fit a region 10 wide, leaving no
                // middle.
                if (v[0] + v[1] > reg.width || v[2] + v[3] > reg.height)
                    r.fail("nine-patch splits of '" + reg.name + "' are larger than the region");
                reg.splits = v;
            } else {
                if (!reg.splits) r.fail("'pad' of '" + reg.name + "' without 'split'");
                reg.pads = v;
            }
        } else {
            r.fail("unknown record '" + std::string(kind) + "'");
        }
    }
    // Reached with no header when the text holds nothing but blank lines and comments.
    if (!sawHeader) throw Error(atlasFile.pathString(), "empty atlas file");
    return data;
}

// Regions are grouped under their page because parse assigns them by position. If the data mixes
// regions of several pages, their order changes on a round trip, but within a page it is kept.
std::string TextureAtlasData::write() const {
    std::string out = "atlas 1\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        out += "page " + page.imageFile.name() + " " + std::to_string(page.width) + " " + std::to_string(page.height) +
               " " + filterName(page.params.minFilter) + " " + filterName(page.params.magFilter) + "\n";
        for (const Region& r : regions) {
            if (r.page != static_cast<int>(p)) continue;
            out += "region " + r.name + " " + std::to_string(r.index) + " " + std::to_string(r.x) + " " +
                   std::to_string(r.y) + " " + std::to_string(r.width) + " " + std::to_string(r.height) + " " +
                   std::to_string(r.offsetX) + " " + std::to_string(r.offsetY) + " " +
                   std::to_string(r.originalWidth) + " " + std::to_string(r.originalHeight) + "\n";
            // The split has to come before the pad, since parse refuses a pad whose region has no
            // split yet.
            if (r.splits) out += "split " + joinInts(*r.splits) + "\n";
            if (r.pads) out += "pad " + joinInts(*r.pads) + "\n";
        }
    }
    return out;
}

// Page images are not decoded here, but a missing image or one whose size differs from its page
// record already fails in this call.
std::unique_ptr<TextureAtlas> TextureAtlas::load(const FileHandle& atlasFile) {
    const TextureAtlasData data = TextureAtlasData::parse(atlasFile);
    std::vector<Texture> pages;
    pages.reserve(data.pages.size());
    for (const auto& page : data.pages)
        pages.push_back(Texture::onFirstUse(page.imageFile, page.width, page.height, page.params));
    return std::make_unique<TextureAtlas>(data, std::move(pages));
}

// Takes sizes from the atlas file alone, so the page images need not exist.
std::unique_ptr<TextureAtlas> TextureAtlas::loadDetached(const FileHandle& atlasFile) {
    const TextureAtlasData data = TextureAtlasData::parse(atlasFile);
    std::vector<Texture> pages;
    pages.reserve(data.pages.size());
    for (const auto& page : data.pages) pages.push_back(Texture::detached(page.width, page.height, page.imageFile.pathString()));
    return std::make_unique<TextureAtlas>(data, std::move(pages));
}

TextureAtlas::TextureAtlas(const TextureAtlasData& data, std::vector<Texture> pages) : pages_(std::move(pages)) {
    // Checked before the loop below, which uses each region's page number as an index into
    // `pages_`.
    if (pages_.size() != data.pages.size()) throw Error("", "atlas needs one texture per page");
    regions_.reserve(data.regions.size());
    for (const auto& r : data.regions) {
        AtlasRegion region;
        // Assigns only the TextureRegion part of the new region; the atlas fields are filled in
        // after it. The texture is taken from `pages_`, as the `pages` parameter has already been
        // moved from.
        static_cast<TextureRegion&>(region) = TextureRegion(pages_[static_cast<std::size_t>(r.page)], r.x, r.y, r.width, r.height);
        region.name = r.name;
        region.index = r.index;
        region.offsetX = static_cast<float>(r.offsetX);
        region.offsetY = static_cast<float>(r.offsetY);
        region.packedWidth = r.width;
        region.packedHeight = r.height;
        region.originalWidth = r.originalWidth;
        region.originalHeight = r.originalHeight;
        region.splits = r.splits;
        region.pads = r.pads;
        regions_.push_back(std::move(region));
    }
}

// Ignores the index: if regions of one name stand in the order 2, 0, 1, this returns the one with
// index 2.
AtlasRegion* TextureAtlas::findRegion(std::string_view name) {
    for (auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

const AtlasRegion* TextureAtlas::findRegion(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

AtlasRegion* TextureAtlas::findRegion(std::string_view name, int index) {
    for (auto& r : regions_)
        if (r.name == name && r.index == index) return &r;
    return nullptr;
}

// Gives the regions in index order, whatever their order in the atlas: 2, 0, 1 comes back as 0, 1,
// 2. The result is empty if the name is unknown.
std::vector<AtlasRegion*> TextureAtlas::findRegions(std::string_view name) {
    std::vector<AtlasRegion*> found;
    found.reserve(static_cast<std::size_t>(
        std::count_if(regions_.begin(), regions_.end(), [&](const AtlasRegion& r) { return r.name == name; })));
    for (auto& r : regions_)
        if (r.name == name) found.push_back(&r);
    // Stable, so regions sharing an index keep their atlas order.
    std::stable_sort(found.begin(), found.end(), [](const AtlasRegion* a, const AtlasRegion* b) { return a->index < b->index; });
    return found;
}

// Gives nothing both for an unknown name and for a region without splits. Only the first region of
// that name is looked at.
std::optional<NinePatch> TextureAtlas::createPatch(std::string_view name) const {
    const AtlasRegion* region = findRegion(name);
    if (!region || !region->splits) return std::nullopt;
    const auto& s = *region->splits;
    NinePatch patch(*region, s[0], s[1], s[2], s[3]);
    // Without pads the patch keeps the padding it was constructed with.
    if (region->pads) {
        const auto& p = *region->pads;
        patch.setPadding(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                         static_cast<float>(p[3]));
    }
    return patch;
}

} // namespace platform::gfx
