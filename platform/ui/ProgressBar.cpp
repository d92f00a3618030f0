/*
 * Keeps a value snapped to steps inside a range and draws it as a knob on a track, with optional
 * fills on either side. setValue and setRange both go through changeValue, which rounds, lets
 * listeners veto the change and starts the glide. act counts the glide's time down and draw places
 * the knob by the visual percent, so the picture may trail value_. The drawable getters choose by
 * the disabled state, and the knob and track helpers measure what they return along the bar's long
 * axis.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/ChangeListener.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Skin.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

ProgressBar::ProgressBar(float min, float max, float stepSize, bool vertical, const ProgressBarStyle& style)
    : style_(style), min_(min), max_(max), stepSize_(stepSize), value_(min), vertical_(vertical) {
    // Written as a negation so that a NaN bound is refused as well; equal bounds pass and give an
    // empty range.
    if (!(min <= max)) throw Error({}, "a progress bar's minimum must not exceed its maximum");
    if (!(stepSize > 0)) throw Error({}, "a progress bar's step must be above 0");
    setSize(getPrefWidth(), getPrefHeight());
}

ProgressBar::ProgressBar(float min, float max, float stepSize, bool vertical, const Skin& skin,
                         std::string_view styleName)
    : ProgressBar(min, max, stepSize, vertical,
                  vertical ? skin.get<ProgressBarStyle>(std::string(styleName) + std::string(skinkeys::VERTICAL_SUFFIX))
                           : skin.get<ProgressBarStyle>(styleName)) {}

void ProgressBar::setStyle(const ProgressBarStyle& style) {
    style_ = style;
    invalidateHierarchy();
}

// Steps count from min_, not from 0, and the clamp comes last so that max_ can be reached even
// when it lies off the steps. With range 0 to 10 and step 4, 9 gives 8, while 10 is 2.5 steps,
// rounded to 3, so 12, clamped to 10.
float ProgressBar::round(float value) const {
    const float stepped = min_ + std::round((value - min_) / stepSize_) * stepSize_;
    return std::clamp(stepped, min_, max_);
}

bool ProgressBar::changeValue(float value, bool fireEvent) {
    value = round(value);
    const float old = value_;
    if (value == old) return false;
    // Read before value_ changes, since the visual value is computed from it; a change in
    // mid-glide goes on from where the knob now shows.
    const float oldVisual = getVisualValue();
    // The new value is in place while the event fires, so listeners read it through getValue; a
    // cancel puts the old one back and starts no glide.
    value_ = value;
    if (fireEvent) {
        scene::ChangeEvent event;
        if (fire(event)) {
            value_ = old;
            return false;
        }
    }
    if (animateDuration_ > 0) {
        animateFrom_ = oldVisual;
        animateTime_ = animateDuration_;
    }
    return true;
}

bool ProgressBar::setValue(float value) { return changeValue(value, programmaticChangeEvents_); }

void ProgressBar::setRange(float min, float max) {
    if (!(min <= max)) throw Error({}, "a progress bar's minimum must not exceed its maximum");
    min_ = min;
    max_ = max;
    // The value moves into the new range (and onto its steps), telling the listeners.
    changeValue(value_, programmaticChangeEvents_);
}

void ProgressBar::setStepSize(float stepSize) {
    if (!(stepSize > 0)) throw Error({}, "a progress bar's step must be above 0");
    // The current value is not rounded again here; the new step counts from the next setValue or
    // setRange.
    stepSize_ = stepSize;
}

float ProgressBar::getPercent() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

float ProgressBar::getVisualPercent() const {
    return max_ == min_ ? 0 : std::clamp((getVisualValue() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void ProgressBar::act(float delta) {
    Widget::act(delta);
    // Stopping at exactly 0 ends the glide, after which getVisualValue returns value_ itself. In a
    // glide from 0 to 10 over 0.5 seconds, the knob shows 4 with 0.3 seconds left.
    if (animateTime_ > 0) animateTime_ = std::max(0.0f, animateTime_ - delta);
}

// A style without the disabled variant falls back to the normal drawable, which may itself be
// null, so callers check.
Drawable* ProgressBar::backgroundDrawable() const {
    return disabled_ && style_.disabledBackground != nullptr ? style_.disabledBackground : style_.background;
}
Drawable* ProgressBar::knobDrawable() const {
    return disabled_ && style_.disabledKnob != nullptr ? style_.disabledKnob : style_.knob;
}
Drawable* ProgressBar::knobBeforeDrawable() const {
    return disabled_ && style_.disabledKnobBefore != nullptr ? style_.disabledKnobBefore : style_.knobBefore;
}
Drawable* ProgressBar::knobAfterDrawable() const {
    return disabled_ && style_.disabledKnobAfter != nullptr ? style_.disabledKnobAfter : style_.knobAfter;
}

float ProgressBar::getPrefWidth() const {
    if (!vertical_) return 140;
    float w = 0;
    // Measures the normal drawables even when disabled, so that disabling the bar keeps its
    // preferred size.
    for (const Drawable* d : {style_.knob, style_.background})
        if (d != nullptr) w = std::max(w, d->getMinWidth());
    return w;
}

float ProgressBar::getPrefHeight() const {
    if (vertical_) return 140;
    float h = 0;
    for (const Drawable* d : {style_.knob, style_.background})
        if (d != nullptr) h = std::max(h, d->getMinHeight());
    return h;
}

float ProgressBar::knobLength() const {
    const Drawable* knob = knobDrawable();
    if (knob == nullptr) return 0;
    return vertical_ ? knob->getMinHeight() : knob->getMinWidth();
}

float ProgressBar::trackStart() const {
    const Drawable* bg = backgroundDrawable();
    if (bg == nullptr) return 0;
    return vertical_ ? bg->getBottomHeight() : bg->getLeftWidth();
}

float ProgressBar::trackLength() const {
    const Drawable* bg = backgroundDrawable();
    const float full = vertical_ ? getHeight() : getWidth();
    if (bg == nullptr) return full;
    return full - (vertical_ ? bg->getTopHeight() + bg->getBottomHeight() : bg->getLeftWidth() + bg->getRightWidth());
}

void ProgressBar::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    const gfx::Color color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    const float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    const Drawable* bg = backgroundDrawable();
    const Drawable* knob = knobDrawable();
    const Drawable* before = knobBeforeDrawable();
    const Drawable* after = knobAfterDrawable();
    const float knobLen = knobLength();
    const float start = trackStart(), length = trackLength();
    // The knob travels the track less its own length, so it stays inside at both ends. With a
    // track of 130 starting at 5 and a knob of 10, half way gives 5 + 120 * 0.5 = 65, and a centre
    // of 70.
    const float position = start + (length - knobLen) * getVisualPercent();
    knobPosition_ = position + knobLen / 2;

    if (!vertical_) {
        if (bg != nullptr) {
            const float h = bg->getMinHeight();
            bg->draw(batch, x, std::round(y + (height - h) / 2), width, h);
        }
        // Both fills use this one rounded centre as their shared edge, so they meet without a gap
        // or overlap.
        const float centre = std::round(x + position + knobLen / 2);
        if (before != nullptr) {
            const float h = before->getMinHeight();
            before->draw(batch, x + start, std::round(y + (height - h) / 2), centre - (x + start), h);
        }
        if (after != nullptr) {
            const float h = after->getMinHeight();
            after->draw(batch, centre, std::round(y + (height - h) / 2), x + start + length - centre, h);
        }
        if (knob != nullptr) {
            const float h = knob->getMinHeight();
            knob->draw(batch, std::round(x + position), std::round(y + (height - h) / 2), knobLen, h);
        }
    } else {
        if (bg != nullptr) {
            const float w = bg->getMinWidth();
            bg->draw(batch, std::round(x + (width - w) / 2), y, w, height);
        }
        // The same scheme turned upright: the track starts at the bottom, so knobBefore fills the
        // part below the knob.
        const float centre = std::round(y + position + knobLen / 2);
        if (before != nullptr) {
            const float w = before->getMinWidth();
            before->draw(batch, std::round(x + (width - w) / 2), y + start, w, centre - (y + start));
        }
        if (after != nullptr) {
            const float w = after->getMinWidth();
            after->draw(batch, std::round(x + (width - w) / 2), centre, w, y + start + length - centre);
        }
        if (knob != nullptr) {
            const float w = knob->getMinWidth();
            knob->draw(batch, std::round(x + (width - w) / 2), std::round(y + position), w, knobLen);
        }
    }
}

} // namespace platform::ui
