/*
 * Turns touches, hover and arrow keys into value changes of a progress bar and picks the drawables
 * for the resulting state. The nested listener writes the dragging pointer and the over flag, and
 * the drawable overrides read both. Presses and drags go through moveTo and valueAt to the base's
 * changeValue; keys call it directly. Only the pointer that began a drag can move or end it.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Skin.h"

#include <algorithm>

namespace platform::ui {

using scene::InputEvent;

Slider::Slider(float min, float max, float stepSize, bool vertical, const SliderStyle& style)
    : ProgressBar(min, max, stepSize, vertical, style), style_(style) {
    addListener(input_);
}

Slider::Slider(float min, float max, float stepSize, bool vertical, const Skin& skin, std::string_view styleName)
    : Slider(min, max, stepSize, vertical,
             vertical ? skin.get<SliderStyle>(std::string(styleName) + std::string(skinkeys::VERTICAL_SUFFIX)) : skin.get<SliderStyle>(styleName)) {}

// The listener is a member and is destroyed before the base class part, so it is taken off while
// both still exist.
Slider::~Slider() { removeListener(input_); }

void Slider::setStyle(const SliderStyle& style) {
    style_ = style;
    ProgressBar::setStyle(style);
}

// Disabled wins over dragging, and dragging over hover. A state without its own drawable falls
// through: a disabled, hovered slider without disabledBackground shows backgroundOver if there is
// one.
Drawable* Slider::backgroundDrawable() const {
    if (isDisabled() && style_.disabledBackground != nullptr) return style_.disabledBackground;
    if (isDragging() && style_.backgroundDown != nullptr) return style_.backgroundDown;
    if (over_ && style_.backgroundOver != nullptr) return style_.backgroundOver;
    return style_.background;
}

Drawable* Slider::knobDrawable() const {
    if (isDisabled() && style_.disabledKnob != nullptr) return style_.disabledKnob;
    if (isDragging() && style_.knobDown != nullptr) return style_.knobDown;
    if (over_ && style_.knobOver != nullptr) return style_.knobOver;
    return style_.knob;
}

Drawable* Slider::knobBeforeDrawable() const {
    if (isDisabled() && style_.disabledKnobBefore != nullptr) return style_.disabledKnobBefore;
    if (isDragging() && style_.knobBeforeDown != nullptr) return style_.knobBeforeDown;
    if (over_ && style_.knobBeforeOver != nullptr) return style_.knobBeforeOver;
    return style_.knobBefore;
}

Drawable* Slider::knobAfterDrawable() const {
    if (isDisabled() && style_.disabledKnobAfter != nullptr) return style_.disabledKnobAfter;
    if (isDragging() && style_.knobAfterDown != nullptr) return style_.knobAfterDown;
    if (over_ && style_.knobAfterOver != nullptr) return style_.knobAfterOver;
    return style_.knobAfter;
}

float Slider::valueAt(float position) const {
    const float room = trackLength() - knobLength();
    if (room <= 0) return getMinValue();
    // The knob's centre goes to the position. With a track from 0 to 100, a knob of 20 and values
    // 0 to 10, position 50 gives (50 - 10) / 80 = 0.5, so 5.
    const float percent = std::clamp((position - trackStart() - knobLength() / 2) / room, 0.0f, 1.0f);
    return getMinValue() + (getMaxValue() - getMinValue()) * percent;
}

void Slider::moveTo(float x, float y) { changeValue(valueAt(isVertical() ? y : x), true); }

bool Slider::Input::touchDown(InputEvent&, float x, float y, int pointer, int button) {
    if (slider_.isDisabled() || slider_.draggingPointer_ != -1) return false;
    if (pointer == 0 && button != 0) return false;
    // Stored before the move, so that a listener told of the change already finds isDragging()
    // true.
    slider_.draggingPointer_ = pointer;
    slider_.moveTo(x, y);
    return true;
}

void Slider::Input::touchUp(InputEvent& event, float x, float y, int pointer, int) {
    if (pointer != slider_.draggingPointer_) return;
    // A cancelled touch keeps the value of the last move. The final move comes before the pointer
    // is cleared, so its change still belongs to the drag.
    if (!event.isTouchFocusCancel()) slider_.moveTo(x, y);
    slider_.draggingPointer_ = -1;
}

void Slider::Input::touchDragged(InputEvent&, float x, float y, int pointer) {
    if (pointer == slider_.draggingPointer_) slider_.moveTo(x, y);
}

void Slider::Input::enter(InputEvent&, float, float, int pointer, scene::Actor*) {
    if (pointer == -1) slider_.over_ = true;
}

void Slider::Input::exit(InputEvent&, float, float, int pointer, scene::Actor*) {
    if (pointer == -1) slider_.over_ = false;
}

bool Slider::Input::keyDown(InputEvent&, app::Key key) {
    if (slider_.isDisabled()) return false;
    const scene::Stage* stage = slider_.getStage();
    if (stage == nullptr || stage->getKeyboardFocus() != &slider_) return false;
    const bool vertical = slider_.isVertical();
    float step = 0;
    if (key == (vertical ? app::Key::Up : app::Key::Right)) step = slider_.getStepSize();
    if (key == (vertical ? app::Key::Down : app::Key::Left)) step = -slider_.getStepSize();
    if (step == 0) return false;
    slider_.changeValue(slider_.getValue() + step, true);
    return true;
}

} // namespace platform::ui
