#pragma once
// A nine-patch: a region cut into a 3 x 3 grid whose corners keep their size, whose edges
// stretch along one axis and whose centre stretches both ways, so a panel or button of any
// size keeps crisp borders. By value; it points at the region's texture without owning it.

#include "platform/gfx/Color.h"
#include "platform/gfx/TextureRegion.h"

#include <array>

namespace platform::gfx {

class SpriteBatch;

class NinePatch {
public:
    NinePatch() = default;
    // left/right: widths of the fixed columns; top/bottom: heights of the fixed rows, in pixels
    // of the region. They must fit in the region (throws platform::Error otherwise).
    NinePatch(const TextureRegion& region, int left, int right, int top, int bottom);
    // A patch that only stretches (no fixed borders).
    explicit NinePatch(const TextureRegion& region) : NinePatch(region, 0, 0, 0, 0) {}

    // Draws the patch over (x, y, width, height), tinted by its colour times the batch colour.
    // A size below the fixed borders shrinks the borders proportionally.
    void draw(SpriteBatch& batch, float x, float y, float width, float height) const;

    // The patch's own tint, multiplied with the batch colour at draw time.
    void setColor(const Color& color) { color_ = color; }
    Color getColor() const { return color_; }

    float getLeftWidth() const { return left_; }
    float getRightWidth() const { return right_; }
    float getTopHeight() const { return top_; }
    float getBottomHeight() const { return bottom_; }
    float getMiddleWidth() const { return middleWidth_; }
    float getMiddleHeight() const { return middleHeight_; }
    // The smallest size at which the borders are drawn whole.
    float getTotalWidth() const { return left_ + middleWidth_ + right_; }
    float getTotalHeight() const { return top_ + middleHeight_ + bottom_; }
    float getMinWidth() const { return left_ + right_; }
    float getMinHeight() const { return top_ + bottom_; }

    // Content padding; defaults to the border sizes.
    void setPadding(float left, float right, float top, float bottom);
    float getPadLeft() const { return padLeft_ < 0 ? left_ : padLeft_; }
    float getPadRight() const { return padRight_ < 0 ? right_ : padRight_; }
    float getPadTop() const { return padTop_ < 0 ? top_ : padTop_; }
    float getPadBottom() const { return padBottom_ < 0 ? bottom_ : padBottom_; }

    // Scales the border sizes (for high-density art drawn at a smaller size).
    void scale(float scaleX, float scaleY);

    const Texture* texture() const { return patches_[4].texture(); }
    // The nine parts, row by row from the top-left: 0 1 2 / 3 4 5 / 6 7 8.
    const std::array<TextureRegion, 9>& patches() const { return patches_; }

private:
    std::array<TextureRegion, 9> patches_{};
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    float middleWidth_ = 0, middleHeight_ = 0;
    float padLeft_ = -1, padRight_ = -1, padTop_ = -1, padBottom_ = -1;
    Color color_ = Color::WHITE;
};

} // namespace platform::gfx
