/*
 * Keeps an image as one tightly packed byte vector, four bytes per pixel in the order red, green,
 * blue, alpha. Files are read whole and decoded band by band into that vector; encoding goes the
 * other way through gfx::encodePng. Pixel access and copies clip to the image, so coordinates
 * outside it are ignored. The methods compute offsets from width_ and height_, so the vector's
 * length must stay width * height * 4.
 */
#include "platform/gfx/Pixmap.h"

#include "platform/core/Error.h"
#include "platform/gfx/ImageBands.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace platform::gfx {

Pixmap::Pixmap(int width, int height) {
    // The sides are checked before anything is stored or allocated. Zero is allowed and gives an
    // empty image.
    if (width < 0 || height < 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
        throw Error("", "pixmap size out of range");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

Pixmap Pixmap::load(const FileHandle& file) {
    if (!file.exists()) throw Error(file.pathString(), "image file not found");
    const std::vector<unsigned char> bytes = file.readBytes();
    return decode(bytes, file.pathString());
}

std::pair<int, int> Pixmap::readSize(const FileHandle& file) {
    if (!file.exists()) throw Error(file.pathString(), "image file not found");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.pathString().c_str(), &w, &h, &channels))
        throw Error(file.pathString(), std::string("not a readable image: ") + stbi_failure_reason());
    return {w, h};
}

Pixmap Pixmap::decode(std::span<const unsigned char> bytes, const std::string& name) {
    // Rows straight into the pixmap: no whole image of the decoder's beside it.
    Pixmap p;
    // The size callback has to run before the first band, since the band callback takes its stride
    // and its destination from what the size callback set.
    decodeImageBands(
        bytes, name,
        [&p](int w, int h) {
            p.width_ = w;
            p.height_ = h;
            p.pixels_.resize(static_cast<std::size_t>(w) * h * 4);
        },
        [&p](int first, int rows, const std::uint8_t* data) {
            const std::size_t stride = static_cast<std::size_t>(p.width_) * 4;
            // A band lands at its first row: at width 100 the stride is 400 bytes, so a band
            // starting at row 16 is copied to offset 6400.
            std::memcpy(p.pixels_.data() + first * stride, data, rows * stride);
        });
    return p;
}

std::vector<unsigned char> Pixmap::encodePng(PngEffort effort, PixelLayout layout) const {
    if (empty()) throw Error("", "cannot encode an empty image");
    return gfx::encodePng(width_, height_, pixels_, effort, layout);
}

void Pixmap::writePng(const FileHandle& file, PngEffort effort, PixelLayout layout) const {
    // Encoding comes first, so an empty image throws before a directory or file is created.
    const std::vector<unsigned char> bytes = encodePng(effort, layout);
    // A bare file name has an empty parent path and needs no directory made.
    if (!file.parent().pathString().empty()) file.parent().mkdirs();
    file.writeBytes(bytes.data(), bytes.size());
}

// Alpha is not compared. An image without pixels counts as grey.
bool Pixmap::isGrey() const {
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        if (pixels_[i] != pixels_[i + 1] || pixels_[i] != pixels_[i + 2]) return false;
    return true;
}

std::uint32_t Pixmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // At width 10, pixel (3, 2) is number 23 and starts at byte 92. The cast makes the
    // multiplication run in size_t rather than int.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void Pixmap::setPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Shifts rather than a copy of the whole integer keep the byte order the same on every
    // machine: 0xFF800040 is stored as 255, 128, 0, 64.
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

void Pixmap::fill(const Color& c) { fillRectangle(0, 0, width_, height_, c); }

void Pixmap::fillRectangle(int x, int y, int w, int h, const Color& c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // x1 and y1 are exclusive. A rectangle wholly outside the image, or one of negative size,
    // leaves a start at or past its end and the loops do nothing.
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    const std::uint32_t v = c.toRgba8888();
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) setPixel(px, py, v);
}

void Pixmap::drawPixmap(const Pixmap& source, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY) {
    // Clip against the source, then against this image.
    if (srcX < 0) { dstX -= srcX; srcW += srcX; srcX = 0; }
    if (srcY < 0) { dstY -= srcY; srcH += srcY; srcY = 0; }
    // This needs srcX already raised to 0 or more. A start beyond the source's right edge makes
    // srcW negative, which the test before the copy catches.
    srcW = std::min(srcW, source.width_ - srcX);
    srcH = std::min(srcH, source.height_ - srcY);
    // Moving the target start to 0 skips as many source columns: dstX = -3 with srcX = 0 and srcW
    // = 10 becomes srcX = 3, srcW = 7, dstX = 0.
    if (dstX < 0) { srcX -= dstX; srcW += dstX; dstX = 0; }
    if (dstY < 0) { srcY -= dstY; srcH += dstY; dstY = 0; }
    srcW = std::min(srcW, width_ - dstX);
    srcH = std::min(srcH, height_ - dstY);
    // Has to come before the rows are addressed, because after clipping to nothing the offsets may
    // lie outside either image.
    if (srcW <= 0 || srcH <= 0) return;
    for (int row = 0; row < srcH; ++row) {
        const std::uint8_t* from = &source.pixels_[(static_cast<std::size_t>(srcY + row) * source.width_ + srcX) * 4];
        std::uint8_t* to = &pixels_[(static_cast<std::size_t>(dstY + row) * width_ + dstX) * 4];
        std::memcpy(to, from, static_cast<std::size_t>(srcW) * 4);
    }
}

Pixmap Pixmap::region(int x, int y, int w, int h) const {
    // A negative size becomes 0. The result keeps the size asked for even where the part reaches
    // past this image, and those pixels stay transparent.
    Pixmap p(std::max(0, w), std::max(0, h));
    p.drawPixmap(*this, x, y, w, h, 0, 0);
    return p;
}

void Pixmap::flipVertically() {
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in. With an odd height the middle row is its own mirror and
    // stays put: 5 rows need 2 swaps.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[y * stride];
        std::uint8_t* b = &pixels_[(height_ - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

} // namespace platform::gfx
