/*
 * Turns a scalable font face into page images and BMFont text. A baking run first settles the list
 * of characters, then renders them one by one into coverage boxes, packs the boxes onto pages,
 * paints them in white over the outline colour, and finally writes the metrics and kerning from
 * the same boxes and positions. The vectors of boxes, positions and page numbers share one index,
 * so a glyph keeps its index from rendering to the text. Ordinary characters come before the paged
 * ones throughout, because the paged ones take their page size from the pages the ordinary ones
 * needed. Writing to disk is a separate step that works from the finished result.
 */
#include "tools/font/FontBaker.h"

#include "platform/core/Error.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <stb_rect_pack.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace tools::font {

using platform::Error;
using platform::FileHandle;
using platform::gfx::Pixmap;

namespace {

// Ends FreeType when it goes out of scope. bake declares it ahead of the face and the stroker, so
// both are released while the library is still running. If the start fails, the constructor throws
// and the destructor does not run.
struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib)) throw Error("", "FreeType cannot start");
    }
    ~Library() { FT_Done_FreeType(lib); }
};

struct Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

struct Stroker {
    FT_Stroker stroker = nullptr;
    ~Stroker() {
        if (stroker) FT_Stroker_Done(stroker);
    }
};

// Frees whatever glyph the pointer holds at the end of the scope. FreeType's conversions swap the
// glyph behind the pointer, so they are handed the address of this field and the holder ends up
// with the new one.
struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    ~GlyphHolder() {
        if (glyph) FT_Done_Glyph(glyph);
    }
};

// A rendered glyph: coverage of the fill and of the outline ring, both in one box.
struct Raster {
    char32_t c = 0;
    int width = 0, height = 0;
    int left = 0, top = 0; // of the box, from the pen position (top: up from the baseline)
    // Whole pixels to the next pen position, without the outline; bake adds the outline's share
    // when it writes the text.
    int advance = 0;
    // Row by row from the top, one byte a pixel, width * height bytes in both, so one index serves
    // the two of them.
    std::vector<std::uint8_t> fill, ring;
};

// Renders a glyph image to a grey bitmap; returns (bitmap glyph, owning holder).
FT_BitmapGlyph render(FT_Glyph source, GlyphHolder& holder, const std::string& name) {
    holder.glyph = source;
    // The last argument lets FreeType destroy the source image once the conversion succeeds and
    // put the bitmap glyph in its place; the returned pointer is therefore valid no longer than
    // the holder.
    if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) throw Error(name, "FreeType cannot render a glyph");
    return reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
}

// Overwrites a rectangle of the box with the bitmap, its top left corner at (dx, dy). Nothing is
// clipped: the caller must pass a box that holds the whole bitmap. Source rows are stepped by
// pitch rather than width, since FreeType may pad them.
void copyCoverage(const FT_Bitmap& bitmap, int dx, int dy, int boxW, std::vector<std::uint8_t>& out) {
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col)
            out[static_cast<std::size_t>(dy + static_cast<int>(row)) * boxW + dx + static_cast<int>(col)] =
                bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + col];
}

Raster rasterize(FT_Face face, FT_Stroker stroker, char32_t c, int outline, const std::string& name) {
    Raster r;
    r.c = c;
    // Bitmaps embedded in the face are refused, because the stroker needs an outline to work on.
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP))
        throw Error(name, "FreeType cannot load the glyph of U+" + std::to_string(static_cast<unsigned>(c)));
    // FreeType counts in 64ths of a pixel here; adding 32 before the shift rounds to the nearest
    // pixel. An advance of 650 is 10.16 pixels and gives 682 >> 6 = 10.
    r.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    FT_Glyph fillGlyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &fillGlyph)) throw Error(name, "FreeType cannot copy a glyph");
    GlyphHolder fillHolder;
    FT_BitmapGlyph fill = render(fillGlyph, fillHolder, name);

    if (outline <= 0 || !stroker) {
        r.width = static_cast<int>(fill->bitmap.width);
        r.height = static_cast<int>(fill->bitmap.rows);
        r.left = fill->left;
        r.top = fill->top;
        r.fill.assign(static_cast<std::size_t>(r.width) * r.height, 0);
        // Without an outline the ring is a box of zeros, copied before the fill gets its coverage.
        r.ring = r.fill;
        copyCoverage(fill->bitmap, 0, 0, r.width, r.fill);
        return r;
    }
    FT_Glyph ringGlyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &ringGlyph)) throw Error(name, "FreeType cannot copy a glyph");
    GlyphHolder ringHolder;
    ringHolder.glyph = ringGlyph;
    // Takes the outer border, not a hollow band: rendered, it is the glyph grown by the outline
    // width, so it also lies beneath the fill. That leaves no seam where the fill's soft edge
    // meets the outline.
    if (FT_Glyph_StrokeBorder(&ringHolder.glyph, stroker, 0, 1)) throw Error(name, "FreeType cannot outline a glyph");
    GlyphHolder ringBitmapHolder;
    FT_BitmapGlyph ring = render(ringHolder.glyph, ringBitmapHolder, name);
    ringHolder.glyph = nullptr; // consumed by the conversion above

    // One box that holds both.
    const int left = std::min(fill->left, ring->left);
    // Heights count upwards from the baseline, so the box takes the larger top and the smaller
    // bottom. A fill at left 2, top 20, sized 10 x 20, and a ring at left 0, top 22, sized 14 x
    // 24, give right 14 and bottom -2, hence a box of 14 x 24.
    const int top = std::max(fill->top, ring->top);
    const int right = std::max(fill->left + static_cast<int>(fill->bitmap.width), ring->left + static_cast<int>(ring->bitmap.width));
    const int bottom = std::min(fill->top - static_cast<int>(fill->bitmap.rows), ring->top - static_cast<int>(ring->bitmap.rows));
    r.left = left;
    r.top = top;
    r.width = std::max(0, right - left);
    r.height = std::max(0, top - bottom);
    r.fill.assign(static_cast<std::size_t>(r.width) * r.height, 0);
    r.ring = r.fill;
    // Rows run downwards in the box, so the vertical offset is the box's top minus the bitmap's.
    // In the example above the fill lands at (2, 2) and the ring at (0, 0).
    copyCoverage(fill->bitmap, fill->left - left, top - fill->top, r.width, r.fill);
    copyCoverage(ring->bitmap, ring->left - left, top - ring->top, r.width, r.ring);
    return r;
}

// The smallest power of two that is not below v, and at least 16: 64 stays 64, 65 becomes 128.
int nextPowerOfTwo(int v) {
    int p = 16;
    while (p < v) p *= 2;
    return p;
}

// The face name stands between double quotes in the .fnt text, where a quote of its own would end
// the value early.
std::string escapeQuotes(std::string s) {
    std::replace(s.begin(), s.end(), '"', '\'');
    return s;
}

} // namespace

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: 0xC3
// 0xA9 gives 3 << 6 | 0x29 = 0xE9. The set drops duplicates and sorts, which makes the result
// independent of the order in the text.
std::u32string characterSet(const std::string& utf8) {
    std::set<char32_t> set;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        int extra = 0;
        if (b0 < 0x80) { c = b0; }
        else if ((b0 & 0xe0) == 0xc0) { c = b0 & 0x1f; extra = 1; }
        else if ((b0 & 0xf0) == 0xe0) { c = b0 & 0x0f; extra = 2; }
        else if ((b0 & 0xf8) == 0xf0) { c = b0 & 0x07; extra = 3; }
        else throw Error("", "character set is not UTF-8");
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            // Catches both a text that ends inside a character and a byte that does not continue
            // one.
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xc0) != 0x80)
                throw Error("", "character set is not UTF-8");
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3f);
        }
        // Line breaks and tabs are layout of the character text, not glyphs to bake, so a file may
        // spread its characters over several lines.
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        set.insert(c);
    }
    return std::u32string(set.begin(), set.end());
}

BakeResult bake(const FileHandle& ttf, const std::string& fontName, const BakeOptions& options) {
    const std::string name = ttf.pathString();
    if (!ttf.exists()) throw Error(name, "font face not found");
    if (options.size < 4 || options.size > 512) throw Error(name, "font size must lie between 4 and 512 pixels");
    if (options.outline < 0 || options.outline > 32) throw Error(name, "outline must lie between 0 and 32 pixels");

    std::u32string chars = options.characters.empty() ? std::u32string() : characterSet(options.characters);
    // Also reached when the given text held nothing but line breaks and tabs.
    if (chars.empty())
        for (char32_t c = 32; c < 127; ++c) chars.push_back(c);
    // The space is baked even if the caller did not list it.
    if (std::find(chars.begin(), chars.end(), U' ') == chars.end()) chars.insert(chars.begin(), U' ');
    // The paged characters follow, but those already baked.
    std::u32string paged;
    if (!options.pagedCharacters.empty())
        for (char32_t c : characterSet(options.pagedCharacters))
            if (std::find(chars.begin(), chars.end(), c) == chars.end()) paged.push_back(c);
    // Index in chars of the first paged character; equal to the final size when there are none.
    const std::size_t firstPaged = chars.size();
    chars += paged;

    Library library;
    Face face;
    const std::vector<unsigned char> bytes = ttf.readBytes();
    if (FT_New_Memory_Face(library.lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face.face))
        throw Error(name, "not a font face FreeType can read");
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(options.size))) throw Error(name, "cannot set the pixel size");
    Stroker stroker;
    if (options.outline > 0) {
        if (FT_Stroker_New(library.lib, &stroker.stroker)) throw Error(name, "FreeType has no stroker");
        // The radius is in 64ths of a pixel: an outline of 2 is passed as 128.
        FT_Stroker_Set(stroker.stroker, options.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }

    BakeResult result;
    std::vector<Raster> rasters;
    // The rasters from this one on are of paged characters.
    std::size_t firstPagedRaster = 0;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char32_t c = chars[k];
        // Characters the face lacks leave no raster, so the two indices drift apart: with 95
        // ordinary characters, 2 of them missing, the paged ones start at 95 in chars but at 93 in
        // rasters. The mark is set before the test for a missing glyph, as the first paged
        // character may be missing itself.
        if (k == firstPaged) firstPagedRaster = rasters.size();
        if (c != U' ' && FT_Get_Char_Index(face.face, c) == 0) {
            result.missing.push_back(c);
            continue;
        }
        rasters.push_back(rasterize(face.face, stroker.stroker, c, options.outline, name));
    }
    // The loop does not meet that index when there are no paged characters; the mark then goes to
    // the end, which tells the packing below that no second group follows.
    if (firstPaged >= chars.size()) firstPagedRaster = rasters.size();

    const int o = options.outline;
    const int ascender = static_cast<int>((face.face->size->metrics.ascender + 63) >> 6);
    const int lineHeight = static_cast<int>((face.face->size->metrics.height + 63) >> 6) + 2 * o;
    const int base = ascender + o;

    // Pages: the smallest power-of-two square (then a wider one) that takes every glyph; the
    // paged characters then fill pages of the first page's size.
    const int gap = std::max(1, options.spacing);
    std::vector<std::pair<int, int>> positions(rasters.size(), {-1, -1});
    // A page of -1 marks a glyph without pixels, such as the space. It is not packed or painted,
    // but its advance still goes into the text.
    std::vector<int> pageOf(rasters.size(), -1);
    std::vector<std::pair<int, int>> pageSizes;
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < firstPagedRaster; ++i)
        if (rasters[i].width > 0 && rasters[i].height > 0) pending.push_back(i);
    bool pagedDone = firstPagedRaster == rasters.size();
    std::pair<int, int> fixedSize{0, 0};
    // Each round fills one page, or, once the ordinary glyphs are placed, switches over to the
    // paged ones. A fixedSize of zero means the page may still grow.
    while (!pending.empty() || !pagedDone) {
        if (pending.empty()) {
            // The first pages are full: the paged characters' pages take their size.
            pagedDone = true;
            for (auto [w, h] : pageSizes) fixedSize = {std::max(fixedSize.first, w), std::max(fixedSize.second, h)};
            // The ordinary characters had no pixels at all, so there is no page to take the size
            // from.
            if (pageSizes.empty()) fixedSize = {64, 64};
            fixedSize = {nextPowerOfTwo(fixedSize.first), nextPowerOfTwo(fixedSize.second)};
            for (std::size_t i = firstPagedRaster; i < rasters.size(); ++i)
                if (rasters[i].width > 0 && rasters[i].height > 0) pending.push_back(i);
            continue;
        }
        // Packs the first `count` pending glyphs into a page of w x h; true when all of them fit.
        std::vector<stbrp_rect> rects;
        const auto pack = [&](std::size_t count, int w, int h) {
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
            stbrp_context context;
            // Each rectangle carries its gap on the right and below, and the glyph is later
            // shifted by one gap, so the target is a gap smaller than the page to keep the far
            // edges clear as well. With a gap of 2, a glyph 10 wide takes a rectangle of 12 at x
            // 0, is drawn at 2 to 11, and its neighbour starts at 14.
            stbrp_init_target(&context, w - gap, h - gap, nodes.data(), static_cast<int>(nodes.size()));
            rects.assign(count, {});
            for (std::size_t k = 0; k < count; ++k) {
                const Raster& r = rasters[pending[k]];
                if (r.width + 2 * gap > options.maxPageSize || r.height + 2 * gap > options.maxPageSize)
                    throw Error(name, "a glyph is larger than a page");
                rects[k].id = static_cast<int>(k);
                rects[k].w = r.width + gap;
                rects[k].h = r.height + gap;
            }
            return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 0;
        };
        int w = 64, h = 64;
        if (fixedSize.first > 0) {
            // The longest run of paged characters, in their order, that fills the page: a text of
            // one script then needs few of these pages.
            std::tie(w, h) = fixedSize;
            // Binary search: fits is a count known to fit, fitsNot one taken not to, starting one
            // past the end. With 10 glyphs pending, 5 is tried first; if it fits, 8 is next, and
            // the search stops when the two are neighbours.
            std::size_t fits = 0, fitsNot = pending.size() + 1;
            while (fitsNot - fits > 1) {
                const std::size_t count = (fits + fitsNot) / 2;
                if (pack(count, w, h)) fits = count;
                else fitsNot = count;
            }
            if (fits == 0) throw Error(name, "a paged glyph is larger than the first page");
            // The last count tried may have been one that did not fit, and rects still holds that
            // attempt; packing again brings back the placement that is used below.
            pack(fits, w, h);
        } else {
            // The sides double in turn: 64 x 64, 128 x 64, 128 x 128, 256 x 128. At the size limit
            // the loop gives up on fitting everything, and the glyphs left unpacked go to a
            // further page.
            while (!pack(pending.size(), w, h) && (w < options.maxPageSize || h < options.maxPageSize)) {
                if (w <= h) w *= 2;
                else h *= 2;
            }
        }
        const int page = static_cast<int>(pageSizes.size());
        pageSizes.emplace_back(w, h);
        // Starts with the glyphs beyond the run that was packed; when the page was free to grow,
        // the run was the whole list and this is empty.
        std::vector<std::size_t> rest(pending.begin() + static_cast<std::ptrdiff_t>(rects.size()), pending.end());
        for (const stbrp_rect& rect : rects) {
            const std::size_t i = pending[static_cast<std::size_t>(rect.id)];
            if (!rect.was_packed) {
                rest.push_back(i);
                continue;
            }
            positions[i] = {rect.x + gap, rect.y + gap};
            pageOf[i] = page;
        }
        std::sort(rest.begin(), rest.end());
        // A page that took no glyph would otherwise be followed by the same attempt for ever.
        if (rest.size() == pending.size()) throw Error(name, "glyph packing made no progress");
        pending = std::move(rest);
    }
    // A font of blank characters still gets one small page, so that its text names a page.
    if (pageSizes.empty()) pageSizes.emplace_back(16, 16);
    // Every page of one font has one size (the format has one scaleW / scaleH).
    int pageW = 0, pageH = 0;
    for (auto [w, h] : pageSizes) {
        pageW = std::max(pageW, w);
        pageH = std::max(pageH, h);
    }
    pageW = nextPowerOfTwo(pageW);
    pageH = nextPowerOfTwo(pageH);
    // Pages can only gain room on the right and at the bottom here, so the positions found while
    // packing stay valid.
    for (std::size_t p = 0; p < pageSizes.size(); ++p) result.pages.emplace_back(pageW, pageH);

    const platform::gfx::Color oc = options.outlineColor;
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        if (pageOf[i] < 0) continue;
        const Raster& r = rasters[i];
        Pixmap& page = result.pages[static_cast<std::size_t>(pageOf[i])];
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                const std::size_t k = static_cast<std::size_t>(y) * r.width + x;
                const float fill = r.fill[k] / 255.0f;
                const float ring = o > 0 ? r.ring[k] / 255.0f : 0.0f;
                // White fill over the outline ring.
                const float alpha = fill + ring * (1 - fill);
                // Skips empty pixels and keeps the division below from dividing by zero.
                if (alpha <= 0) continue;
                // The white's share of the visible colour, which is stored without multiplying it
                // by alpha. Fill 0.5 over ring 1 gives alpha 1 and t 0.5, halfway between the
                // outline colour and white; fill 0.25 with no ring gives t 1, pure white at a
                // quarter alpha.
                const float t = fill / alpha;
                const platform::gfx::Color c{oc.r + (1 - oc.r) * t, oc.g + (1 - oc.g) * t, oc.b + (1 - oc.b) * t, alpha};
                page.setColor(positions[i].first + x, positions[i].second + y, c);
            }
        }
    }

    for (std::size_t p = 0; p < result.pages.size(); ++p)
        result.pageFileNames.push_back(fontName + "-" + std::to_string(p + 1) + ".png");

    // The .fnt text.
    std::string fnt;
    const std::string faceName = escapeQuotes(std::string(face.face->family_name ? face.face->family_name : "") +
                                              (face.face->style_name ? std::string(" ") + face.face->style_name : ""));
    fnt += "info face=\"" + faceName + "\" size=" + std::to_string(options.size) +
           " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" + std::to_string(o) + "," +
           std::to_string(o) + "," + std::to_string(o) + "," + std::to_string(o) + " spacing=" + std::to_string(gap) +
           "," + std::to_string(gap) + " outline=" + std::to_string(o) + "\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(pageW) + " scaleH=" + std::to_string(pageH) +
           " pages=" + std::to_string(result.pages.size()) + " packed=0\n";
    for (std::size_t p = 0; p < result.pages.size(); ++p)
        fnt += "page id=" + std::to_string(p) + " file=\"" + result.pageFileNames[p] + "\"\n";
    fnt += "chars count=" + std::to_string(rasters.size()) + "\n";
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        const Raster& r = rasters[i];
        const bool placed = pageOf[i] >= 0;
        // The vertical offset runs down from the top of the line: with base 30 and a box top of 22
        // it is 8. An outline of 2 moves a ring starting at -1 to 1 and widens an advance of 10 to
        // 12, so that the outline has room beside the pen.
        fnt += "char id=" + std::to_string(static_cast<unsigned>(r.c)) +
               " x=" + std::to_string(placed ? positions[i].first : 0) +
               " y=" + std::to_string(placed ? positions[i].second : 0) +
               " width=" + std::to_string(placed ? r.width : 0) + " height=" + std::to_string(placed ? r.height : 0) +
               " xoffset=" + std::to_string(placed ? r.left + o : 0) +
               " yoffset=" + std::to_string(placed ? base - r.top : 0) +
               " xadvance=" + std::to_string(r.advance + (o > 0 ? o : 0)) +
               " page=" + std::to_string(placed ? pageOf[i] : 0) + " chnl=15\n";
    }
    // Collected first, because their count has to stand before them in the text.
    std::vector<std::string> kernLines;
    if (FT_HAS_KERNING(face.face)) {
        for (const Raster& a : rasters) {
            const FT_UInt ia = FT_Get_Char_Index(face.face, a.c);
            for (const Raster& b : rasters) {
                const FT_UInt ib = FT_Get_Char_Index(face.face, b.c);
                FT_Vector k{};
                if (FT_Get_Kerning(face.face, ia, ib, FT_KERNING_DEFAULT, &k) == 0) {
                    // Rounds halves away from zero for both signs: 32 gives 1 and -32 gives -1,
                    // where the plain shift would turn -32 into 0. Pairs that round to 0 are left
                    // out.
                    const int amount = static_cast<int>(k.x >= 0 ? (k.x + 32) >> 6 : -((-k.x + 32) >> 6));
                    if (amount != 0)
                        kernLines.push_back("kerning first=" + std::to_string(static_cast<unsigned>(a.c)) +
                                            " second=" + std::to_string(static_cast<unsigned>(b.c)) +
                                            " amount=" + std::to_string(amount) + "\n");
                }
            }
        }
    }
    fnt += "kernings count=" + std::to_string(kernLines.size()) + "\n";
    for (const std::string& k : kernLines) fnt += k;
    result.fntText = std::move(fnt);
    return result;
}

// fontName must be the one given to bake, since the page names inside the text were built from it.
void writeFont(const BakeResult& result, const FileHandle& folder, const std::string& fontName) {
    folder.mkdirs();
    // White glyphs on a grey rim: pages of grey and alpha, which the game keeps at half the size.
    for (std::size_t p = 0; p < result.pages.size(); ++p) {
        const Pixmap& page = result.pages[p];
        // An outline colour with a tint needs the full colour layout; dropping to grey would lose
        // it.
        const auto layout = page.isGrey() ? platform::gfx::PixelLayout::GREY_ALPHA : platform::gfx::PixelLayout::RGBA;
        page.writePng(folder.child(result.pageFileNames[p]), platform::gfx::PngEffort::SMALL, layout);
    }
    // Written last, so a page that fails to write leaves no new .fnt naming it.
    folder.child(fontName + ".fnt").writeText(result.fntText);
}

} // namespace tools::font
