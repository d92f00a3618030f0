#pragma once
// The font baker: a TrueType face through FreeType into a bitmap font (BMFont text format, see
// platform/gfx/BitmapFont.h) and its page PNGs, at one pixel size, for a set of characters,
// optionally with a dark outline. Glyphs are white (with the outline's colour around them), so
// the game tints them. The same face and options give the same bytes.

#include "platform/core/Files.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Pixmap.h"

#include <string>
#include <vector>

namespace tools::font {

struct BakeOptions {
    // Pixel size of the em square.
    int size = 32;
    // UTF-8 characters to bake; empty: printable ASCII (32 to 126).
    std::string characters;
    // UTF-8 characters baked after those, on pages of their own of the first page's size, so
    // that a text without them needs no more than the first pages (the game uploads a font's
    // later pages when a glyph on them is first drawn).
    std::string pagedCharacters;
    // Outline width in pixels; 0 for none.
    int outline = 0;
    platform::gfx::Color outlineColor = platform::gfx::Color::rgb888(0x141414);
    // Gap between glyphs on the page.
    int spacing = 2;
    int maxPageSize = 2048;
};

struct BakeResult {
    std::string fntText;
    std::vector<platform::gfx::Pixmap> pages;
    std::vector<std::string> pageFileNames;
    // Characters the face has no glyph for (they are left out).
    std::u32string missing;
};

// Throws platform::Error for a missing or unreadable face or impossible options.
BakeResult bake(const platform::FileHandle& ttf, const std::string& fontName, const BakeOptions& options);
// Writes "<folder>/<fontName>.fnt" and its pages "<fontName>-<n>.png".
void writeFont(const BakeResult& result, const platform::FileHandle& folder, const std::string& fontName);

// The characters of a UTF-8 text, each once, in rising order.
std::u32string characterSet(const std::string& utf8);

} // namespace tools::font
