#pragma once
// Bitmap fonts in the BMFont text format (as written by the font baker in tools/), and the
// built-in default font that needs no file.
//
// Holds:
//   Glyph          one character's place on its page and its metrics
//   BitmapFontData the parsed .fnt file (no images; a loader can read it on a worker thread)
//   GlyphLayout    a laid-out text: lines, wrap, alignment, truncation, colour markup, size
//   BitmapFont     the data plus its page regions; draws texts and layouts through a SpriteBatch
//
// Coordinates: y up. Text is drawn with (x, y) at the left end of the top of the first line's
// capital letters; each line's baseline lies capHeight below that top, the next line one
// lineHeight lower. GlyphLayout::height = capHeight + (lines - 1) * lineHeight.
//
// A character the font has no glyph for shows as the font's replacement glyph (see
// BitmapFontData::drawnGlyph); a control character shows as nothing.
//
// Colour markup (when enabled): "[#rrggbb]" or "[#rrggbbaa]" or a colour name ("[RED]") starts
// a colour, "[]" returns to the previous one, "[[" is a literal '['. Markup colours are
// multiplied by the alpha of the layout's base colour, so fading a text fades all of it.
// Texts are UTF-8.

#include "platform/core/Files.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/TextureRegion.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gfx {

class SpriteBatch;
class BitmapFont;

struct Glyph {
    char32_t id = 0;
    // Rectangle on the page, in pixels from the page's top-left corner.
    int srcX = 0, srcY = 0, width = 0, height = 0;
    // From the pen position: xoffset to the right, yoffset down from the top of the line box.
    int xoffset = 0, yoffset = 0;
    int xadvance = 0;
    int page = 0;
};

struct BitmapFontData {
    std::string face;
    int size = 0;
    // Distance between two baselines, and from the top of the line box to the baseline.
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0, pageHeight = 0;
    // Page image files, relative to the .fnt file's folder.
    std::vector<FileHandle> pageFiles;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Kerning by (first << 32 | second).
    std::unordered_map<std::uint64_t, int> kernings;
    // Padding the baker left around each glyph (up, right, down, left), e.g. for an outline.
    int padTop = 0, padRight = 0, padBottom = 0, padLeft = 0;

    // A missing or broken file throws platform::Error naming it and the line.
    static BitmapFontData parse(const FileHandle& fntFile);
    static BitmapFontData parse(const std::string& text, const FileHandle& fntFile);

    // The replacement character's glyph is drawn for a character the font has none for.
    static constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

    const Glyph* glyph(char32_t c) const;
    // What a text shows for the character: its glyph; for a visible character the font lacks, the
    // replacement character's glyph (or, in a font without one, the question mark's), so that a
    // letter of a script the font was not baked for stands as a mark rather than as nothing; no
    // glyph for a control character.
    const Glyph* drawnGlyph(char32_t c) const;
    int kerning(char32_t first, char32_t second) const;
};

// A text laid out by a font at its current scale. Reused layouts allocate nothing once their
// storage has grown to the longest text they held.
class GlyphLayout {
public:
    // One glyph placed relative to the layout's origin (the top-left of the text block, y up):
    // the quad's bottom-left corner and size, in world units.
    struct PlacedGlyph {
        const Glyph* glyph;
        float x, y, width, height;
        std::uint32_t color; // packed
    };

    GlyphLayout() = default;
    GlyphLayout(const BitmapFont& font, std::string_view text) { setText(font, text); }

    // One line per '\n', no wrap, left aligned, in the font's colour.
    void setText(const BitmapFont& font, std::string_view text);
    // targetWidth: the width to wrap, align and truncate in. halign: Align::left, center or
    // right. truncate: when not empty and not wrapping, a line wider than targetWidth is cut
    // and ends with this text (e.g. "...").
    void setText(const BitmapFont& font, std::string_view text, const Color& color, float targetWidth, int halign,
                 bool wrap, std::string_view truncate = {});
    void reset();

    float width = 0;
    float height = 0;
    int lineCount() const { return lineCount_; }
    std::span<const PlacedGlyph> glyphs() const { return {glyphs_.data(), glyphs_.size()}; }
    // The layout's glyph pages (the glyph's page index picks one), from its font.
    const BitmapFont* font() const { return font_; }

private:
    struct Line {
        std::size_t first, count;
        float width;
    };
    struct Char {
        char32_t c;
        std::uint32_t color;
    };
    const BitmapFont* font_ = nullptr;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Char> chars_;
    std::vector<Color> colorStack_;
    std::vector<Line> lines_;
    int lineCount_ = 0;
};

class BitmapFont {
public:
    // Reads the .fnt file and uploads its first page (needs an OpenGL context); a later page is
    // uploaded when a glyph on it is first drawn.
    static std::unique_ptr<BitmapFont> load(const FileHandle& fntFile, TextureParams params = TextureParams::linear());
    // The same with detached page textures: headless layout and drawing.
    static std::unique_ptr<BitmapFont> loadDetached(const FileHandle& fntFile);
    // The built-in font (a pixel face drawn for this game, ASCII 32-126); `detached` makes its
    // page without GL.
    static std::unique_ptr<BitmapFont> createDefault(bool detached = false);
    // The built-in font's page image and data, for tools and tests.
    static Pixmap defaultFontPixmap();
    static BitmapFontData defaultFontData();

    // The font owns these page textures (one per data page).
    BitmapFont(BitmapFontData data, std::vector<Texture> pages);
    // The pages are regions of textures owned elsewhere (e.g. a font packed into an atlas).
    BitmapFont(BitmapFontData data, std::vector<TextureRegion> pageRegions);

    BitmapFont(BitmapFont&&) = default;
    BitmapFont& operator=(BitmapFont&&) = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Draws at (x, y) (see the coordinates note above) in the font's colour; returns the layout,
    // which stays valid until the next draw of a text through this font.
    const GlyphLayout& draw(SpriteBatch& batch, std::string_view text, float x, float y);
    const GlyphLayout& draw(SpriteBatch& batch, std::string_view text, float x, float y, float targetWidth,
                            int halign, bool wrap, std::string_view truncate = {});
    // Draws a layout made earlier by this font.
    void draw(SpriteBatch& batch, const GlyphLayout& layout, float x, float y) const;

    // Whether the font has a glyph of its own for the character (a space counts when the font
    // has one; the replacement glyph does not).
    bool hasGlyph(char32_t c) const { return data_.glyph(c) != nullptr; }
    // Whether every character of the UTF-8 text has a glyph of its own (markup aside).
    bool canDraw(std::string_view text) const;

    void setColor(const Color& color) { color_ = color; }
    Color getColor() const { return color_; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
    void setScale(float scale) { setScale(scale, scale); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setMarkupEnabled(bool enabled) { markupEnabled_ = enabled; }
    bool isMarkupEnabled() const { return markupEnabled_; }
    // Snap glyph positions to whole units (crisp pixel fonts); on by default.
    void setUseIntegerPositions(bool use) { integerPositions_ = use; }
    bool usesIntegerPositions() const { return integerPositions_; }

    // Scaled metrics.
    float getLineHeight() const { return data_.lineHeight * scaleY_; }
    float getCapHeight() const { return capHeight_ * scaleY_; }
    float getAscent() const { return ascent_ * scaleY_; }
    float getDescent() const { return descent_ * scaleY_; }
    float getXHeight() const { return xHeight_ * scaleY_; }
    float getSpaceXadvance() const { return spaceXadvance_ * scaleX_; }

    // The name the font was loaded under (its file), or set by the asset manager.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool isDefaultFont() const { return isDefault_; }

    const BitmapFontData& data() const { return data_; }
    const std::vector<TextureRegion>& pages() const { return regions_; }
    // The region of a glyph on its page.
    const TextureRegion& glyphRegion(const Glyph& glyph) const;

private:
    void prepare();

    BitmapFontData data_;
    std::vector<Texture> ownedPages_;
    std::vector<TextureRegion> regions_;
    std::unordered_map<char32_t, TextureRegion> glyphRegions_;
    std::string name_;
    Color color_ = Color::WHITE;
    float scaleX_ = 1, scaleY_ = 1;
    bool markupEnabled_ = false;
    bool integerPositions_ = true;
    bool isDefault_ = false;
    float capHeight_ = 0, ascent_ = 0, descent_ = 0, xHeight_ = 0, spaceXadvance_ = 0;
    GlyphLayout scratch_;

    friend class GlyphLayout;
};

} // namespace platform::gfx
