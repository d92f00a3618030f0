/*
 * Shows a picture that follows the button's state, inside an Image held in one cell. The picture
 * is chosen again before every draw, so a change of state needs no notification here; the rest of
 * the drawing is left to Button.
 */
#include "platform/ui/ImageButton.h"

#include "platform/ui/Skin.h"

namespace platform::ui {

ImageButton::ImageButton(const ImageButtonStyle& style)
    : Button(static_cast<const ButtonStyle&>(style)), style_(style) {
    auto image = std::make_unique<Image>(nullptr, gfx::Scaling::Fit);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    image_ = image.get();
    imageCell_ = &add(std::move(image));
    // Picture and background are set before the preferred size is asked for below.
    updateImage();
    setBackground(getStateDrawable());
    setSize(getPrefWidth(), getPrefHeight());
}

ImageButton::ImageButton(const Skin& skin, std::string_view styleName)
    : ImageButton(skin.get<ImageButtonStyle>(styleName)) {}

void ImageButton::setStyle(const ImageButtonStyle& style) {
    style_ = style;
    // Reads style_, so the new style has to be stored first.
    updateImage();
    Button::setStyle(style);
}

// An unset picture falls through to the next state. A pressed button without imageDown can still
// show its over picture, while a checked one under the pointer without imageCheckedOver skips
// imageOver and goes to imageChecked. The result is null when imageUp is reached and unset.
Drawable* ImageButton::getStateImage() const {
    const ImageButtonStyle& s = style_;
    if (isDisabled() && s.imageDisabled != nullptr) return s.imageDisabled;
    if (!isDisabled() && isPressed()) {
        if (isChecked() && s.imageCheckedDown != nullptr) return s.imageCheckedDown;
        if (s.imageDown != nullptr) return s.imageDown;
    }
    if (!isDisabled() && isOver()) {
        if (isChecked()) {
            if (s.imageCheckedOver != nullptr) return s.imageCheckedOver;
        } else if (s.imageOver != nullptr) {
            return s.imageOver;
        }
    }
    if (isChecked() && s.imageChecked != nullptr) return s.imageChecked;
    return s.imageUp;
}

void ImageButton::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    updateImage();
    Button::draw(batch, parentAlpha);
}

} // namespace platform::ui
