/*
 * Shows one child through a window and scrolls it by flicks, knob drags, presses on the bars and
 * the wheel. Input changes the target amounts amountX_ and amountY_; act applies fling,
 * spring-back and easing and brings the visual amounts after them; updateWidgetPosition turns
 * those into the child's position, its culling area and the knobs. layout has to run first, since
 * it sets the area, the bars and the maxima that the rest reads. Vertical amounts count from the
 * content's top although y grows upward, which is why much of the Y code has its signs flipped.
 */
#include "platform/ui/ScrollPane.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Skin.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::Actor;
using scene::InputEvent;

namespace {

// A press counts as a tap while it has moved less than this on both axes.
constexpr float TAP_SQUARE = 14;
// Release speed, per second, that an axis must exceed to be flung.
constexpr float FLING_MIN_VELOCITY = 150;

float minWidthOf(const Drawable* d) { return d != nullptr ? d->getMinWidth() : 0; }
float minHeightOf(const Drawable* d) { return d != nullptr ? d->getMinHeight() : 0; }

} // namespace

ScrollPane::ScrollPane(const ScrollPaneStyle& style) : style_(style) {
    addListener(scroll_);
    setSize(150, 150);
}

ScrollPane::ScrollPane(const Skin& skin, std::string_view styleName) : ScrollPane(skin.get<ScrollPaneStyle>(styleName)) {}

ScrollPane::~ScrollPane() { removeListener(scroll_); }

void ScrollPane::setActor(Actor& actor) {
    if (widget_ == &actor) return;
    clearActor();
    widget_ = &actor;
    addActor(actor);
}

void ScrollPane::clearActor() {
    Actor* old = widget_;
    // Cleared before the removal, so a childrenChanged that runs from it has no old child to look
    // for. An actor that has since moved to another parent is left there.
    widget_ = nullptr;
    if (old != nullptr && old->getParent() == this) removeActor(*old);
}

void ScrollPane::childrenChanged() {
    // A child removed by other means than clearActor must not stay in widget_, which layout would
    // go on using. The check only compares pointers, so the old child itself is not touched.
    if (widget_ != nullptr) {
        const auto& children = getChildren();
        if (std::find(children.begin(), children.end(), widget_) == children.end()) widget_ = nullptr;
    }
    WidgetGroup::childrenChanged();
}

void ScrollPane::setStyle(const ScrollPaneStyle& style) {
    style_ = style;
    invalidateHierarchy();
}

// --- scrolling ---------------------------------------------------------------------------------

void ScrollPane::setScrollX(float pixels) { amountX_ = clamp_ ? std::clamp(pixels, 0.0f, maxX_) : pixels; }
// Sets the target only; the content moves when act, layout or updateVisualScroll brings the visual
// amount along. 0 shows the top of the content and maxY_ its bottom.
void ScrollPane::setScrollY(float pixels) { amountY_ = clamp_ ? std::clamp(pixels, 0.0f, maxY_) : pixels; }

float ScrollPane::getScrollPercentX() const { return maxX_ == 0 ? 0 : std::clamp(amountX_ / maxX_, 0.0f, 1.0f); }
float ScrollPane::getScrollPercentY() const { return maxY_ == 0 ? 0 : std::clamp(amountY_ / maxY_, 0.0f, 1.0f); }
void ScrollPane::setScrollPercentX(float percent) { setScrollX(maxX_ * std::clamp(percent, 0.0f, 1.0f)); }
void ScrollPane::setScrollPercentY(float percent) { setScrollY(maxY_ * std::clamp(percent, 0.0f, 1.0f)); }

void ScrollPane::updateVisualScroll() {
    visualX_ = amountX_;
    visualY_ = amountY_;
    updateWidgetPosition();
}

void ScrollPane::scrollTo(float x, float y, float width, float height) {
    // area_ and widgetHeight_ are read below and must come from an up-to-date layout.
    validate();
    // The rectangle's top measured from the widget's top.
    float ax = amountX_;
    if (x + width > ax + area_.width) ax = x + width - area_.width;
    if (x < ax) ax = x;
    setScrollX(ax);
    float ay = amountY_;
    // Turns the upward y into a distance from the content's top. With content 500 high, an area of
    // 100 and a rectangle 20 high at y 200, top is 280; from amount 0 the pane scrolls to 280 + 20
    // - 100 = 200.
    const float top = widgetHeight_ - (y + height);
    if (top < ay) ay = top;
    // The last test wins when the rectangle exceeds the area: here its bottom edge shows, and
    // across, its left edge.
    if (top + height > ay + area_.height) ay = top + height - area_.height;
    setScrollY(ay);
}

void ScrollPane::clampAmounts() {
    if (!clamp_) return;
    // Room past the ends exists only during a drag: with a maximum of 200 and an overscroll
    // distance of 50 the amount may run from -50 to 250, otherwise from 0 to 200.
    const float overX = overscrollX_ && panning_ ? overscrollDistance_ : 0;
    const float overY = overscrollY_ && panning_ ? overscrollDistance_ : 0;
    amountX_ = std::clamp(amountX_, -overX, maxX_ + overX);
    amountY_ = std::clamp(amountY_, -overY, maxY_ + overY);
}

// --- settings ----------------------------------------------------------------------------------

void ScrollPane::setScrollingDisabled(bool x, bool y) {
    disableX_ = x;
    disableY_ = y;
    invalidate();
}

void ScrollPane::setFlickScroll(bool flick) {
    flickScroll_ = flick;
    // Ends a drag in progress; draggingPointer_ stays set until that pointer's touchUp, so no
    // other pointer starts in between.
    if (!flick) panning_ = dragging_ = false;
}

void ScrollPane::setFadeScrollBars(bool fade) {
    fadeScrollBars_ = fade;
    if (!fade) fadeAlpha_ = fadeAlphaSeconds_;
    invalidate();
}

void ScrollPane::setScrollbarsVisible(bool visible) {
    if (visible) {
        // Both are in seconds: act uses up the delay first, then the alpha.
        fadeAlpha_ = fadeAlphaSeconds_;
        fadeDelay_ = fadeDelaySeconds_;
    } else {
        fadeAlpha_ = 0;
        fadeDelay_ = 0;
    }
}

void ScrollPane::resetFade() { setScrollbarsVisible(true); }

void ScrollPane::setVariableSizeKnobs(bool variable) {
    variableSizeKnobs_ = variable;
    invalidate();
}

void ScrollPane::setScrollBarPositions(bool bottom, bool right) {
    hScrollOnBottom_ = bottom;
    vScrollOnRight_ = right;
    invalidate();
}

void ScrollPane::setScrollbarsOnTop(bool onTop) {
    scrollbarsOnTop_ = onTop;
    invalidate();
}

void ScrollPane::setForceScroll(bool x, bool y) {
    forceScrollX_ = x;
    forceScrollY_ = y;
    invalidate();
}

void ScrollPane::setupFadeScrollBars(float fadeAlphaSeconds, float fadeDelaySeconds) {
    fadeAlphaSeconds_ = fadeAlphaSeconds;
    fadeDelaySeconds_ = fadeDelaySeconds;
    resetFade();
}

float ScrollPane::getScrollBarWidth() const { return std::max(minWidthOf(style_.vScroll), minWidthOf(style_.vScrollKnob)); }
float ScrollPane::getScrollBarHeight() const {
    return std::max(minHeightOf(style_.hScroll), minHeightOf(style_.hScrollKnob));
}

// --- layout ------------------------------------------------------------------------------------

float ScrollPane::getPrefWidth() const {
    float width = 0;
    if (const auto* l = dynamic_cast<const scene::Layout*>(widget_))
        width = l->getPrefWidth();
    else if (widget_ != nullptr)
        width = widget_->getWidth();
    if (const Drawable* bg = style_.background)
        width = std::max(width + bg->getLeftWidth() + bg->getRightWidth(), bg->getMinWidth());
    // scrollY_ comes from the last layout, so the bar's width counts only once a layout has found
    // the bar necessary.
    if (scrollY_ && !scrollbarsOnTop_) width += getScrollBarWidth();
    return width;
}

float ScrollPane::getPrefHeight() const {
    float height = 0;
    if (const auto* l = dynamic_cast<const scene::Layout*>(widget_))
        height = l->getPrefHeight();
    else if (widget_ != nullptr)
        height = widget_->getHeight();
    if (const Drawable* bg = style_.background)
        height = std::max(height + bg->getTopHeight() + bg->getBottomHeight(), bg->getMinHeight());
    if (scrollX_ && !scrollbarsOnTop_) height += getScrollBarHeight();
    return height;
}

void ScrollPane::layout() {
    const Drawable* bg = style_.background;
    const float bgLeft = bg ? bg->getLeftWidth() : 0, bgRight = bg ? bg->getRightWidth() : 0;
    const float bgTop = bg ? bg->getTopHeight() : 0, bgBottom = bg ? bg->getBottomHeight() : 0;
    const float width = getWidth(), height = getHeight();
    area_ = {bgLeft, bgBottom, width - bgLeft - bgRight, height - bgTop - bgBottom};
    if (widget_ == nullptr) {
        scrollX_ = scrollY_ = false;
        maxX_ = maxY_ = 0;
        return;
    }

    auto* widgetLayout = dynamic_cast<scene::Layout*>(widget_);
    float widgetWidth = widgetLayout ? widgetLayout->getPrefWidth() : widget_->getWidth();
    float widgetHeight = widgetLayout ? widgetLayout->getPrefHeight() : widget_->getHeight();
    const float barWidth = getScrollBarWidth(), barHeight = getScrollBarHeight();

    scrollX_ = forceScrollX_ || (widgetWidth > area_.width && !disableX_);
    scrollY_ = forceScrollY_ || (widgetHeight > area_.height && !disableY_);
    // One bar takes room that can make the other necessary. With an area of 100 by 100, bars of 10
    // and a child of 95 by 150, the vertical bar leaves a width of 90, below 95, so the horizontal
    // one comes too. The check under scrollX_ covers the opposite case, a child of 150 by 95.
    if (!scrollbarsOnTop_) {
        if (scrollY_) {
            area_.width -= barWidth;
            if (!vScrollOnRight_) area_.x += barWidth;
            if (!scrollX_ && widgetWidth > area_.width && !disableX_) scrollX_ = true;
        }
        if (scrollX_) {
            area_.height -= barHeight;
            if (hScrollOnBottom_) area_.y += barHeight;
            if (!scrollY_ && widgetHeight > area_.height && !disableY_) {
                scrollY_ = true;
                area_.width -= barWidth;
                if (!vScrollOnRight_) area_.x += barWidth;
            }
        }
    }

    // The widget fills the area at least; on a disabled axis it is exactly as large.
    widgetWidth = disableX_ ? area_.width : std::max(area_.width, widgetWidth);
    widgetHeight = disableY_ ? area_.height : std::max(area_.height, widgetHeight);
    widgetWidth_ = widgetWidth;
    widgetHeight_ = widgetHeight;
    maxX_ = std::max(0.0f, widgetWidth - area_.width);
    maxY_ = std::max(0.0f, widgetHeight - area_.height);
    // In mid-drag the amounts are left alone, or a layout would snap an overscrolled pane back
    // under the finger.
    if (!panning_) {
        setScrollX(amountX_);
        setScrollY(amountY_);
        if (!smoothScrolling_) {
            visualX_ = amountX_;
            visualY_ = amountY_;
        }
        if (clamp_) {
            visualX_ = std::clamp(visualX_, 0.0f, maxX_);
            visualY_ = std::clamp(visualY_, 0.0f, maxY_);
        }
    }

    if (scrollX_)
        hScrollBounds_ = {area_.x, hScrollOnBottom_ ? bgBottom : height - bgTop - barHeight, area_.width, barHeight};
    else
        hScrollBounds_ = {};
    if (scrollY_)
        vScrollBounds_ = {vScrollOnRight_ ? width - bgRight - barWidth : bgLeft, area_.y, barWidth, area_.height};
    else
        vScrollBounds_ = {};

    // The child lays itself out last, so that it works with its final size and position.
    widget_->setSize(widgetWidth, widgetHeight);
    updateWidgetPosition();
    if (widgetLayout != nullptr) widgetLayout->validate();
}

void ScrollPane::updateKnobs() {
    if (scrollX_ && style_.hScrollKnob != nullptr) {
        const float min = style_.hScrollKnob->getMinWidth();
        // The knob's share of the bar equals the area's share of the content: a bar and area of
        // 100 over content of 400 give 25. With the bar at 0, half scroll puts it at (100 - 25) *
        // 0.5 = 37.5, rounded to 38. The cap below keeps the style's minimum from outgrowing a
        // short bar.
        float w = variableSizeKnobs_ ? std::max(min, std::floor(hScrollBounds_.width * area_.width / widgetWidth_)) : min;
        w = std::min(w, hScrollBounds_.width);
        const float percent = maxX_ == 0 ? 0 : std::clamp(visualX_ / maxX_, 0.0f, 1.0f);
        hKnobBounds_ = {std::round(hScrollBounds_.x + (hScrollBounds_.width - w) * percent), hScrollBounds_.y, w,
                        hScrollBounds_.height};
    } else {
        hKnobBounds_ = {};
    }
    if (scrollY_ && style_.vScrollKnob != nullptr) {
        const float min = style_.vScrollKnob->getMinHeight();
        float h = variableSizeKnobs_ ? std::max(min, std::floor(vScrollBounds_.height * area_.height / widgetHeight_))
                                     : min;
        h = std::min(h, vScrollBounds_.height);
        const float percent = maxY_ == 0 ? 0 : std::clamp(visualY_ / maxY_, 0.0f, 1.0f);
        // Amount 0 is the top, where y is largest, hence 1 - percent.
        vKnobBounds_ = {vScrollBounds_.x, std::round(vScrollBounds_.y + (vScrollBounds_.height - h) * (1 - percent)),
                        vScrollBounds_.width, h};
    } else {
        vKnobBounds_ = {};
    }
}

void ScrollPane::updateWidgetPosition() {
    if (widget_ == nullptr) return;
    float x = area_.x, y = area_.y;
    if (scrollX_) x -= visualX_;
    // With an area of 100 at y 0 and content of 300, maxY_ is 200: amount 0 gives y -200, so the
    // tops meet, and amount 200 gives y 0, which shows the bottom.
    y -= maxY_ - (scrollY_ ? visualY_ : 0);
    widget_->setPosition(std::round(x), std::round(y));
    // Computed from the position just rounded and set, in the child's own coordinates, so it
    // matches what is shown.
    if (auto* cullable = dynamic_cast<Cullable*>(widget_))
        cullable->setCullingArea(gfx::Rectangle{area_.x - widget_->getX(), area_.y - widget_->getY(), area_.width,
                                                area_.height});
    updateKnobs();
}

// --- frame -------------------------------------------------------------------------------------

void ScrollPane::act(float delta) {
    WidgetGroup::act(delta);
    const float oldVisualX = visualX_, oldVisualY = visualY_;
    const bool touchScroll = touchScrollH_ || touchScrollV_;

    // delta is a divisor here, so a frame of no length is skipped. Moving 10 in 0.02 seconds is
    // 500 per second; from rest the velocity becomes 250, then 375. A frame without movement
    // halves it, so a finger that rests before lifting causes no fling.
    if (panning_ && delta > 0) {
        // The drag's speed, smoothed over frames, starts the fling when the drag ends.
        velocityX_ = velocityX_ * 0.5f + dragAmountX_ / delta * 0.5f;
        velocityY_ = velocityY_ * 0.5f + dragAmountY_ / delta * 0.5f;
        dragAmountX_ = dragAmountY_ = 0;
    }

    if (flingTimer_ > 0) {
        resetFade();
        // Falls evenly from 1 to 0, so the fling slows to a stop; 600 per second over a fling time
        // of 1 second covers about 300.
        const float alpha = flingTimer_ / flingTime_;
        amountX_ += velocityX_ * alpha * delta;
        amountY_ += velocityY_ * alpha * delta;
        if (clamp_) {
            // An axis past its end loses its speed, while the clamp still allows the overscroll
            // distance, from which the spring below pulls it back.
            if (amountX_ < 0 || amountX_ > maxX_) velocityX_ = 0;
            if (amountY_ < 0 || amountY_ > maxY_) velocityY_ = 0;
            amountX_ = std::clamp(amountX_, overscrollX_ ? -overscrollDistance_ : 0, maxX_ + (overscrollX_ ? overscrollDistance_ : 0));
            amountY_ = std::clamp(amountY_, overscrollY_ ? -overscrollDistance_ : 0, maxY_ + (overscrollY_ ? overscrollDistance_ : 0));
        }
        flingTimer_ -= delta;
        if (flingTimer_ <= 0) velocityX_ = velocityY_ = 0;
    }

    if (!panning_ && clamp_) {
        // Overscroll springs back, faster the further it went.
        const auto spring = [&](float& amount, float max, bool allowed) {
            if (!allowed) {
                amount = std::clamp(amount, 0.0f, max);
                return;
            }
            if (amount < 0) {
                resetFade();
                // The speed grows from the minimum at the edge to the maximum at the full
                // distance: with 30, 200 and a distance of 50, an amount 25 past the edge returns
                // at 30 + 170 * 0.5 = 115 per second. The test below stops it at the edge.
                amount += (overscrollSpeedMin_ + (overscrollSpeedMax_ - overscrollSpeedMin_) * -amount / overscrollDistance_) * delta;
                if (amount > 0) amount = 0;
            } else if (amount > max) {
                resetFade();
                amount -= (overscrollSpeedMin_ + (overscrollSpeedMax_ - overscrollSpeedMin_) * -(max - amount) / overscrollDistance_) * delta;
                if (amount < max) amount = max;
            }
        };
        spring(amountX_, maxX_, overscrollX_ && scrollX_);
        spring(amountY_, maxY_, overscrollY_ && scrollY_);
    }

    if (smoothScrolling_ && flingTimer_ <= 0 && !panning_ && !touchScroll) {
        // Covers 7 times the remaining gap per second but at least 200, and stops at the target. A
        // gap of 100 at a delta of 0.016 moves 11.2; under a gap of about 28.6 the fixed 200 takes
        // over, so the target is reached and not just approached.
        const auto ease = [&](float& visual, float amount) {
            if (visual < amount)
                visual = std::min(amount, visual + std::max(200 * delta, (amount - visual) * 7 * delta));
            else if (visual > amount)
                visual = std::max(amount, visual - std::max(200 * delta, (visual - amount) * 7 * delta));
        };
        ease(visualX_, amountX_);
        ease(visualY_, amountY_);
    } else {
        // A drag, a fling or a held knob must show at once, without easing lag.
        visualX_ = amountX_;
        visualY_ = amountY_;
    }

    if (fadeScrollBars_ && !panning_ && !touchScroll && flingTimer_ <= 0) {
        fadeDelay_ -= delta;
        if (fadeDelay_ <= 0) fadeAlpha_ = std::max(0.0f, fadeAlpha_ - delta);
    }

    if (visualX_ != oldVisualX || visualY_ != oldVisualY) updateWidgetPosition();
}

Actor* ScrollPane::hit(float x, float y, bool touchable) {
    if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    if (!isVisible() || (touchable && getTouchable() == scene::Touchable::disabled)) return nullptr;
    validate();
    const bool self = !touchable || getTouchable() == scene::Touchable::enabled;
    // Tested before the child, so bars lying on top of it take the press.
    if ((scrollX_ && hScrollBounds_.contains(x, y)) || (scrollY_ && vScrollBounds_.contains(x, y)))
        return self ? this : nullptr;
    // What the area does not show cannot be touched.
    if (!area_.contains(x, y)) return self ? this : nullptr;
    return WidgetGroup::hit(x, y, touchable);
}

void ScrollPane::drawChildren(gfx::SpriteBatch& batch, float parentAlpha) {
    const gfx::Color c = getColor();
    if (const Drawable* bg = style_.background) {
        batch.setColor(c.r, c.g, c.b, parentAlpha);
        bg->draw(batch, 0, 0, getWidth(), getHeight());
    }
    if (widget_ != nullptr) {
        // Finds the nearest outer pane that is drawing its child right now, so that a nested
        // pane's clip is made with knowledge of the one around it.
        const ClipScope* enclosing = nullptr;
        for (const scene::Group* g = getParent(); g != nullptr && enclosing == nullptr; g = g->getParent())
            if (const auto* pane = dynamic_cast<const ScrollPane*>(g)) enclosing = pane->getActiveClip();
        const ClipScope clip(batch, *this, area_, enclosing);
        if (clip.isVisible()) {
            // Points at a local object, so it must be reset before the block ends.
            activeClip_ = &clip;
            WidgetGroup::drawChildren(batch, parentAlpha);
            activeClip_ = nullptr;
        }
    }
    float alpha = parentAlpha;
    if (fadeScrollBars_) {
        // Eases the fade at both ends: a quarter of the time left gives 0.25 * 0.25 * 2.5, about
        // 0.16, and half gives 0.5. A fade time of 0 gives 0 without dividing.
        const float t = fadeAlphaSeconds_ > 0 ? std::clamp(fadeAlpha_ / fadeAlphaSeconds_, 0.0f, 1.0f) : 0;
        alpha *= t * t * (3 - 2 * t);
    }
    if (alpha > 0) {
        batch.setColor(c.r, c.g, c.b, alpha);
        drawBars(batch, alpha);
    }
}

// Relies on the batch colour set by drawChildren; each knob is drawn after its track so that it
// lies on top.
void ScrollPane::drawBars(gfx::SpriteBatch& batch, float) const {
    if (scrollX_ && scrollY_ && style_.corner != nullptr)
        style_.corner->draw(batch, hScrollBounds_.x + hScrollBounds_.width, hScrollBounds_.y, vScrollBounds_.width,
                            vScrollBounds_.y);
    if (scrollX_) {
        if (style_.hScroll != nullptr)
            style_.hScroll->draw(batch, hScrollBounds_.x, hScrollBounds_.y, hScrollBounds_.width, hScrollBounds_.height);
        if (style_.hScrollKnob != nullptr)
            style_.hScrollKnob->draw(batch, hKnobBounds_.x, hKnobBounds_.y, hKnobBounds_.width, hKnobBounds_.height);
    }
    if (scrollY_) {
        if (style_.vScroll != nullptr)
            style_.vScroll->draw(batch, vScrollBounds_.x, vScrollBounds_.y, vScrollBounds_.width, vScrollBounds_.height);
        if (style_.vScrollKnob != nullptr)
            style_.vScrollKnob->draw(batch, vKnobBounds_.x, vKnobBounds_.y, vKnobBounds_.width, vKnobBounds_.height);
    }
}

// --- input -------------------------------------------------------------------------------------

float ScrollPane::mouseWheelX() const {
    return std::min(area_.width, std::max(area_.width * 0.9f, maxX_ * 0.1f) / 4);
}

// One wheel unit moves a quarter of 90 percent of the area, or of a tenth of the scroll range when
// that is larger, but at most one area. An area of 400 gives 90 for a range of 1000, 250 for 10000
// and the cap of 400 for 20000.
float ScrollPane::mouseWheelY() const {
    return std::min(area_.height, std::max(area_.height * 0.9f, maxY_ * 0.1f) / 4);
}

void ScrollPane::takeScrollFocusFor(Actor* over) {
    scene::Stage* stage = getStage();
    if (stage == nullptr) return;
    Actor* current = stage->getScrollFocus();
    // A focus someone set on purpose stays.
    if (current != nullptr && dynamic_cast<ScrollPane*>(current) == nullptr) return;
    // An actor outside a pane, off this stage or null gives no target, so a focus held by a pane
    // is then dropped.
    ScrollPane* target = over != nullptr && over->getStage() == stage ? over->firstAscendant<ScrollPane>() : nullptr;
    if (target != current) stage->setScrollFocus(target);
}

bool ScrollPane::Scroll::touchDown(InputEvent& event, float x, float y, int pointer, int button) {
    ScrollPane& p = pane_;
    // One pointer at a time owns the pan or knob drag; others are refused until it lifts.
    if (p.draggingPointer_ != -1) return false;
    if (pointer == 0 && button != 0) return false;
    p.takeScrollFocusFor(event.getTarget());
    if (!p.flickScroll_) p.resetFade();
    if (p.scrollX_ && p.hScrollBounds_.contains(x, y)) {
        event.stop();
        p.resetFade();
        if (p.hKnobBounds_.contains(x, y)) {
            p.lastX_ = x;
            p.handlePosition_ = p.hKnobBounds_.x;
            p.touchScrollH_ = true;
            p.draggingPointer_ = pointer;
            return true;
        }
        // A press beside the knob pages by one area towards the press. No pointer is recorded, so
        // dragging on from here does nothing.
        p.setScrollX(p.amountX_ + p.area_.width * (x < p.hKnobBounds_.x ? -1.0f : 1.0f));
        return true;
    }
    if (p.scrollY_ && p.vScrollBounds_.contains(x, y)) {
        event.stop();
        p.resetFade();
        if (p.vKnobBounds_.contains(x, y)) {
            p.lastY_ = y;
            p.handlePosition_ = p.vKnobBounds_.y;
            p.touchScrollV_ = true;
            p.draggingPointer_ = pointer;
            return true;
        }
        // Y grows upward, so a press below the knob scrolls further down, by a positive amount.
        p.setScrollY(p.amountY_ + p.area_.height * (y < p.vKnobBounds_.y ? 1.0f : -1.0f));
        return true;
    }
    if (!p.flickScroll_) return false;
    // Panning starts with the press, which halts a fling and holds back the spring, but becomes a
    // drag only past TAP_SQUARE. The event is not stopped, so the press can still be a tap on the
    // content.
    p.panning_ = true;
    p.dragging_ = false;
    p.draggingPointer_ = pointer;
    p.flingTimer_ = 0;
    p.velocityX_ = p.velocityY_ = 0;
    p.dragAmountX_ = p.dragAmountY_ = 0;
    p.downX_ = p.lastX_ = x;
    p.downY_ = p.lastY_ = y;
    return true;
}

void ScrollPane::Scroll::touchDragged(InputEvent&, float x, float y, int pointer) {
    ScrollPane& p = pane_;
    if (pointer != p.draggingPointer_) return;
    if (p.touchScrollH_) {
        p.handlePosition_ = std::clamp(p.handlePosition_ + (x - p.lastX_), p.hScrollBounds_.x,
                                       p.hScrollBounds_.x + p.hScrollBounds_.width - p.hKnobBounds_.width);
        p.lastX_ = x;
        const float room = p.hScrollBounds_.width - p.hKnobBounds_.width;
        // A knob that fills its bar leaves no room to travel and would divide by 0.
        if (room > 0) p.setScrollPercentX((p.handlePosition_ - p.hScrollBounds_.x) / room);
        p.resetFade();
        return;
    }
    if (p.touchScrollV_) {
        p.handlePosition_ = std::clamp(p.handlePosition_ + (y - p.lastY_), p.vScrollBounds_.y,
                                       p.vScrollBounds_.y + p.vScrollBounds_.height - p.vKnobBounds_.height);
        p.lastY_ = y;
        const float room = p.vScrollBounds_.height - p.vKnobBounds_.height;
        if (room > 0) p.setScrollPercentY(1 - (p.handlePosition_ - p.vScrollBounds_.y) / room);
        p.resetFade();
        return;
    }
    if (!p.panning_) return;
    if (!p.dragging_) {
        if (std::abs(x - p.downX_) < TAP_SQUARE && std::abs(y - p.downY_) < TAP_SQUARE) return;
        // A drag, not a tap: whatever inside was pressed lets go.
        p.dragging_ = true;
        // This listener on this pane is the exception, so that the drag itself goes on.
        if (scene::Stage* stage = p.getStage()) stage->cancelTouchFocusExcept(this, &p);
    }
    // On the first dragged step lastX_ and lastY_ still hold the press position, so the content
    // catches up the distance spent deciding.
    const float dx = x - p.lastX_, dy = y - p.lastY_;
    p.lastX_ = x;
    p.lastY_ = y;
    if (p.scrollX_) {
        // The content follows the finger: moving right shows what lies to the left, so this amount
        // falls, while moving up raises the vertical one.
        p.amountX_ -= dx;
        p.dragAmountX_ -= dx;
    }
    if (p.scrollY_) {
        p.amountY_ += dy;
        p.dragAmountY_ += dy;
    }
    p.clampAmounts();
    p.resetFade();
    p.visualX_ = p.amountX_;
    p.visualY_ = p.amountY_;
    p.updateWidgetPosition();
}

void ScrollPane::Scroll::touchUp(InputEvent&, float, float, int pointer, int) {
    ScrollPane& p = pane_;
    if (pointer != p.draggingPointer_) return;
    // One fast axis is enough to fling, and the slow one is then zeroed: 400 across and 100 up
    // flings only across.
    if (p.panning_ && p.dragging_ && p.flickScroll_ &&
        (std::abs(p.velocityX_) > FLING_MIN_VELOCITY || std::abs(p.velocityY_) > FLING_MIN_VELOCITY)) {
        if (std::abs(p.velocityX_) <= FLING_MIN_VELOCITY) p.velocityX_ = 0;
        if (std::abs(p.velocityY_) <= FLING_MIN_VELOCITY) p.velocityY_ = 0;
        p.flingTimer_ = p.flingTime_;
    } else {
        p.velocityX_ = p.velocityY_ = 0;
    }
    // Reached after a knob drag as well as a pan; freeing draggingPointer_ lets the next press in.
    p.panning_ = p.dragging_ = false;
    p.touchScrollH_ = p.touchScrollV_ = false;
    p.draggingPointer_ = -1;
}

bool ScrollPane::Scroll::mouseMoved(InputEvent&, float, float) {
    if (!pane_.flickScroll_) pane_.resetFade();
    return false;
}

bool ScrollPane::Scroll::scrolled(InputEvent& event, float, float, float amountX, float amountY) {
    ScrollPane& p = pane_;
    p.resetFade();
    if (!p.scrollX_ && !p.scrollY_) return false;
    // When one axis scrolls, it also takes the other axis's wheel if its own is 0; with both, each
    // keeps its own.
    if (p.scrollY_) {
        if (!p.scrollX_ && amountY == 0) amountY = amountX;
    } else if (amountX == 0) {
        amountX = amountY;
    }
    if (p.scrollY_) p.setScrollY(p.amountY_ + p.mouseWheelY() * amountY);
    if (p.scrollX_) p.setScrollX(p.amountX_ + p.mouseWheelX() * amountX);
    event.stop();
    return true;
}

void ScrollPane::Scroll::enter(InputEvent& event, float, float, int pointer, Actor*) {
    // The target may lie in an inner pane, which then gets the wheel instead of this one.
    if (pointer == -1) pane_.takeScrollFocusFor(event.getTarget());
}

void ScrollPane::Scroll::exit(InputEvent&, float, float, int pointer, Actor* toActor) {
    // Judged by where the pointer goes, so the focus passes to the pane being entered or, outside
    // panes, to none.
    if (pointer == -1) pane_.takeScrollFocusFor(toActor);
}

} // namespace platform::ui
