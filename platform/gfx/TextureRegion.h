#pragma once
// A rectangle of a texture, by value: texture coordinates (u, v) at the top-left texel corner and
// (u2, v2) at the bottom-right one (v grows downwards, as image rows do), plus the same rectangle
// in pixels. Flipping swaps the coordinates in place, so a drawn region shows mirrored.
//
// The region points at its texture without owning it: whoever owns the texture (an atlas, a
// font, the asset manager) outlives the regions it hands out.

#include "platform/gfx/Texture.h"

#include <vector>

namespace platform::gfx {

class TextureRegion {
public:
    TextureRegion() = default;
    // The whole texture.
    explicit TextureRegion(const Texture& texture);
    // A rectangle in pixels, (x, y) being its top-left corner in image rows.
    TextureRegion(const Texture& texture, int x, int y, int width, int height);
    TextureRegion(const Texture& texture, float u, float v, float u2, float v2);
    // A rectangle of another region, in pixels relative to its top-left corner.
    TextureRegion(const TextureRegion& region, int x, int y, int width, int height);

    const Texture* texture() const { return texture_; }
    bool hasTexture() const { return texture_ != nullptr; }
    void setTexture(const Texture& texture) { texture_ = &texture; }

    void setRegion(int x, int y, int width, int height);
    void setRegion(float u, float v, float u2, float v2);
    void setRegion(const TextureRegion& other) { *this = other; }

    float u() const { return u_; }
    float v() const { return v_; }
    float u2() const { return u2_; }
    float v2() const { return v2_; }
    void setU(float u) { u_ = u; }
    void setV(float v) { v_ = v; }
    void setU2(float u2) { u2_ = u2; }
    void setV2(float v2) { v2_ = v2; }

    // Pixel rectangle, independent of flipping.
    int regionX() const;
    int regionY() const;
    int regionWidth() const { return width_; }
    int regionHeight() const { return height_; }

    // Mirrors the region: x swaps u and u2, y swaps v and v2. Flipping twice restores it.
    void flip(bool x, bool y);
    bool isFlipX() const { return u_ > u2_; }
    bool isFlipY() const { return v_ > v2_; }

    // Moves the texture coordinates by a fraction of the texture (for scrolling backgrounds).
    void scroll(float xAmount, float yAmount);

    // Cuts the region into tiles of tileWidth x tileHeight pixels: result[row][column], row 0 at
    // the top of the image. Leftover pixels on the right and bottom are dropped.
    std::vector<std::vector<TextureRegion>> split(int tileWidth, int tileHeight) const;

    bool operator==(const TextureRegion&) const = default;

private:
    const Texture* texture_ = nullptr;
    float u_ = 0, v_ = 0, u2_ = 0, v2_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace platform::gfx
