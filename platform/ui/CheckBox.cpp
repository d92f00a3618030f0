/*
 * Builds on a toggling text button by placing a picture ahead of the caption and choosing that
 * picture from the checked, disabled and over states. The choice is a pure lookup in the style
 * copy, made at construction, on a style change and again at each draw.
 */
#include "platform/ui/CheckBox.h"

#include "platform/gfx/Align.h"
#include "platform/ui/Skin.h"

namespace platform::ui {

CheckBox::CheckBox(std::string_view text, const CheckBoxStyle& style)
    : TextButton(text, static_cast<const TextButtonStyle&>(style), false), style_(style) {
    setToggle(true);
    auto image = std::make_unique<Image>(style_.checkboxOff, gfx::Scaling::None);
    image_ = image.get();
    imageCell_ = &add(std::move(image));
    Cell& labelCell = add(takeLabel());
    setLabelCell(labelCell);
    getLabel().setAlignment(gfx::Align::left);
    image_->setDrawable(getBoxDrawable());
    setSize(getPrefWidth(), getPrefHeight());
}

CheckBox::CheckBox(std::string_view text, const Skin& skin, std::string_view styleName)
    : CheckBox(text, skin.get<CheckBoxStyle>(styleName)) {}

void CheckBox::setStyle(const CheckBoxStyle& style) {
    // The copy comes first because getBoxDrawable reads it.
    style_ = style;
    image_->setDrawable(getBoxDrawable());
    TextButton::setStyle(style);
}

// Missing pictures fall through to the next best: a checked, disabled box without
// checkboxOnDisabled shows checkboxOn, and not checkboxOnOver, since over is forced false while
// disabled.
Drawable* CheckBox::getBoxDrawable() const {
    const CheckBoxStyle& s = style_;
    if (isDisabled()) {
        if (isChecked() && s.checkboxOnDisabled != nullptr) return s.checkboxOnDisabled;
        if (!isChecked() && s.checkboxOffDisabled != nullptr) return s.checkboxOffDisabled;
    }
    const bool over = isOver() && !isDisabled();
    if (isChecked() && s.checkboxOn != nullptr) return over && s.checkboxOnOver != nullptr ? s.checkboxOnOver : s.checkboxOn;
    if (over && s.checkboxOver != nullptr) return s.checkboxOver;
    return s.checkboxOff;
}

void CheckBox::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    image_->setDrawable(getBoxDrawable());
    TextButton::draw(batch, parentAlpha);
}

} // namespace platform::ui
