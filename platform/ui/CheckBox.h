#pragma once
// A toggle button drawn as a box picture (on or off, over and disabled variants) followed by
// its caption, left aligned. A click flips it and fires a ChangeEvent.

#include "platform/ui/Image.h"
#include "platform/ui/TextButton.h"

namespace platform::ui {

class CheckBox : public TextButton {
public:
    CheckBox(std::string_view text, const CheckBoxStyle& style);
    CheckBox(std::string_view text, const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);

    const CheckBoxStyle& getStyle() const { return style_; }
    void setStyle(const CheckBoxStyle& style);

    Image& getImage() const { return *image_; }
    Cell& getImageCell() const { return *imageCell_; }
    // The box picture of the current state.
    Drawable* getBoxDrawable() const;

    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    CheckBoxStyle style_;
    Image* image_ = nullptr;
    Cell* imageCell_ = nullptr;
};

} // namespace platform::ui
