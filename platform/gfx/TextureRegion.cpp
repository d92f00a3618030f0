/*
 * Stores a rectangle as texture coordinates plus an unsigned pixel size. The constructors set the
 * texture first and then go through setRegion, which needs its size to convert. The pixel position
 * is not stored but worked out from the coordinates, and sub-regions and tiles start from it.
 */
#include "platform/gfx/TextureRegion.h"

#include <cmath>
#include <utility>

namespace platform::gfx {

TextureRegion::TextureRegion(const Texture& texture) : texture_(&texture) {
    setRegion(0, 0, texture.width(), texture.height());
}

TextureRegion::TextureRegion(const Texture& texture, int x, int y, int width, int height) : texture_(&texture) {
    setRegion(x, y, width, height);
}

TextureRegion::TextureRegion(const Texture& texture, float u, float v, float u2, float v2) : texture_(&texture) {
    setRegion(u, v, u2, v2);
}

// The offset counts from the parent's left and top image edges even when the parent is flipped,
// and the new region starts unflipped.
TextureRegion::TextureRegion(const TextureRegion& region, int x, int y, int width, int height)
    : texture_(region.texture_) {
    setRegion(region.regionX() + x, region.regionY() + y, width, height);
}

// On a texture 64 wide, x 16 and width 32 give u 0.25 and u2 0.75. A negative width, such as x 48
// and width -32, covers the same pixels mirrored.
void TextureRegion::setRegion(int x, int y, int width, int height) {
    const float invW = 1.0f / static_cast<float>(texture_->width());
    const float invH = 1.0f / static_cast<float>(texture_->height());
    u_ = x * invW;
    v_ = y * invH;
    u2_ = (x + width) * invW;
    v2_ = (y + height) * invH;
    width_ = std::abs(width);
    height_ = std::abs(height);
}

void TextureRegion::setRegion(float u, float v, float u2, float v2) {
    const int tw = texture_->width(), th = texture_->height();
    // Rounded, since float error can leave the product just under a whole pixel, which a plain
    // cast would cut off.
    width_ = static_cast<int>(std::lround(std::abs(u2 - u) * tw));
    height_ = static_cast<int>(std::lround(std::abs(v2 - v) * th));
    u_ = u;
    v_ = v;
    u2_ = u2;
    v2_ = v2;
}

int TextureRegion::regionX() const {
    return texture_ ? static_cast<int>(std::lround(std::min(u_, u2_) * texture_->width())) : 0;
}

int TextureRegion::regionY() const {
    return texture_ ? static_cast<int>(std::lround(std::min(v_, v2_) * texture_->height())) : 0;
}

void TextureRegion::flip(bool x, bool y) {
    if (x) std::swap(u_, u2_);
    if (y) std::swap(v_, v2_);
}

void TextureRegion::scroll(float xAmount, float yAmount) {
    if (xAmount != 0) {
        const float width = u2_ - u_;
        // Wrapping keeps the coordinate small: 0.75 moved by 0.5 becomes 0.25. fmod keeps the
        // sign, so scrolling backwards can leave u_ negative, and u2_ may pass 1.
        u_ = std::fmod(u_ + xAmount, 1.0f);
        u2_ = u_ + width;
    }
    if (yAmount != 0) {
        const float height = v2_ - v_;
        v_ = std::fmod(v_ + yAmount, 1.0f);
        v2_ = v_ + height;
    }
}

std::vector<std::vector<TextureRegion>> TextureRegion::split(int tileWidth, int tileHeight) const {
    std::vector<std::vector<TextureRegion>> tiles;
    if (!texture_ || tileWidth <= 0 || tileHeight <= 0) return tiles;
    const int x0 = regionX(), y0 = regionY();
    // Whole tiles only: a region of 70 x 40 pixels cut by 32 gives one row of two columns.
    const int rows = height_ / tileHeight;
    const int cols = width_ / tileWidth;
    tiles.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        tiles[r].reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c)
            tiles[r].emplace_back(*texture_, x0 + c * tileWidth, y0 + r * tileHeight, tileWidth, tileHeight);
    }
    return tiles;
}

} // namespace platform::gfx
