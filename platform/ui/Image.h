#pragma once
// A picture: one drawable fitted into the widget by a scaling rule (platform::gfx::Scaling) and
// placed by an alignment; drawn with the image's colour, and with its scale and rotation when
// the drawable can be transformed. Its preferred size is the drawable's minimum size.

#include "platform/gfx/Align.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Widget.h"

#include <string_view>

namespace platform::ui {

class Drawable;
class Skin;

class Image : public scene::Widget {
public:
    Image() = default;
    explicit Image(Drawable* drawable, gfx::Scaling scaling = gfx::Scaling::Stretch, int align = gfx::Align::center);
    // The skin's drawable of that name (the placeholder when it has none).
    Image(Skin& skin, std::string_view drawableName);

    Drawable* getDrawable() const { return drawable_; }
    void setDrawable(Drawable* drawable);
    gfx::Scaling getScaling() const { return scaling_; }
    void setScaling(gfx::Scaling scaling);
    int getAlign() const { return align_; }
    void setAlign(int align);

    // The picture's place and size inside the widget, after layout (validates).
    float getImageX() { validate(); return imageX_; }
    float getImageY() { validate(); return imageY_; }
    float getImageWidth() { validate(); return imageWidth_; }
    float getImageHeight() { validate(); return imageHeight_; }

    float getMinWidth() const override { return 0; }
    float getMinHeight() const override { return 0; }
    float getPrefWidth() const override;
    float getPrefHeight() const override;
    void layout() override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    Drawable* drawable_ = nullptr;
    gfx::Scaling scaling_ = gfx::Scaling::Stretch;
    int align_ = gfx::Align::center;
    float imageX_ = 0, imageY_ = 0, imageWidth_ = 0, imageHeight_ = 0;
};

} // namespace platform::ui
