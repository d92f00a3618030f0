/*
 * Turns listener state and flags into a button's look and events. A click passes from the inner
 * listener to the virtual clicked(), which fires a change event directly or, for a toggle, goes
 * through changeChecked(). Drawing picks the background afresh from the current state, then shifts
 * only the content by that state's offset.
 */
#include "platform/ui/Button.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Skin.h"

#include <algorithm>

namespace platform::ui {

Button::Button(const ButtonStyle& style) : style_(style) {
    setTouchable(scene::Touchable::enabled);
    addListener(click_);
    setBackground(style_.up);
    // During construction these calls reach Button's own versions, even if a derived class
    // overrides them.
    setSize(getPrefWidth(), getPrefHeight());
}

Button::Button(const Skin& skin, std::string_view styleName) : Button(skin.get<ButtonStyle>(styleName)) {}

// click_ is a member and dies before the base class parts, so it is unregistered while it still
// exists.
Button::~Button() { removeListener(click_); }

void Button::setStyle(const ButtonStyle& style) {
    style_ = style;
    setBackground(getStateDrawable());
    invalidateHierarchy();
}

void Button::Click::clicked(scene::InputEvent&, float, float) {
    if (button_.isDisabled()) return;
    button_.clicked();
}

void Button::clicked() {
    if (toggle_) {
        // Passing true makes a user's click fire even when programmatic change events are off.
        changeChecked(!checked_, true);
        return;
    }
    scene::ChangeEvent event;
    fire(event);
}

// The new state is set before firing, so listeners already read it. The early return ensures the
// old value was the opposite, so a cancelled change from false to true puts back false.
bool Button::changeChecked(bool checked, bool fireEvent) {
    if (checked_ == checked) return true;
    checked_ = checked;
    if (!fireEvent) return true;
    scene::ChangeEvent event;
    if (fire(event)) {
        checked_ = !checked;
        return false;
    }
    return true;
}

void Button::setChecked(bool checked) { changeChecked(checked, programmaticChangeEvents_); }

bool Button::hasKeyboardFocus() const {
    const scene::Stage* stage = getStage();
    return stage != nullptr && stage->getKeyboardFocus() == this;
}

Drawable* Button::getStateDrawable() const {
    const ButtonStyle& s = getButtonStyle();
    if (disabled_ && s.disabled != nullptr) return s.disabled;
    if (isPressed() && !disabled_) {
        if (checked_ && s.checkedDown != nullptr) return s.checkedDown;
        if (s.down != nullptr) return s.down;
    }
    if (isOver() && !disabled_) {
        // A checked button without checkedOver falls through to checked, and reaches over only
        // when checked is unset too.
        if (checked_) {
            if (s.checkedOver != nullptr) return s.checkedOver;
        } else if (s.over != nullptr) {
            return s.over;
        }
    }
    const bool focused = hasKeyboardFocus();
    if (checked_) {
        if (focused && s.checkedFocused != nullptr) return s.checkedFocused;
        if (s.checked != nullptr) return s.checked;
        if (isOver() && !disabled_ && s.over != nullptr) return s.over;
    }
    if (focused && s.focused != nullptr) return s.focused;
    return s.up;
}

float Button::getOffsetX() const {
    const ButtonStyle& s = getButtonStyle();
    if (disabled_) return 0;
    if (isPressed()) return s.pressedOffsetX;
    if (checked_) return s.checkedOffsetX;
    return s.unpressedOffsetX;
}

float Button::getOffsetY() const {
    const ButtonStyle& s = getButtonStyle();
    if (disabled_) return 0;
    if (isPressed()) return s.pressedOffsetY;
    if (checked_) return s.checkedOffsetY;
    return s.unpressedOffsetY;
}

// Takes the larger of the given width and these backgrounds: content 40, up 24 and down 52 give
// 52. The over, focused and disabled drawables do not count.
float Button::largestMinWidth(float width) const {
    const ButtonStyle& s = getButtonStyle();
    for (const Drawable* d : {s.up, s.down, s.checked})
        if (d != nullptr) width = std::max(width, d->getMinWidth());
    return width;
}

float Button::largestMinHeight(float height) const {
    const ButtonStyle& s = getButtonStyle();
    for (const Drawable* d : {s.up, s.down, s.checked})
        if (d != nullptr) height = std::max(height, d->getMinHeight());
    return height;
}

float Button::getPrefWidth() const { return largestMinWidth(Table::getPrefWidth()); }
float Button::getPrefHeight() const { return largestMinHeight(Table::getPrefHeight()); }
float Button::getMinWidth() const { return getPrefWidth(); }
float Button::getMinHeight() const { return getPrefHeight(); }

void Button::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    setBackground(getStateDrawable());
    Table::draw(batch, parentAlpha);
}

void Button::drawChildren(gfx::SpriteBatch& batch, float parentAlpha) {
    // Drawn before the transform changes, so the background stays put while the content moves.
    drawBackground(batch, parentAlpha);
    const float dx = getOffsetX(), dy = getOffsetY();
    if (dx == 0 && dy == 0) {
        WidgetGroup::drawChildren(batch, parentAlpha);
        return;
    }
    const gfx::Affine2 old = batch.getTransformMatrix();
    batch.setTransformMatrix(old * gfx::Affine2::translation(dx, dy));
    WidgetGroup::drawChildren(batch, parentAlpha);
    // Without this, whatever the batch draws next would be shifted as well.
    batch.setTransformMatrix(old);
}

} // namespace platform::ui
