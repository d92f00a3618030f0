#pragma once
// A button with a picture: an Image in one cell, showing the picture of the state (first that is
// set: disabled; pressed: checkedDown when checked, down; over: checkedOver when checked, over;
// checked; up).

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform::ui {

class ImageButton : public Button {
public:
    explicit ImageButton(const ImageButtonStyle& style);
    explicit ImageButton(const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);

    const ButtonStyle& getButtonStyle() const override { return style_; }
    const ImageButtonStyle& getStyle() const { return style_; }
    // Re-applies the style: the picture follows at once.
    void setStyle(const ImageButtonStyle& style);

    Image& getImage() const { return *image_; }
    Cell& getImageCell() const { return *imageCell_; }
    // The picture of the current state.
    Drawable* getStateImage() const;

    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    void updateImage() { image_->setDrawable(getStateImage()); }

    ImageButtonStyle style_;
    Image* image_ = nullptr;
    Cell* imageCell_ = nullptr;
};

} // namespace platform::ui
