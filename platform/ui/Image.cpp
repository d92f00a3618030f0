/*
 * Fits a drawable into the widget's rectangle and draws it there. Setters only mark the layout
 * stale; layout then works out the picture's rectangle relative to the widget's corner, and draw
 * validates first so that it uses a current one. The drawable is held by plain pointer and not
 * owned, and without one the preferred size is 0 and nothing is drawn.
 */
#include "platform/ui/Image.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Skin.h"

namespace platform::ui {

using gfx::Align;

Image::Image(Drawable* drawable, gfx::Scaling scaling, int align) : scaling_(scaling), align_(align) {
    setDrawable(drawable);
    // Comes after setDrawable, because the preferred size is read from drawable_.
    setSize(getPrefWidth(), getPrefHeight());
}

Image::Image(Skin& skin, std::string_view drawableName) : Image(&skin.getDrawable(drawableName)) {}

void Image::setDrawable(Drawable* drawable) {
    if (drawable_ == drawable) return;
    // With equal minimum sizes the preferred size stays the same, so only this widget's own fit is
    // redone. Going to or from no drawable counts as a size change.
    const bool sameSize = drawable_ != nullptr && drawable != nullptr &&
                          drawable_->getMinWidth() == drawable->getMinWidth() &&
                          drawable_->getMinHeight() == drawable->getMinHeight();
    drawable_ = drawable;
    if (sameSize)
        invalidate();
    else
        invalidateHierarchy();
}

void Image::setScaling(gfx::Scaling scaling) {
    scaling_ = scaling;
    invalidate();
}

void Image::setAlign(int align) {
    align_ = align;
    invalidate();
}

float Image::getPrefWidth() const { return drawable_ != nullptr ? drawable_->getMinWidth() : 0; }
float Image::getPrefHeight() const { return drawable_ != nullptr ? drawable_->getMinHeight() : 0; }

void Image::layout() {
    if (drawable_ == nullptr) return;
    const float width = getWidth(), height = getHeight();
    const gfx::Vector2 size = gfx::applyScaling(scaling_, drawable_->getMinWidth(), drawable_->getMinHeight(), width, height);
    imageWidth_ = size.x;
    imageHeight_ = size.y;
    // The free space goes to the side away from the alignment. A 40 wide picture in a 100 wide
    // widget gets x 0 for left, 60 for right and 30 otherwise; y grows upwards, so top takes the
    // whole free height.
    if (Align::isLeft(align_))
        imageX_ = 0;
    else if (Align::isRight(align_))
        imageX_ = width - imageWidth_;
    else
        imageX_ = (width - imageWidth_) / 2;
    if (Align::isTop(align_))
        imageY_ = height - imageHeight_;
    else if (Align::isBottom(align_))
        imageY_ = 0;
    else
        imageY_ = (height - imageHeight_) / 2;
}

void Image::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    if (drawable_ == nullptr) return;
    const gfx::Color c = getColor();
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    const float x = getX(), y = getY(), sx = getScaleX(), sy = getScaleY();
    const auto* transform = dynamic_cast<const TransformDrawable*>(drawable_);
    if (transform != nullptr && (sx != 1 || sy != 1 || getRotation() != 0)) {
        // The origin is given relative to the widget, but the batch call wants it relative to the
        // picture. With x 10, originX 50 and imageX_ 20 the picture starts at 30 with origin 30,
        // so the pivot is still at 60.
        transform->draw(batch, x + imageX_, y + imageY_, getOriginX() - imageX_, getOriginY() - imageY_, imageWidth_,
                        imageHeight_, sx, sy, getRotation());
    } else {
        drawable_->draw(batch, x + imageX_, y + imageY_, imageWidth_ * sx, imageHeight_ * sy);
    }
}

} // namespace platform::ui
