// The built-in font: a 5 x 7 pixel face (descenders reach two rows lower) drawn for this game,
// kept here as data so that a text can be shown before, or without, any font file.
// Each glyph is its pixel rows from the top, '#' for ink; rows below the seventh hang below
// the baseline. The page is built at twice the pixel size, so the font reads at 1920 x 1200.

#include "platform/gfx/BitmapFont.h"

#include <string_view>

namespace platform::gfx {

namespace {

// One character's drawing. The view points at a string literal, so it stays valid for the whole
// run of the program.
struct GlyphArt {
    char32_t c;
    std::string_view rows; // rows of 5 pixels separated by spaces
};

// The order of the entries decides where each glyph lies on the page: entry n takes cell n,
// counted along the rows. defaultFontData and defaultFontPixmap both walk this table, so an entry
// added in the middle moves the later ones in both alike. The space is absent because it has no
// ink.
constexpr GlyphArt GLYPHS[] = {
    {U'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    {U'"', ".#.#. .#.#. ..... ..... ..... ..... ....."},
    {U'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."},
    {U'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {U'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {U'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {U'\'', "..#.. ..#.. ..... ..... ..... ..... ....."},
    {U'(', "...#. ..#.. .#... .#... .#... ..#.. ...#."},
    {U')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#..."},
    {U'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ....."},
    {U'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {U',', "..... ..... ..... ..... ..... .##.. .##.. ..#.. .#..."},
    {U'-', "..... ..... ..... ##### ..... ..... ....."},
    {U'.', "..... ..... ..... ..... ..... .##.. .##.."},
    {U'/', "..... ....# ...#. ..#.. .#... #.... ....."},
    {U'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {U'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {U'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {U'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {U'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {U'5', "##### #.... ####. ....# ....# #...# .###."},
    {U'6', "..##. .#... #.... ####. #...# #...# .###."},
    {U'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {U'8', ".###. #...# #...# .###. #...# #...# .###."},
    {U'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {U':', "..... .##.. .##.. ..... .##.. .##.. ....."},
    {U';', "..... .##.. .##.. ..... .##.. .##.. ..#.. .#..."},
    {U'<', "...#. ..#.. .#... #.... .#... ..#.. ...#."},
    {U'=', "..... ..... ##### ..... ##### ..... ....."},
    {U'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#..."},
    {U'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {U'@', ".###. #...# ....# .##.# #.#.# #.#.# .###."},
    {U'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {U'B', "####. #...# #...# ####. #...# #...# ####."},
    {U'C', ".###. #...# #.... #.... #.... #...# .###."},
    {U'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {U'E', "##### #.... #.... ####. #.... #.... #####"},
    {U'F', "##### #.... #.... ####. #.... #.... #...."},
    {U'G', ".###. #...# #.... #.### #...# #...# .####"},
    {U'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {U'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {U'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {U'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {U'L', "#.... #.... #.... #.... #.... #.... #####"},
    {U'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {U'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {U'O', ".###. #...# #...# #...# #...# #...# .###."},
    {U'P', "####. #...# #...# ####. #.... #.... #...."},
    {U'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {U'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {U'S', ".#### #.... #.... .###. ....# ....# ####."},
    {U'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {U'U', "#...# #...# #...# #...# #...# #...# .###."},
    {U'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {U'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {U'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {U'Y', "#...# #...# #...# .#.#. ..#.. ..#.. ..#.."},
    {U'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {U'[', ".###. .#... .#... .#... .#... .#... .###."},
    {U'\\', "..... #.... .#... ..#.. ...#. ....# ....."},
    {U']', ".###. ...#. ...#. ...#. ...#. ...#. .###."},
    {U'^', "..#.. .#.#. #...# ..... ..... ..... ....."},
    {U'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {U'`', ".#... ..#.. ..... ..... ..... ..... ....."},
    {U'a', "..... ..... .###. ....# .#### #...# .####"},
    {U'b', "#.... #.... #.##. ##..# #...# #...# ####."},
    {U'c', "..... ..... .###. #.... #.... #...# .###."},
    {U'd', "....# ....# .##.# #..## #...# #...# .####"},
    {U'e', "..... ..... .###. #...# ##### #.... .###."},
    {U'f', "..##. .#..# .#... ###.. .#... .#... .#..."},
    {U'g', "..... ..... .#### #...# #...# #...# .#### ....# .###."},
    {U'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {U'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    {U'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    {U'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#."},
    {U'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {U'm', "..... ..... ##.#. #.#.# #.#.# #...# #...#"},
    {U'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {U'o', "..... ..... .###. #...# #...# #...# .###."},
    {U'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {U'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    {U'r', "..... ..... #.##. ##..# #.... #.... #...."},
    {U's', "..... ..... .#### #.... .###. ....# ####."},
    {U't', ".#... .#... ###.. .#... .#... .#..# ..##."},
    {U'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {U'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {U'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {U'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {U'y', "..... ..... #...# #...# #...# #...# .#### ....# .###."},
    {U'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {U'{', "...## ..#.. ..#.. .#... ..#.. ..#.. ...##"},
    {U'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {U'}', "##... ..#.. ..#.. ...#. ..#.. ..#.. ##..."},
    {U'~', "..... ..... .#... #.#.# ...#. ..... ....."},
};

constexpr int PIXEL = 2;          // page pixels per design pixel
constexpr int COLUMNS = 5;        // design pixels per glyph row
constexpr int CAP_ROWS = 7;       // rows from the cap line to the baseline
constexpr int TOP_GAP = 2;        // page pixels above the cap line in the line box
// The ink is 10 page pixels wide, which leaves one design pixel (2) between neighbouring letters.
constexpr int ADVANCE = 12;       // page pixels from one glyph to the next
// 16 pixels from the top of the line box to the baseline, then 6 below it: 4 for the two descender
// rows and 2 to spare.
constexpr int LINE_HEIGHT = 22;
// The extra 2 pixels are a one-pixel margin on each side of the glyph, so that sampling at a
// glyph's edge doesn't pick up its neighbour's ink.
constexpr int CELL_W = COLUMNS * PIXEL + 2;
// Nine rows are the seven above the baseline and two for descenders. A glyph with more rows would
// run into the cell below.
constexpr int CELL_H = 9 * PIXEL + 2;
constexpr int PAGE_W = 256;
constexpr int PAGE_H = 128;
// 256 / 12 gives 21 cells in a row, with 4 pixels unused at the right. The 94 glyphs fill five
// rows, 100 of the page's 128 pixels in height.
constexpr int PER_ROW = PAGE_W / CELL_W;

// n rows take 6n - 1 characters, as the last has no space after it; adding one makes the division
// exact. Seven rows are 41 characters: 42 / 6 = 7.
int rowCount(std::string_view rows) { return static_cast<int>((rows.size() + 1) / (COLUMNS + 1)); }

} // namespace

// Computes the metrics from the constants and the table alone, without making the page image, so
// it needs no OpenGL context. The source rectangles are right only for a page laid out as
// defaultFontPixmap does it.
BitmapFontData BitmapFont::defaultFontData() {
    BitmapFontData data;
    data.face = "built-in";
    // The size is the height of a capital, 14 pixels, not that of the line box.
    data.size = CAP_ROWS * PIXEL;
    data.lineHeight = LINE_HEIGHT;
    data.base = TOP_GAP + CAP_ROWS * PIXEL;
    data.pageWidth = PAGE_W;
    data.pageHeight = PAGE_H;
    // A label for the single page, not a file to open: createDefault makes the page itself.
    data.pageFiles.emplace_back("built-in");
    // Its width and height stay 0, so it only moves the pen on, and it uses up no cell.
    Glyph space;
    space.id = U' ';
    space.xadvance = ADVANCE;
    data.glyphs.emplace(space.id, space);
    int cell = 0;
    for (const GlyphArt& art : GLYPHS) {
        Glyph g;
        g.id = art.c;
        // The + 1 steps over the cell's margin. 'A' is entry 32, so column 11 of row 1: srcX = 11
        // * 12 + 1 = 133 and srcY = 1 * 20 + 1 = 21.
        g.srcX = (cell % PER_ROW) * CELL_W + 1;
        g.srcY = (cell / PER_ROW) * CELL_H + 1;
        g.width = COLUMNS * PIXEL;
        // Depends on the drawing: 14 pixels for 'A', 16 for '_', 18 for 'g'.
        g.height = rowCount(art.rows) * PIXEL;
        g.xoffset = 0;
        // The same for every glyph, since each drawing starts at the cap line and small letters
        // hold blank rows at their top. The seventh row thus ends at 2 + 14 = 16, which is base,
        // and any further rows hang below the baseline.
        g.yoffset = TOP_GAP;
        g.xadvance = ADVANCE;
        data.glyphs.emplace(g.id, g);
        // Counts entries, not characters stored: emplace would ignore a repeated character, yet
        // the cell must still advance to stay in step with the image.
        ++cell;
    }
    return data;
}

Pixmap BitmapFont::defaultFontPixmap() {
    Pixmap page(PAGE_W, PAGE_H);
    int cell = 0;
    for (const GlyphArt& art : GLYPHS) {
        // Must stay the same arithmetic as srcX and srcY in defaultFontData, or texts would show
        // the wrong parts of the page.
        const int x0 = (cell % PER_ROW) * CELL_W + 1;
        const int y0 = (cell / PER_ROW) * CELL_H + 1;
        // Stops at the glyph's own row count, because rows differ in number and a fixed nine would
        // read past the end of most strings. Each row starts 6 characters after the last, so row
        // 2, column 3 is character 15; its ink becomes a 2 x 2 block.
        for (int row = 0; row < rowCount(art.rows); ++row)
            for (int col = 0; col < COLUMNS; ++col)
                if (art.rows[static_cast<std::size_t>(row * (COLUMNS + 1) + col)] == '#')
                    page.fillRectangle(x0 + col * PIXEL, y0 + row * PIXEL, PIXEL, PIXEL, Color::WHITE);
        ++cell;
    }
    return page;
}

// Makes the page first, by drawing and uploading it or as a detached texture of the same size, so
// layout gives the same result either way. The returned font owns the page.
std::unique_ptr<BitmapFont> BitmapFont::createDefault(bool detached) {
    std::vector<Texture> pages;
    if (detached)
        pages.push_back(Texture::detached(PAGE_W, PAGE_H, "built-in font"));
    else
        pages.emplace_back(defaultFontPixmap(), TextureParams{}, "built-in font");
    // One texture is enough, as every glyph keeps the default page index 0.
    auto font = std::make_unique<BitmapFont>(defaultFontData(), std::move(pages));
    // Set here because the constructor takes only data and pages and can't tell the built-in font
    // from another.
    font->isDefault_ = true;
    font->setName("built-in font");
    return font;
}

} // namespace platform::gfx
