/*
 * Shows a button whose face is a centred text label. The label takes its font from the style when
 * the button is built or restyled, but its colour is picked from the button's state at each draw.
 * The other constructors delegate to the one taking addLabel, which puts the label in a cell or
 * holds it back.
 */
#include "platform/ui/TextButton.h"

#include "platform/gfx/Align.h"
#include "platform/ui/Skin.h"

namespace platform::ui {

namespace {

LabelStyle labelStyleOf(const TextButtonStyle& style) {
    LabelStyle l;
    l.font = style.font;
    l.fontColor = style.fontColor;
    return l;
}

} // namespace

TextButton::TextButton(std::string_view text, const TextButtonStyle& style, bool addLabel)
    : Button(static_cast<const ButtonStyle&>(style)), style_(style) {
    auto label = std::make_unique<Label>(text, labelStyleOf(style_));
    label->setAlignment(gfx::Align::center);
    // Taken before the move below empties the unique_ptr; label_ owns nothing.
    label_ = label.get();
    if (addLabel)
        labelCell_ = &add(std::move(label)).expand().fill();
    else
        pendingLabel_ = std::move(label);
    // Comes before measuring, because unset padding is the background's and counts in the
    // preferred size.
    setBackground(getStateDrawable());
    setSize(getPrefWidth(), getPrefHeight());
}

TextButton::TextButton(std::string_view text, const TextButtonStyle& style) : TextButton(text, style, true) {}

TextButton::TextButton(std::string_view text, const Skin& skin, std::string_view styleName)
    : TextButton(text, skin.get<TextButtonStyle>(styleName)) {}

void TextButton::setStyle(const TextButtonStyle& style) {
    style_ = style;
    label_->setStyle(labelStyleOf(style_));
    Button::setStyle(style);
}

std::optional<gfx::Color> TextButton::getFontColor() const {
    const TextButtonStyle& s = style_;
    const bool disabled = isDisabled();
    if (disabled && s.disabledFontColor) return s.disabledFontColor;
    if (!disabled && isPressed() && s.downFontColor) return s.downFontColor;
    // Checked buttons skip overFontColor here so focused and checked colours win; with only
    // overFontColor and fontColor set, a checked, hovered button still gets overFontColor below.
    if (!disabled && isOver()) {
        if (isChecked()) {
            if (s.checkedOverFontColor) return s.checkedOverFontColor;
        } else if (s.overFontColor) {
            return s.overFontColor;
        }
    }
    const bool focused = hasKeyboardFocus();
    if (isChecked()) {
        if (focused && s.focusedFontColor) return s.focusedFontColor;
        if (s.checkedFontColor) return s.checkedFontColor;
        if (!disabled && isOver() && s.overFontColor) return s.overFontColor;
    }
    if (focused && s.focusedFontColor) return s.focusedFontColor;
    return s.fontColor;
}

void TextButton::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    // Precedes the base draw so this frame already shows the current state's colour.
    label_->setFontColor(getFontColor());
    Button::draw(batch, parentAlpha);
}

} // namespace platform::ui
