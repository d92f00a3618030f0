/*
 * Reads text-format bitmap fonts, lays text out as placed glyphs and hands those to a sprite batch
 * as quads. Loading parses the records into font data, makes one texture per page, then prepares a
 * texture region per glyph and the line metrics. Layout turns text into coloured characters, then
 * lines, then glyph positions relative to the top of the first line's capitals, with y growing
 * upwards. Drawing a string reuses a layout the font keeps, so the one returned lasts until the
 * next such call. Placed glyphs point into the font's data, so a layout must not outlive its font.
 */
#include "platform/gfx/BitmapFont.h"

#include "platform/core/Error.h"
#include "platform/gfx/DataFileLines.h"
#include "platform/gfx/SpriteBatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace platform::gfx {

// --- UTF-8 ------------------------------------------------------------------------------------

namespace {

// Decodes one code point at text[i], advancing i; malformed bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    // The top bits of the first byte tell how many continuation bytes follow, and its remaining
    // bits start the value. C3 A9 gives extra = 1 and c = 3, then 3 * 64 + 0x29 = 0xE9.
    if ((b0 & 0xe0) == 0xc0) { extra = 1; c = b0 & 0x1f; }
    else if ((b0 & 0xf0) == 0xe0) { extra = 2; c = b0 & 0x0f; }
    else if ((b0 & 0xf8) == 0xf0) { extra = 3; c = b0 & 0x07; }
    else return U'\uFFFD';
    for (int k = 0; k < extra; ++k) {
        // A byte that does not continue the sequence is left unread and starts the next code
        // point: C3 41 gives U+FFFD and then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    return c;
}

// The blanks a line may be broken at and is trimmed of. Newline is handled apart, and the no-break
// space is not among them, so it keeps its words together.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// --- the .fnt reader --------------------------------------------------------------------------

struct FntLine {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> values;

    const std::string* find(std::string_view key) const {
        for (const auto& [k, v] : values)
            if (k == key) return &v;
        return nullptr;
    }
};

// Spans are cut whole rather than grown a character at a time: a font file has thousands of
// lines, and every scene that shows text reads one.
FntLine splitFntLine(std::string_view line) {
    // For char id=65 letter="A B" the tag is char, and the values are id with 65 and letter with A
    // B, quotes removed. A key with no '=' gets an empty value, and an unclosed quote runs to the
    // end of the line.
    FntLine out;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto skipBlanks = [&] {
        while (i < line.size() && blank(line[i])) ++i;
    };
    const auto spanUntil = [&](auto stop) {
        const std::size_t start = i;
        while (i < line.size() && !stop(line[i])) ++i;
        return std::string(line.substr(start, i - start));
    };
    skipBlanks();
    out.tag = spanUntil(blank);
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        std::string key = spanUntil([&](char c) { return c == '=' || blank(c); });
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                ++i;
                value = spanUntil([](char c) { return c == '"'; });
                if (i < line.size()) ++i;
            } else {
                value = spanUntil(blank);
            }
        }
        out.values.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

int fntNumber(const DataFileLines& r, const FntLine& line, std::string_view key, bool required = true) {
    const std::string* v = line.find(key);
    if (!v) {
        if (required) r.fail("'" + line.tag + "' has no " + std::string(key));
        return 0;
    }
    return r.number(*v, key);
}

} // namespace

BitmapFontData BitmapFontData::parse(const FileHandle& fntFile) {
    if (!fntFile.exists()) throw Error(fntFile.pathString(), "font file not found");
    return parse(fntFile.readText(), fntFile);
}

// The common record has to precede pages and glyphs, because its page count and page size are what
// they are checked against. Errors in a record are reported through the line reader; those found
// after the last line are thrown for the file as a whole.
BitmapFontData BitmapFontData::parse(const std::string& text, const FileHandle& fntFile) {
    BitmapFontData data;
    DataFileLines r(fntFile.pathString(), text);
    bool sawCommon = false;
    int pageCount = 0;
    while (r.next()) {
        const FntLine line = splitFntLine(r.line());
        if (line.tag.empty()) continue;
        if (line.tag == "info") {
            if (const std::string* face = line.find("face")) data.face = *face;
            data.size = fntNumber(r, line, "size", false);
            if (const std::string* padding = line.find("padding")) {
                int p[4] = {0, 0, 0, 0};
                std::size_t start = 0;
                for (int k = 0; k < 4; ++k) {
                    const std::size_t comma = padding->find(',', start);
                    const std::string part = padding->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), p[k]);
                    if (ec != std::errc() || end != part.data() + part.size() || p[k] < 0)
                        r.fail("padding=" + *padding + " is not four whole numbers");
                    if (comma == std::string::npos && k < 3) r.fail("padding=" + *padding + " is not four whole numbers");
                    start = comma + 1;
                }
                data.padTop = p[0];
                data.padRight = p[1];
                data.padBottom = p[2];
                data.padLeft = p[3];
            }
        } else if (line.tag == "common") {
            data.lineHeight = fntNumber(r, line, "lineHeight");
            data.base = fntNumber(r, line, "base");
            data.pageWidth = fntNumber(r, line, "scaleW");
            data.pageHeight = fntNumber(r, line, "scaleH");
            pageCount = fntNumber(r, line, "pages");
            if (data.lineHeight <= 0 || data.pageWidth <= 0 || data.pageHeight <= 0 || pageCount <= 0 || pageCount > 64)
                r.fail("implausible font metrics");
            // The slots start empty so that the loop after the last record can find a page that
            // was never given: with pages=2 and two records for id 0, page 1 is reported.
            data.pageFiles.resize(static_cast<std::size_t>(pageCount));
            sawCommon = true;
        } else if (line.tag == "page") {
            if (!sawCommon) r.fail("'page' before 'common'");
            const int id = fntNumber(r, line, "id");
            const std::string* file = line.find("file");
            if (!file || file->empty()) r.fail("page without a file");
            if (id < 0 || id >= pageCount) r.fail("page id " + std::to_string(id) + " out of range");
            if (file->find("..") != std::string::npos || file->front() == '/')
                r.fail("page image '" + *file + "' must lie beside the font file");
            data.pageFiles[static_cast<std::size_t>(id)] = fntFile.sibling(*file);
        } else if (line.tag == "char") {
            if (!sawCommon) r.fail("'char' before 'common'");
            Glyph g;
            const int id = fntNumber(r, line, "id");
            if (id < 0 || id > 0x10ffff) r.fail("character id " + std::to_string(id) + " out of range");
            g.id = static_cast<char32_t>(id);
            g.srcX = fntNumber(r, line, "x");
            g.srcY = fntNumber(r, line, "y");
            g.width = fntNumber(r, line, "width");
            g.height = fntNumber(r, line, "height");
            g.xoffset = fntNumber(r, line, "xoffset");
            g.yoffset = fntNumber(r, line, "yoffset");
            g.xadvance = fntNumber(r, line, "xadvance");
            g.page = fntNumber(r, line, "page", false);
            if (g.page < 0 || g.page >= pageCount) r.fail("glyph " + std::to_string(id) + " on a page that does not exist");
            if (g.srcX < 0 || g.srcY < 0 || g.width < 0 || g.height < 0 || g.srcX + g.width > data.pageWidth ||
                g.srcY + g.height > data.pageHeight)
                r.fail("glyph " + std::to_string(id) + " lies outside its page");
            data.glyphs[g.id] = g;
        } else if (line.tag == "kerning") {
            const int first = fntNumber(r, line, "first"), second = fntNumber(r, line, "second");
            if (first < 0 || second < 0) r.fail("negative kerning character");
            // Both characters share one 64-bit key, the first in the upper half: 65 followed by 86
            // gives 65 * 2^32 + 86. kerning() must build its key the same way, and a repeated pair
            // keeps the last amount.
            data.kernings[static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint32_t>(second)] =
                fntNumber(r, line, "amount");
        } else if (line.tag == "chars" || line.tag == "kernings") {
            // Counts only; the records themselves are authoritative.
        } else {
            r.fail("unknown record '" + line.tag + "'");
        }
    }
    if (!sawCommon) throw Error(fntFile.pathString(), "not a bitmap font (no 'common' record)");
    for (std::size_t p = 0; p < data.pageFiles.size(); ++p)
        if (data.pageFiles[p].pathString().empty())
            throw Error(fntFile.pathString(), "page " + std::to_string(p) + " has no image file");
    return data;
}

const Glyph* BitmapFontData::glyph(char32_t c) const {
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Falls back to the replacement character and then to '?', so the result is null if the font has
// neither. Control characters without a glyph of their own give null at once; a newline or tab
// would otherwise show as a substitute mark. Layout measures and places through this one function,
// so widths agree with what is drawn.
const Glyph* BitmapFontData::drawnGlyph(char32_t c) const {
    if (const Glyph* own = glyph(c)) return own;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return nullptr;
    if (const Glyph* replacement = glyph(REPLACEMENT_CHARACTER)) return replacement;
    return glyph(U'?');
}

int BitmapFontData::kerning(char32_t first, char32_t second) const {
    if (kernings.empty()) return 0;
    const auto it = kernings.find(static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint32_t>(second));
    return it == kernings.end() ? 0 : it->second;
}

// --- layout -----------------------------------------------------------------------------------

namespace {

std::optional<Color> namedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named NAMES[] = {
        {"WHITE", Color::WHITE},   {"BLACK", Color::BLACK},         {"CLEAR", Color::CLEAR},
        {"GRAY", Color::GRAY},     {"LIGHT_GRAY", Color::LIGHT_GRAY}, {"DARK_GRAY", Color::DARK_GRAY},
        {"RED", Color::RED},       {"GREEN", Color::GREEN},         {"BLUE", Color::BLUE},
        {"YELLOW", Color::YELLOW}, {"ORANGE", Color::ORANGE},       {"MAGENTA", Color::MAGENTA},
        {"CYAN", Color::CYAN},     {"PINK", Color::PINK},           {"GOLD", Color::GOLD},
        {"SALMON", Color::SALMON},
    };
    for (const auto& n : NAMES)
        if (n.name == name) return n.color;
    return std::nullopt;
}

} // namespace

void GlyphLayout::reset() {
    glyphs_.clear();
    lines_.clear();
    width = 0;
    height = 0;
    lineCount_ = 0;
}

void GlyphLayout::setText(const BitmapFont& font, std::string_view text) {
    setText(font, text, font.getColor(), 0, Align::left, false);
}

void GlyphLayout::setText(const BitmapFont& font, std::string_view text, const Color& color, float targetWidth,
                          int halign, bool wrap, std::string_view truncate) {
    reset();
    font_ = &font;
    const BitmapFontData& data = font.data_;
    const float sx = font.scaleX_, sy = font.scaleY_;
    const float baseAlpha = color.a;

    // 1. Characters with their colours, markup resolved.
    chars_.clear();
    colorStack_.clear();
    // The base colour stays at the bottom of the stack, since [] pops while more than one entry is
    // left; surplus [] tags therefore change nothing.
    colorStack_.push_back(color);
    std::uint32_t packed = color.toPacked();
    for (std::size_t i = 0; i < text.size();) {
        if (font.markupEnabled_ && text[i] == '[') {
            if (i + 1 < text.size() && text[i + 1] == '[') {
                chars_.push_back({U'[', packed});
                i += 2;
                continue;
            }
            const std::size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.empty()) {
                    if (colorStack_.size() > 1) colorStack_.pop_back();
                    packed = colorStack_.back().toPacked();
                    i = close + 1;
                    continue;
                }
                if (const std::optional<Color> c = tag.front() == '#' ? Color::fromHex(tag) : namedColor(tag)) {
                    // Alpha is scaled by the base alpha, not by that of an enclosing tag, so
                    // coloured parts fade with the text: base 0.5 and tag alpha 1 give 0.5.
                    colorStack_.push_back(c->withAlpha(c->a * baseAlpha));
                    packed = colorStack_.back().toPacked();
                    i = close + 1;
                    continue;
                }
            }
            // Not a tag: the bracket is text.
        }
        const char32_t c = nextCodePoint(text, i);
        // Dropped so that a CR LF pair breaks the line once.
        if (c == U'\r') continue;
        chars_.push_back({c, packed});
    }

    // 2. Measuring helpers.
    auto advance = [&](std::size_t first, std::size_t count) {
        // The run is measured as if it stood alone, without kerning to the character before it.
        // With advances 10 and 8, kerning -1 and scale 2 the width is 20 - 2 + 16 = 34. Kerning is
        // looked up by the glyph drawn, so a substitute uses its own pairs.
        float pen = 0;
        char32_t prev = 0;
        for (std::size_t k = first; k < first + count; ++k) {
            const Glyph* g = data.drawnGlyph(chars_[k].c);
            if (!g) continue;
            if (prev) pen += static_cast<float>(data.kerning(prev, g->id)) * sx;
            pen += static_cast<float>(g->xadvance) * sx;
            prev = g->id;
        }
        return pen;
    };
    auto pushLine = [&](std::size_t first, std::size_t end) {
        while (end > first && isSpace(chars_[end - 1].c)) --end; // trailing blanks take no room
        lines_.push_back({first, end - first, advance(first, end - first)});
    };

    // 3. Lines: explicit breaks, then wrapping at blanks (or inside a word too long for a line).
    std::size_t lineStart = 0;
    float pen = 0;
    std::size_t lastSpace = std::string::npos;
    char32_t prev = 0;
    const bool wrapping = wrap && targetWidth > 0;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const char32_t c = chars_[i].c;
        if (c == U'\n') {
            pushLine(lineStart, i);
            lineStart = i + 1;
            pen = 0;
            prev = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const Glyph* g = data.drawnGlyph(c);
        if (!g) continue;
        const float kern = prev ? static_cast<float>(data.kerning(prev, g->id)) * sx : 0;
        // A glyph's image can reach beyond its advance: advance 10, offset 2 and width 11 make 13,
        // and it is this larger extent that has to fit the target.
        const float right = pen + kern + static_cast<float>(std::max(g->xadvance, g->xoffset + g->width)) * sx;
        // Blanks may hang over the edge, as pushLine trims them. Requiring i > lineStart keeps a
        // glyph wider than the whole target from producing an empty line before it.
        if (wrapping && !isSpace(c) && i > lineStart && right > targetWidth) {
            if (lastSpace != std::string::npos && lastSpace > lineStart) {
                pushLine(lineStart, lastSpace);
                lineStart = lastSpace + 1;
                while (lineStart < i && isSpace(chars_[lineStart].c)) ++lineStart;
            } else {
                pushLine(lineStart, i);
                lineStart = i;
            }
            // The characters from lineStart to i - 1 are carried over, so the last blank, the pen
            // and the kerning partner are rebuilt for them. With advances of 10 and a target of
            // 50, "aaa bbb" breaks at its second b, whose right edge is 60: the first line is
            // "aaa", one b is carried and the pen restarts at 10.
            lastSpace = std::string::npos;
            for (std::size_t k = lineStart; k < i; ++k)
                if (isSpace(chars_[k].c)) lastSpace = k;
            pen = advance(lineStart, i - lineStart);
            prev = 0;
            for (std::size_t k = i; k-- > lineStart;)
                if (const Glyph* before = data.drawnGlyph(chars_[k].c)) { prev = before->id; break; }
        }
        if (isSpace(c)) lastSpace = i;
        // Kerning is looked up again rather than taken from kern, because a wrap above may have
        // changed prev.
        pen += (prev ? static_cast<float>(data.kerning(prev, g->id)) * sx : 0) + static_cast<float>(g->xadvance) * sx;
        prev = g->id;
    }
    // The last line has no break after it, so it is pushed here. Empty text thus gives one empty
    // line and a height of one capital.
    pushLine(lineStart, chars_.size());

    // 4. Glyph placement.
    const float capHeight = font.capHeight_ * sy;
    const float lineHeight = static_cast<float>(data.lineHeight) * sy;
    const bool truncating = !wrap && !truncate.empty() && targetWidth > 0;
    // Returns the pen position so that the truncation text can follow on. No kerning is applied
    // across that join, which agrees with the two widths being measured apart.
    auto place = [&](const Char* run, std::size_t count, float x, float baseline) {
        char32_t before = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const Glyph* g = data.drawnGlyph(run[k].c);
            if (!g) continue;
            if (before) x += static_cast<float>(data.kerning(before, g->id)) * sx;
            if (g->width > 0 && g->height > 0) {
                // yoffset counts downwards from the top of the line, and base is the baseline's
                // depth below that top. With base 30, yoffset 8 and height 22 at scale 1, the
                // glyph reaches 22 above the baseline and its lower edge rests on it.
                const float top = baseline + static_cast<float>(data.base - g->yoffset) * sy;
                const float h = static_cast<float>(g->height) * sy;
                glyphs_.push_back({g, x + static_cast<float>(g->xoffset) * sx, top - h, static_cast<float>(g->width) * sx, h,
                                   run[k].color});
            }
            x += static_cast<float>(g->xadvance) * sx;
            before = g->id;
        }
        return x;
    };

    float widest = 0;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        Line line = lines_[li];
        const float baseline = -capHeight - static_cast<float>(li) * lineHeight;
        std::size_t keep = line.count;
        std::size_t truncChars = 0;
        float truncWidth = 0;
        if (truncating && line.width > targetWidth) {
            // Characters of the truncation text, in the line's base colour.
            const std::size_t mark = chars_.size();
            for (std::size_t i = 0; i < truncate.size();) chars_.push_back({nextCodePoint(truncate, i), color.toPacked()});
            truncChars = chars_.size() - mark;
            // With advances of 10, a target of 50 and a truncation text 12 wide, three characters
            // are kept: 30 + 12 fits, 40 + 12 does not. Even with nothing kept, the truncation
            // text is placed whole and may then be wider than the target.
            truncWidth = advance(mark, truncChars);
            while (keep > 0 && advance(line.first, keep) + truncWidth > targetWidth) --keep;
            while (keep > 0 && isSpace(chars_[line.first + keep - 1].c)) --keep;
            line.width = advance(line.first, keep) + truncWidth;
        }
        float x = 0;
        if (Align::isRight(halign)) x = targetWidth - line.width;
        else if (!Align::isLeft(halign)) x = (targetWidth - line.width) / 2;
        const float end = place(chars_.data() + line.first, keep, x, baseline);
        if (truncChars > 0) place(chars_.data() + chars_.size() - truncChars, truncChars, end, baseline);
        if (truncChars > 0) chars_.resize(chars_.size() - truncChars);
        widest = std::max(widest, line.width);
    }
    lineCount_ = static_cast<int>(lines_.size());
    width = widest;
    // Measured from the top of the first capitals to the last baseline, so descenders hang below
    // it. Three lines take capHeight + 2 * lineHeight.
    height = capHeight + static_cast<float>(std::max(0, lineCount_ - 1)) * lineHeight;
}

// --- the font ---------------------------------------------------------------------------------

std::unique_ptr<BitmapFont> BitmapFont::load(const FileHandle& fntFile, TextureParams params) {
    BitmapFontData data = BitmapFontData::parse(fntFile);
    std::vector<Texture> pages;
    for (const FileHandle& page : data.pageFiles) {
        // Checked from the header, then decoded straight into the texture.
        const auto [width, height] = Pixmap::readSize(page);
        // The glyph rectangles were checked against the size in the font file, so an image of
        // another size would put them in the wrong places.
        if (width != data.pageWidth || height != data.pageHeight)
            throw Error(page.pathString(), "page image is " + std::to_string(width) + "x" + std::to_string(height) +
                                               ", the font says " + std::to_string(data.pageWidth) + "x" +
                                               std::to_string(data.pageHeight));
        // Every text draws from the first page; the later ones hold characters few texts have
        // (the letters of players' names), uploaded when one of them is first drawn.
        pages.push_back(pages.empty() ? Texture::load(page, params) : Texture::onFirstUse(page, width, height, params));
    }
    auto font = std::make_unique<BitmapFont>(std::move(data), std::move(pages));
    font->setName(fntFile.pathString());
    return font;
}

// Opens no page image itself: the textures get their size from the font file, so the parsed
// metrics are enough to build the font.
std::unique_ptr<BitmapFont> BitmapFont::loadDetached(const FileHandle& fntFile) {
    BitmapFontData data = BitmapFontData::parse(fntFile);
    std::vector<Texture> pages;
    for (const FileHandle& page : data.pageFiles)
        pages.push_back(Texture::detached(data.pageWidth, data.pageHeight, page.pathString()));
    auto font = std::make_unique<BitmapFont>(std::move(data), std::move(pages));
    font->setName(fntFile.pathString());
    return font;
}

BitmapFont::BitmapFont(BitmapFontData data, std::vector<Texture> pages)
    : data_(std::move(data)), ownedPages_(std::move(pages)) {
    if (ownedPages_.size() != data_.pageFiles.size()) throw Error(name_, "a font needs one texture per page");
    for (const Texture& t : ownedPages_) regions_.emplace_back(t);
    prepare();
}

BitmapFont::BitmapFont(BitmapFontData data, std::vector<TextureRegion> pageRegions)
    : data_(std::move(data)), regions_(std::move(pageRegions)) {
    if (regions_.size() != data_.pageFiles.size()) throw Error(name_, "a font needs one region per page");
    prepare();
}

void BitmapFont::prepare() {
    for (const auto& [c, g] : data_.glyphs) {
        const TextureRegion& page = regions_[static_cast<std::size_t>(g.page)];
        glyphRegions_.emplace(c, TextureRegion(page, g.srcX, g.srcY, g.width, g.height));
    }
    // Metrics from the glyphs, without the padding the baker left for outlines.
    const int padY = data_.padTop + data_.padBottom;
    const Glyph* cap = nullptr;
    // The first capital that has an image stands for them all. A font without one, such as digits
    // alone, falls back to its tallest glyph, and one without glyphs to base.
    for (char32_t c : std::u32string_view(U"MNBDCEFKAGHIJLOPQRSTUVWXZ"))
        if ((cap = data_.glyph(c)) && cap->height > 0) break;
    if (!cap || cap->height == 0) {
        for (const auto& [c, g] : data_.glyphs)
            if (!cap || g.height > cap->height) cap = &g;
    }
    // With a capital 26 high and padding 2 + 2 the cap height is 22. A base of 30 then leaves an
    // ascent of 8 above the capitals, and a line height of 38 gives a descent of -8. These values
    // are unscaled; setText applies the font's scale.
    capHeight_ = cap ? static_cast<float>(std::max(0, cap->height - padY)) : static_cast<float>(data_.base);
    const Glyph* x = data_.glyph(U'x');
    xHeight_ = x ? static_cast<float>(std::max(0, x->height - padY)) : capHeight_;
    ascent_ = static_cast<float>(data_.base) - capHeight_;
    descent_ = static_cast<float>(data_.base - data_.lineHeight);
    const Glyph* space = data_.glyph(U' ');
    spaceXadvance_ = space ? static_cast<float>(space->xadvance) : (x ? static_cast<float>(x->xadvance) : 0);
}

const TextureRegion& BitmapFont::glyphRegion(const Glyph& glyph) const { return glyphRegions_.at(glyph.id); }

// Line breaks are passed over because layout consumes them. Markup is not resolved here, so the
// characters of a tag are tested as text.
bool BitmapFont::canDraw(std::string_view text) const {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (c == U'\n' || c == U'\r') continue;
        if (!hasGlyph(c)) return false;
    }
    return true;
}

const GlyphLayout& BitmapFont::draw(SpriteBatch& batch, std::string_view text, float x, float y) {
    scratch_.setText(*this, text);
    draw(batch, scratch_, x, y);
    return scratch_;
}

const GlyphLayout& BitmapFont::draw(SpriteBatch& batch, std::string_view text, float x, float y, float targetWidth,
                                    int halign, bool wrap, std::string_view truncate) {
    scratch_.setText(*this, text, color_, targetWidth, halign, wrap, truncate);
    draw(batch, scratch_, x, y);
    return scratch_;
}

void BitmapFont::draw(SpriteBatch& batch, const GlyphLayout& layout, float x, float y) const {
    // Rounding the origin first keeps the glyph spacing the same wherever the text stands: an
    // offset of 3.3 ends 3 from the rounded origin for x = 10.4 and x = 10.6 alike.
    if (integerPositions_) {
        x = std::round(x);
        y = std::round(y);
    }
    for (const GlyphLayout::PlacedGlyph& p : layout.glyphs()) {
        const TextureRegion& region = glyphRegion(*p.glyph);
        float x0 = x + p.x, y0 = y + p.y;
        if (integerPositions_) {
            x0 = std::round(x0);
            y0 = std::round(y0);
        }
        const float x1 = x0 + p.width, y1 = y0 + p.height;
        // The lower edge y0 takes v2 and the upper edge y1 takes v, because y grows upwards here
        // while glyph rows are counted downwards from the top of the page.
        const SpriteVertex quad[4] = {
            {x0, y0, p.color, region.u(), region.v2()},
            {x0, y1, p.color, region.u(), region.v()},
            {x1, y1, p.color, region.u2(), region.v()},
            {x1, y0, p.color, region.u2(), region.v2()},
        };
        batch.draw(*region.texture(), quad);
    }
}

} // namespace platform::gfx
