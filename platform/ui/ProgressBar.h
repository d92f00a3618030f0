#pragma once
// A value between a minimum and a maximum, shown as a knob on a bar (knobBefore fills the bar up
// to the knob, knobAfter from it), horizontal or vertical. A value is rounded to the nearest step
// from the minimum and kept within the range; a change fires a ChangeEvent (a listener that
// cancels it keeps the old value); setting the value it already has fires nothing. With an
// animation duration the knob glides to a new value instead of jumping.

#include "platform/scene/Widget.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <string_view>

namespace platform::ui {

class Skin;

class ProgressBar : public scene::Widget {
public:
    ProgressBar(float min, float max, float stepSize, bool vertical, const ProgressBarStyle& style);
    // A vertical bar takes the style named with skinkeys::VERTICAL_SUFFIX ("default-vertical").
    ProgressBar(float min, float max, float stepSize, bool vertical, const Skin& skin,
                std::string_view styleName = skinkeys::DEFAULT_STYLE);

    const ProgressBarStyle& getStyle() const { return style_; }
    void setStyle(const ProgressBarStyle& style);

    float getValue() const { return value_; }
    // True when the value changed.
    bool setValue(float value);
    float getMinValue() const { return min_; }
    float getMaxValue() const { return max_; }
    float getStepSize() const { return stepSize_; }
    // The value stays in the new range (rounded anew); fires a change when it moved.
    void setRange(float min, float max);
    void setStepSize(float stepSize);
    // (value - min) / (max - min); 0 for an empty range.
    float getPercent() const;
    // The value the knob shows (behind the value while it glides).
    float getVisualValue() const { return animateTime_ > 0 ? animateFrom_ + (value_ - animateFrom_) * (1 - animateTime_ / animateDuration_) : value_; }
    float getVisualPercent() const;
    void setAnimateDuration(float seconds) { animateDuration_ = seconds; }
    bool isAnimating() const { return animateTime_ > 0; }
    bool isVertical() const { return vertical_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }
    bool isDisabled() const { return disabled_; }
    // Whether setValue from code fires change events (on by default).
    void setProgrammaticChangeEvents(bool fire) { programmaticChangeEvents_ = fire; }

    // The knob's centre along the bar after the last draw, in the widget's coordinates.
    float getKnobPosition() const { return knobPosition_; }

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    void act(float delta) override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

protected:
    float round(float value) const;
    // Sets the value; fires a change event when `fireEvent`. True when the value changed.
    bool changeValue(float value, bool fireEvent);
    // The drawables of the current state (sliders add over and down states).
    virtual Drawable* backgroundDrawable() const;
    virtual Drawable* knobDrawable() const;
    virtual Drawable* knobBeforeDrawable() const;
    virtual Drawable* knobAfterDrawable() const;
    // The knob's extent along the bar, and the room the bar leaves at its ends.
    float knobLength() const;
    float trackStart() const;
    float trackLength() const;

private:
    ProgressBarStyle style_;
    float min_, max_, stepSize_;
    float value_;
    bool vertical_;
    bool disabled_ = false;
    bool programmaticChangeEvents_ = true;
    float animateDuration_ = 0, animateTime_ = 0, animateFrom_ = 0;
    float knobPosition_ = 0;
};

} // namespace platform::ui
