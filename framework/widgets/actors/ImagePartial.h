#pragma once
// Images that show only a part of themselves, sized by fill factors: progress bars, energy
// meters, gauges. Each grows to the right with its horizontal fill and shows the left part of
// the image; the drawn part keeps the scale the whole image has at the actor's full size.
//
// Holds: PartialQuad (what one draw puts on screen), PartialImageBase, ImagePartial, ImagePartialInverted,
// ImagePartial2, ImageHorizontalRun.
//
// With a W x H actor, fills hF and vF, a region with u from uLeft to uRight and v from vTop (the
// image's top row, unflipped) to vBottom, and uFill = uLeft + (uRight - uLeft) * hF:
//
//   kind                       rectangle                      v at bottom edge      v at top edge
//   ImagePartial               (x, y, W hF, H vF)             vTop                  vTop + (vBottom - vTop) vF
//   ImagePartial, flipY        same                           vTop + (vBottom-vTop) vF   vTop
//   ImagePartial2              (x, y, W hF, H vF)             vBottom               vBottom - (vBottom - vTop) vF
//   ImagePartialInverted       (x, y + H - H vF, W hF, H vF)  vBottom               vBottom - (vBottom - vTop) vF
//   ImagePartialInverted, flipY  same                         vBottom - (vBottom-vTop) vF   vBottom
//
// u runs from uLeft at the left edge to uFill at the right. A drawable that is not one texture
// region is drawn whole over the actor, whatever the fills. ImagePartial, ImagePartial2 and
// ImageHorizontalRun draw in the actor's colour and put the batch colour back afterwards;
// ImagePartialInverted draws in whatever colour the batch holds. None applies the parent alpha.

#include "framework/widgets/properties/PropertyValue.h"
#include "platform/gfx/TextureRegion.h"
#include "platform/scene/Actor.h"

namespace zoltra::widgets {
class SuperImage;
}

namespace zoltra::actors {

using widgets::properties::DrawableRef;

// One textured quad: (u, v) at its bottom-left corner, (u2, v2) at its top-right corner.
struct PartialQuad {
    float x = 0, y = 0, width = 0, height = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    bool operator==(const PartialQuad&) const = default;
};

// What the partial images share: the drawable taken from the source image, and the fills.
class PartialImageBase : public platform::scene::Actor {
public:
    // Stored clamped to [0, 1] (a NaN as it is).
    void setHorizontalFillFactor(float fill);
    void setVerticalFillFactor(float fill);
    float getHorizontalFillFactor() const { return horizontalFillFactor; }
    float getVerticalFillFactor() const { return verticalFillFactor; }
    const DrawableRef& getDrawable() const { return drawable; }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // What a draw puts on screen for a region.
    virtual PartialQuad quad(const platform::gfx::TextureRegion& region) const = 0;

protected:
    // Takes the image's current drawable, position and size once.
    explicit PartialImageBase(const widgets::SuperImage& image);
    PartialImageBase(DrawableRef drawable, float x, float y, float width, float height);
    // Whether the draw sets the batch colour to the actor's (and restores it).
    virtual bool tints() const { return true; }

    DrawableRef drawable;
    float horizontalFillFactor = 1.0f;
    float verticalFillFactor = 1.0f;
};

class ImagePartial : public PartialImageBase {
public:
    explicit ImagePartial(const widgets::SuperImage& image) : PartialImageBase(image) {}
    ImagePartial(DrawableRef drawable, float x, float y, float width, float height)
        : PartialImageBase(std::move(drawable), x, y, width, height) {}

    void setFlipY(bool flip) { flipY = flip; }
    bool getFlipY() const { return flipY; }
    PartialQuad quad(const platform::gfx::TextureRegion& region) const override;

protected:
    bool flipY = false;
};

class ImagePartialInverted : public ImagePartial {
public:
    using ImagePartial::ImagePartial;
    PartialQuad quad(const platform::gfx::TextureRegion& region) const override;

protected:
    bool tints() const override { return false; }
};

// Like ImagePartial without flipY: the bottom part, upright, growing upwards.
class ImagePartial2 : public PartialImageBase {
public:
    explicit ImagePartial2(const widgets::SuperImage& image) : PartialImageBase(image) {}
    ImagePartial2(DrawableRef drawable, float x, float y, float width, float height)
        : PartialImageBase(std::move(drawable), x, y, width, height) {}

    PartialQuad quad(const platform::gfx::TextureRegion& region) const override;
};

// A vertical strip of the image, areaWidth wide (in texture coordinates, a fraction of the
// whole texture's width), centred at fillFactor across the image: a highlight that sweeps a bar.
class ImageHorizontalRun : public platform::scene::Actor {
public:
    explicit ImageHorizontalRun(const widgets::SuperImage& image);
    ImageHorizontalRun(DrawableRef drawable, float x, float y, float width, float height);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    void setFillFactor(float fill);
    float getHorizontalFillFactor() const { return fillFactor; }
    void setAreaWidth(float width) {
        areaWidth = width;
        areaWidthDiv2 = width * 0.5f;
    }
    float getAreaWidth() const { return areaWidth; }
    PartialQuad quad(const platform::gfx::TextureRegion& region) const;

private:
    DrawableRef drawable;
    float fillFactor = 1.0f;
    float areaWidth = 0.1f;
    float areaWidthDiv2 = 0.05f;
};

// [0, 1], a NaN passing as it is.
float clampFill(float fill);

} // namespace zoltra::actors
