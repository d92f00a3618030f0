#pragma once
// An RGBA8888 image in memory (row 0 at the top), independent of any graphics context: decoded
// from PNG, drawn into, written as PNG. Textures are made from pixmaps; loaders may decode on a
// worker thread and upload on the frame loop.

#include "platform/core/Files.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ImageBands.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::gfx {

class Pixmap {
public:
    Pixmap() = default;
    // A transparent image of the given size.
    Pixmap(int width, int height);

    // Decodes a PNG into RGBA8888. A missing or broken file
    // throws platform::Error naming it.
    static Pixmap load(const FileHandle& file);
    // `name` only labels errors.
    static Pixmap decode(std::span<const unsigned char> bytes, const std::string& name);
    // The width and height of an image file, from its header alone (no pixels decoded). A missing
    // or unreadable file throws platform::Error naming it.
    static std::pair<int, int> readSize(const FileHandle& file);

    // Writes a PNG; the same pixels, effort and layout always give the same bytes. GREY_ALPHA
    // needs a grey image (isGrey) and gives a file of grey and alpha only.
    void writePng(const FileHandle& file, PngEffort effort = PngEffort::SMALL,
                  PixelLayout layout = PixelLayout::RGBA) const;
    std::vector<unsigned char> encodePng(PngEffort effort = PngEffort::SMALL, PixelLayout layout = PixelLayout::RGBA) const;
    // Whether every pixel's red, green and blue are equal.
    bool isGrey() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, rows top to bottom.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // 0xRRGGBBAA; 0 outside the image.
    std::uint32_t getPixel(int x, int y) const;
    Color getColor(int x, int y) const { return Color::rgba8888(getPixel(x, y)); }
    void setPixel(int x, int y, std::uint32_t rgba8888);
    void setColor(int x, int y, const Color& c) { setPixel(x, y, c.toRgba8888()); }
    void fill(const Color& c);
    void fillRectangle(int x, int y, int w, int h, const Color& c);
    // Copies (no blending) a part of `source` to (dstX, dstY), clipped to both images.
    void drawPixmap(const Pixmap& source, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY);
    void drawPixmap(const Pixmap& source, int dstX, int dstY) {
        drawPixmap(source, 0, 0, source.width(), source.height(), dstX, dstY);
    }
    // The part (x, y, w, h) as a new pixmap.
    Pixmap region(int x, int y, int w, int h) const;
    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace platform::gfx
