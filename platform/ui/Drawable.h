#pragma once
// What widgets draw their backgrounds, knobs and pictures with: something that fills a rectangle
// and says how much room it leaves for content.
//
// Holds:
//   Drawable               the base: draw over a rectangle, content padding, minimum size, name
//   TransformDrawable      a drawable that also draws scaled and rotated about an origin
//   BaseDrawable           draws nothing: only padding and a minimum size
//   TextureRegionDrawable  one texture region (an atlas region keeps its identity, see below)
//   NinePatchDrawable      a nine-patch: borders keep their size at any size
//   TintedDrawable         another drawable multiplied by a colour
//
// Drawing uses the batch's current colour (a tinted drawable multiplies it for its draw and puts
// it back), so a widget sets the batch colour to its own colour times its parent alpha first.
// Drawables are owned by whoever made them (usually a Skin); widgets and styles point at them.

#include "platform/gfx/Color.h"
#include "platform/gfx/NinePatch.h"
#include "platform/gfx/TextureRegion.h"

#include <string>

namespace platform::gfx {
class SpriteBatch;
class AtlasRegion;
} // namespace platform::gfx

namespace platform::ui {

class Drawable {
public:
    virtual ~Drawable() = default;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    // Fills (x, y, width, height) in the batch's colour.
    virtual void draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const = 0;

    // Room left for content on each side.
    float getLeftWidth() const { return leftWidth_; }
    float getRightWidth() const { return rightWidth_; }
    float getTopHeight() const { return topHeight_; }
    float getBottomHeight() const { return bottomHeight_; }
    void setLeftWidth(float v) { leftWidth_ = v; }
    void setRightWidth(float v) { rightWidth_ = v; }
    void setTopHeight(float v) { topHeight_ = v; }
    void setBottomHeight(float v) { bottomHeight_ = v; }
    void setPadding(float top, float left, float bottom, float right);

    // The size below which it does not look right (widgets never make it smaller).
    float getMinWidth() const { return minWidth_; }
    float getMinHeight() const { return minHeight_; }
    void setMinWidth(float v) { minWidth_ = v; }
    void setMinHeight(float v) { minHeight_ = v; }
    void setMinSize(float width, float height) { minWidth_ = width; minHeight_ = height; }

    // The name a skin knows it by; empty for drawables made elsewhere.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

protected:
    Drawable() = default;
    // Takes over another drawable's padding and minimum size.
    void copyMetrics(const Drawable& other);

private:
    float leftWidth_ = 0, rightWidth_ = 0, topHeight_ = 0, bottomHeight_ = 0;
    float minWidth_ = 0, minHeight_ = 0;
    std::string name_;
};

class TransformDrawable : public Drawable {
public:
    using Drawable::draw;
    // Scaled by (scaleX, scaleY) and rotated (degrees, counter-clockwise) about (x + originX,
    // y + originY).
    virtual void draw(gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation) const = 0;
};

class BaseDrawable : public Drawable {
public:
    BaseDrawable() = default;
    void draw(gfx::SpriteBatch&, float, float, float, float) const override {}
};

// One texture region, its minimum size its size in pixels. Made from an atlas region, it
// remembers that region (getAtlasRegion) for code that must tell atlas pictures apart; the
// region it draws is its own copy, which a widget may mirror for one draw and mirror back.
class TextureRegionDrawable : public TransformDrawable {
public:
    explicit TextureRegionDrawable(const gfx::TextureRegion& region);
    explicit TextureRegionDrawable(const gfx::AtlasRegion& region);

    using TransformDrawable::draw;
    void draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const override;
    void draw(gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width, float height,
              float scaleX, float scaleY, float rotation) const override;

    gfx::TextureRegion& getRegion() { return region_; }
    const gfx::TextureRegion& getRegion() const { return region_; }
    // Replaces the region (and forgets the atlas region); the minimum size follows it.
    void setRegion(const gfx::TextureRegion& region);
    // The atlas region it was made from, or none.
    const gfx::AtlasRegion* getAtlasRegion() const { return atlasRegion_; }

private:
    gfx::TextureRegion region_;
    const gfx::AtlasRegion* atlasRegion_ = nullptr;
};

// Padding from the patch's content padding, minimum size the patch's whole size.
class NinePatchDrawable : public Drawable {
public:
    explicit NinePatchDrawable(const gfx::NinePatch& patch);

    void draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const override;

    gfx::NinePatch& getPatch() { return patch_; }
    const gfx::NinePatch& getPatch() const { return patch_; }

private:
    gfx::NinePatch patch_;
};

// Draws `base` (which must outlive it) with the batch colour multiplied by `tint`; padding and
// minimum size start as the base's.
class TintedDrawable : public TransformDrawable {
public:
    TintedDrawable(const Drawable& base, const gfx::Color& tint);

    using TransformDrawable::draw;
    void draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const override;
    // Rotated only when the base is a TransformDrawable; otherwise drawn upright and scaled.
    void draw(gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width, float height,
              float scaleX, float scaleY, float rotation) const override;

    const Drawable& getBase() const { return base_; }
    const gfx::Color& getTint() const { return tint_; }
    void setTint(const gfx::Color& tint) { tint_ = tint; }

private:
    const Drawable& base_;
    gfx::Color tint_;
};

} // namespace platform::ui
