/*
 * Keeps the drawables' metrics and passes their drawing on. Padding and minimum size are copied
 * once from the source (a region's pixel size, a patch's metrics or a base drawable's fields) and
 * are plain numbers afterwards, so changing them leaves the source alone. Drawing does not read
 * them: the caller's rectangle goes on to the batch, the patch or the wrapped drawable.
 */
#include "platform/ui/Drawable.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"

namespace platform::ui {

void Drawable::setPadding(float top, float left, float bottom, float right) {
    topHeight_ = top;
    leftWidth_ = left;
    bottomHeight_ = bottom;
    rightWidth_ = right;
}

// Copies values only, and not the name; later changes to the other drawable are not followed.
void Drawable::copyMetrics(const Drawable& other) {
    setPadding(other.getTopHeight(), other.getLeftWidth(), other.getBottomHeight(), other.getRightWidth());
    setMinSize(other.getMinWidth(), other.getMinHeight());
}

// --- region -----------------------------------------------------------------------------------

TextureRegionDrawable::TextureRegionDrawable(const gfx::TextureRegion& region) { setRegion(region); }

TextureRegionDrawable::TextureRegionDrawable(const gfx::AtlasRegion& region) {
    setRegion(region);
    // Must come after setRegion, which clears this pointer. Only the address is kept, so the atlas
    // region has to outlive its use through getAtlasRegion.
    atlasRegion_ = &region;
}

void TextureRegionDrawable::setRegion(const gfx::TextureRegion& region) {
    region_ = region;
    atlasRegion_ = nullptr;
    setMinSize(static_cast<float>(region.regionWidth()), static_cast<float>(region.regionHeight()));
}

void TextureRegionDrawable::draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const {
    // A region without a texture draws nothing and leaves the batch untouched.
    if (!region_.hasTexture()) return;
    batch.draw(region_, x, y, width, height);
}

void TextureRegionDrawable::draw(gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
                                 float height, float scaleX, float scaleY, float rotation) const {
    if (!region_.hasTexture()) return;
    batch.draw(region_, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

// --- nine-patch -------------------------------------------------------------------------------

NinePatchDrawable::NinePatchDrawable(const gfx::NinePatch& patch) : patch_(patch) {
    setPadding(patch.getPadTop(), patch.getPadLeft(), patch.getPadBottom(), patch.getPadRight());
    setMinSize(patch.getTotalWidth(), patch.getTotalHeight());
}

void NinePatchDrawable::draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const {
    if (patch_.texture() == nullptr) return;
    patch_.draw(batch, x, y, width, height);
}

// --- tinted -----------------------------------------------------------------------------------

TintedDrawable::TintedDrawable(const Drawable& base, const gfx::Color& tint) : base_(base), tint_(tint) {
    copyMetrics(base);
}

void TintedDrawable::draw(gfx::SpriteBatch& batch, float x, float y, float width, float height) const {
    // The old colour is put back after the draw so the tint does not spread to whatever is drawn
    // next. When the base is itself tinted, it multiplies the colour set here, so nested tints
    // combine.
    const gfx::Color old = batch.getColor();
    batch.setColor(old * tint_);
    base_.draw(batch, x, y, width, height);
    batch.setColor(old);
}

void TintedDrawable::draw(gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
                          float height, float scaleX, float scaleY, float rotation) const {
    const gfx::Color old = batch.getColor();
    batch.setColor(old * tint_);
    // The fallback scales the rectangle about the origin by hand. With x 10, originX 20, width 40
    // and scaleX 2 it starts at 10 + 20 - 40 = -10 and is 80 wide, so the origin point at 30 stays
    // where it was.
    if (const auto* transform = dynamic_cast<const TransformDrawable*>(&base_))
        transform->draw(batch, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
    else
        base_.draw(batch, x + originX - originX * scaleX, y + originY - originY * scaleY, width * scaleX,
                   height * scaleY);
    batch.setColor(old);
}

} // namespace platform::ui
