/*
 * Cuts a region into nine sub-regions once, at construction, and lays them out anew for the target
 * rectangle on each draw. The integer borders fix the cuts in the texture, while their float
 * copies set the drawn sizes, so scale changes what is drawn without touching the cuts. Parts are
 * indexed row * 3 + column with row 0 at the top of the image, whereas the drawing y axis points
 * up.
 */
#include "platform/gfx/NinePatch.h"

#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"

namespace platform::gfx {

NinePatch::NinePatch(const TextureRegion& region, int left, int right, int top, int bottom) {
    const int w = region.regionWidth(), h = region.regionHeight();
    // This check comes before the border check, whose message reads the texture's name.
    if (!region.hasTexture()) throw Error("", "nine-patch of a region without a texture");
    if (left < 0 || right < 0 || top < 0 || bottom < 0 || left + right > w || top + bottom > h)
        throw Error(region.texture()->name(), "nine-patch borders " + std::to_string(left) + "," + std::to_string(right) +
                                                   "," + std::to_string(top) + "," + std::to_string(bottom) +
                                                   " do not fit a region of " + std::to_string(w) + "x" +
                                                   std::to_string(h));
    const int midW = w - left - right, midH = h - top - bottom;
    // A region 30 wide with left 8 and right 10 has a middle of 12: columns start at 0, 8 and 20
    // and are 8, 12 and 10 wide.
    const int colX[3] = {0, left, left + midW};
    const int colW[3] = {left, midW, right};
    const int rowY[3] = {0, top, top + midH};
    const int rowH[3] = {top, midH, bottom};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) patches_[r * 3 + c] = TextureRegion(region, colX[c], rowY[r], colW[c], rowH[r]);
    // A stretched part keeps half a texel away from its neighbours, so that linear filtering
    // does not smear the border's colour across the stretched middle.
    const float halfU = 0.5f / static_cast<float>(region.texture()->width());
    const float halfV = 0.5f / static_cast<float>(region.texture()->height());
    // Parts 1, 4 and 7 form the middle column. One texel of width shrinks to its centre line; with
    // no width at all the inset would make u and u2 cross, hence the test.
    if (midW > 0)
        for (int r = 0; r < 3; ++r) {
            TextureRegion& p = patches_[r * 3 + 1];
            p.setU(p.u() + halfU);
            p.setU2(p.u2() - halfU);
        }
    // The middle row, parts 3 to 5, is inset the same way in v, so the centre part 4 ends up inset
    // on both axes.
    if (midH > 0)
        for (int c = 0; c < 3; ++c) {
            TextureRegion& p = patches_[3 + c];
            p.setV(p.v() + halfV);
            p.setV2(p.v2() - halfV);
        }
    left_ = static_cast<float>(left);
    right_ = static_cast<float>(right);
    top_ = static_cast<float>(top);
    bottom_ = static_cast<float>(bottom);
    middleWidth_ = static_cast<float>(midW);
    middleHeight_ = static_cast<float>(midH);
}

void NinePatch::setPadding(float left, float right, float top, float bottom) {
    padLeft_ = left;
    padRight_ = right;
    padTop_ = top;
    padBottom_ = bottom;
}

void NinePatch::scale(float scaleX, float scaleY) {
    left_ *= scaleX;
    right_ *= scaleX;
    top_ *= scaleY;
    bottom_ *= scaleY;
    middleWidth_ *= scaleX;
    middleHeight_ *= scaleY;
    // A negative padding means "use the border size", and the getters then return the border
    // scaled above, so only explicit paddings are scaled here.
    if (padLeft_ >= 0) padLeft_ *= scaleX;
    if (padRight_ >= 0) padRight_ *= scaleX;
    if (padTop_ >= 0) padTop_ *= scaleY;
    if (padBottom_ >= 0) padBottom_ *= scaleY;
}

void NinePatch::draw(SpriteBatch& batch, float x, float y, float width, float height) const {
    // The constructor refuses a region without a texture, so this catches a default-constructed
    // patch.
    if (!patches_[4].hasTexture()) return;
    // Too small for the borders: they shrink in proportion and the middle disappears.
    float l = left_, r = right_, t = top_, b = bottom_;
    if (width < l + r && l + r > 0) {
        // Borders of 20 and 40 in a width of 30 give k = 0.5, so they are drawn 10 and 20 wide and
        // midW comes out as 0.
        const float k = width / (l + r);
        l *= k;
        r *= k;
    }
    if (height < t + b && t + b > 0) {
        const float k = height / (t + b);
        t *= k;
        b *= k;
    }
    const float midW = width - l - r, midH = height - t - b;
    const float colX[3] = {x, x + l, x + l + midW};
    const float colW[3] = {l, midW, r};
    // Row 0 is the top of the image, drawn at the top of the rectangle.
    const float rowY[3] = {y + b + midH, y + b, y};
    const float rowH[3] = {t, midH, b};

    const Color previous = batch.getColor();
    const bool tinted = color_ != Color::WHITE;
    if (tinted) batch.setColor(previous * color_);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const TextureRegion& part = patches_[row * 3 + col];
            // Skips parts with nothing to show, either because the border or middle has no pixels
            // in the region or because no room is left for it in the target.
            if (part.regionWidth() == 0 || part.regionHeight() == 0 || colW[col] <= 0 || rowH[row] <= 0) continue;
            batch.draw(part, colX[col], rowY[row], colW[col], rowH[row]);
        }
    }
    // The batch gets its own colour back, so the tint does not reach whatever is drawn next.
    if (tinted) batch.setColor(previous);
}

} // namespace platform::gfx
