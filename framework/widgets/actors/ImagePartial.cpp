/*
 * Shows part of an image by cutting the screen rectangle and the texture coordinates by the same
 * fraction, so the picture is cropped and not squeezed. Each draw goes through drawPartial, which
 * finds the texture region, asks the class's quad function for the geometry and hands the result
 * to the batch. The quad functions only compute, and they count on fills that clampFill has
 * already limited.
 */
#include "framework/widgets/actors/ImagePartial.h"

#include "framework/widgets/SuperImage.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/ui/Drawable.h"

#include <algorithm>
#include <cmath>

namespace zoltra::actors {

using platform::gfx::SpriteBatch;
using platform::gfx::TextureRegion;

float clampFill(float fill) {
    // Handled apart because a NaN has no order against the bounds, which std::clamp relies on.
    // Ordinary values are limited: 1.2 becomes 1 and -0.3 becomes 0.
    if (std::isnan(fill)) return fill;
    return std::clamp(fill, 0.0f, 1.0f);
}

namespace {

const platform::ui::TextureRegionDrawable* regionOf(const DrawableRef& drawable) {
    return dynamic_cast<const platform::ui::TextureRegionDrawable*>(drawable.get());
}

// Draws the quad of a region drawable (in the actor's colour when `tint`, restoring the batch's),
// or any other drawable whole over the actor.
template <class QuadOf> void drawPartial(const platform::scene::Actor& actor, const DrawableRef& drawable,
                                         SpriteBatch& batch, bool tint, QuadOf quadOf) {
    if (!drawable) return;
    const platform::ui::TextureRegionDrawable* regionDrawable = regionOf(drawable);
    // The drawable is known to be non-null here, so null means it is of another kind, with no
    // single region to cut. The tint flag and quadOf are not used on this path.
    if (regionDrawable == nullptr) {
        drawable->draw(batch, actor.getX(), actor.getY(), actor.getWidth(), actor.getHeight());
        return;
    }
    const TextureRegion& region = regionDrawable->getRegion();
    if (region.texture() == nullptr) return;
    const PartialQuad q = quadOf(region);
    // Held by value because the old colour is needed after setColor has replaced it. The batch is
    // shared, so a tint left in place would colour whatever is drawn next.
    const platform::gfx::Color previous = batch.getColor();
    if (tint) batch.setColor(actor.getColor());
    batch.draw(*region.texture(), q.x, q.y, q.width, q.height, q.u, q.v, q.u2, q.v2);
    if (tint) batch.setColor(previous);
}

} // namespace

PartialImageBase::PartialImageBase(const widgets::SuperImage& image)
    : PartialImageBase(image.getDrawableRef(), image.getX(), image.getY(), image.getWidth(), image.getHeight()) {}

PartialImageBase::PartialImageBase(DrawableRef source, float x, float y, float width, float height)
    : drawable(std::move(source)) {
    setBounds(x, y, width, height);
}

void PartialImageBase::setHorizontalFillFactor(float fill) { horizontalFillFactor = clampFill(fill); }
void PartialImageBase::setVerticalFillFactor(float fill) { verticalFillFactor = clampFill(fill); }

void PartialImageBase::draw(SpriteBatch& batch, float) {
    // Both tints and quad are virtual, so a subclass can change colouring or geometry without
    // overriding draw.
    drawPartial(*this, drawable, batch, tints(), [this](const TextureRegion& r) { return quad(r); });
}

PartialQuad ImagePartial::quad(const TextureRegion& region) const {
    const float uLeft = region.u(), uRight = region.u2(), vTop = region.v(), vBottom = region.v2();
    // The same factor scales the width below. For a width of 200, a fill of 0.25 and u from 0.5 to
    // 0.7, the quad is 50 wide and ends at u 0.55.
    const float uFill = uLeft + (uRight - uLeft) * horizontalFillFactor;
    const float vPart = vTop + (vBottom - vTop) * verticalFillFactor;
    PartialQuad q{getX(), getY(), getWidth() * horizontalFillFactor, getHeight() * verticalFillFactor, uLeft, vTop,
                  uFill,  vPart};
    // Swapping the ends turns the same strip of texture over and leaves the rectangle alone; the
    // top row then lies at the upper edge.
    if (flipY) std::swap(q.v, q.v2);
    return q;
}

PartialQuad ImagePartialInverted::quad(const TextureRegion& region) const {
    const float uLeft = region.u(), uRight = region.u2(), vTop = region.v(), vBottom = region.v2();
    const float uFill = uLeft + (uRight - uLeft) * horizontalFillFactor;
    const float height = getHeight() * verticalFillFactor;
    // The rectangle is raised by the unfilled height, so it hangs from the actor's top edge and
    // grows downwards. With y 10, height 100 and fill 0.3 it is 30 high and starts at 80, its top
    // staying at 110.
    PartialQuad q{getX(),
                  getY() + getHeight() - height,
                  getWidth() * horizontalFillFactor,
                  height,
                  uLeft,
                  vBottom,
                  uFill,
                  vBottom - (vBottom - vTop) * verticalFillFactor};
    if (flipY) std::swap(q.v, q.v2);
    return q;
}

// Measured from the bottom row up: with v from 0.2 to 0.6 and a vertical fill of 0.5, the lower
// edge gets 0.6 and the upper edge 0.4.
PartialQuad ImagePartial2::quad(const TextureRegion& region) const {
    const float uLeft = region.u(), uRight = region.u2(), vTop = region.v(), vBottom = region.v2();
    return {getX(),
            getY(),
            getWidth() * horizontalFillFactor,
            getHeight() * verticalFillFactor,
            uLeft,
            vBottom,
            uLeft + (uRight - uLeft) * horizontalFillFactor,
            vBottom - (vBottom - vTop) * verticalFillFactor};
}

ImageHorizontalRun::ImageHorizontalRun(const widgets::SuperImage& image)
    : ImageHorizontalRun(image.getDrawableRef(), image.getX(), image.getY(), image.getWidth(), image.getHeight()) {}

ImageHorizontalRun::ImageHorizontalRun(DrawableRef source, float x, float y, float width, float height)
    : drawable(std::move(source)) {
    setBounds(x, y, width, height);
}

void ImageHorizontalRun::setFillFactor(float fill) { fillFactor = clampFill(fill); }

PartialQuad ImageHorizontalRun::quad(const TextureRegion& region) const {
    const float uLeft = region.u(), uRight = region.u2(), vTop = region.v(), vBottom = region.v2();
    const float du = uRight - uLeft;
    const float centre = uLeft + du * fillFactor;
    // Both ends are held inside the region so the strip cannot show neighbouring parts of the
    // texture. At fill 0 or 1 only the inner half of it remains.
    const float uL = std::max(centre - areaWidthDiv2, uLeft);
    const float uR = std::min(centre + areaWidthDiv2, uRight);
    const float width = getWidth();
    // Turns the strip's u range into a share of the actor's width, which needs uRight to be above
    // uLeft. With u from 0.2 to 0.6, fill 0.5, half width 0.05 and an actor 200 wide, the strip
    // covers u 0.35 to 0.45, so it starts 75 in and is 50 wide.
    return {getX() + width * (uL - uLeft) / du, getY(), width * (uR - uL) / du, getHeight(), uL, vBottom, uR, vTop};
}

void ImageHorizontalRun::draw(SpriteBatch& batch, float) {
    drawPartial(*this, drawable, batch, true, [this](const TextureRegion& r) { return quad(r); });
}

} // namespace zoltra::actors
