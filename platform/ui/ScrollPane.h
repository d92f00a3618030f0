#pragma once
// Shows part of one actor (its widget) and scrolls over the rest: by dragging the content
// (flick scroll, with a fling after a quick drag), by the mouse wheel over the pane, and by the
// scroll bars (drag the knob, or press the bar beside it to page). The widget is sized to its
// preferred size, and at least to the visible area; an axis scrolls when the widget is larger.
// Scroll amounts count from the top-left: scrollY 0 shows the widget's top.
//
// Drawing is clipped to the visible area (see Clipping.h); a Cullable widget is told which part
// of it shows. Scroll bars fade out after a while unless fading is off. With smooth scrolling
// (the default) the visual position eases towards the scroll amount; updateVisualScroll() jumps.
// Overscroll (on by default for flick scrolling) lets a drag go past the ends and springs back.

#include "platform/gfx/Rectangle.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/WidgetGroup.h"
#include "platform/ui/Clipping.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <memory>
#include <string_view>

namespace platform::ui {

class Skin;

class ScrollPane : public scene::WidgetGroup {
public:
    explicit ScrollPane(const ScrollPaneStyle& style);
    explicit ScrollPane(const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~ScrollPane() override;

    // --- the widget ------------------------------------------------------------------------------
    template <class T> T& setActor(std::unique_ptr<T> actor) {
        T& ref = *actor;
        clearActor();
        widget_ = &ref;
        addActor(std::move(actor));
        return ref;
    }
    // A borrowed widget.
    void setActor(scene::Actor& actor);
    void clearActor();
    scene::Actor* getActor() const { return widget_; }

    const ScrollPaneStyle& getStyle() const { return style_; }
    void setStyle(const ScrollPaneStyle& style);

    // --- scrolling -------------------------------------------------------------------------------
    float getScrollX() const { return amountX_; }
    float getScrollY() const { return amountY_; }
    // Within 0 to the maximum (with clamp on).
    void setScrollX(float pixels);
    void setScrollY(float pixels);
    float getMaxX() const { return maxX_; }
    float getMaxY() const { return maxY_; }
    float getScrollPercentX() const;
    float getScrollPercentY() const;
    void setScrollPercentX(float percent);
    void setScrollPercentY(float percent);
    float getVisualScrollX() const { return scrollX_ ? visualX_ : 0; }
    float getVisualScrollY() const { return scrollY_ ? visualY_ : 0; }
    // The visual position jumps to the scroll amounts.
    void updateVisualScroll();
    // Scrolls so that a rectangle of the widget (y up) is visible.
    void scrollTo(float x, float y, float width, float height);

    // Whether an axis scrolls (after a layout: the widget is larger than the area).
    bool isScrollX() const { return scrollX_; }
    bool isScrollY() const { return scrollY_; }
    bool isDragging() const { return dragging_; }
    bool isPanning() const { return panning_; }
    bool isFlinging() const { return flingTimer_ > 0; }
    bool isTouchScrollingBar() const { return touchScrollH_ || touchScrollV_; }

    // --- settings --------------------------------------------------------------------------------
    void setScrollingDisabled(bool x, bool y);
    void setOverscroll(bool x, bool y) { overscrollX_ = x; overscrollY_ = y; }
    void setFlickScroll(bool flick);
    bool getFlickScroll() const { return flickScroll_; }
    void setFadeScrollBars(bool fade);
    void setScrollbarsVisible(bool visible);
    void setVariableSizeKnobs(bool variable);
    void setSmoothScrolling(bool smooth) { smoothScrolling_ = smooth; }
    void setClamp(bool clamp) { clamp_ = clamp; }
    void setScrollBarPositions(bool bottom, bool right);
    void setScrollbarsOnTop(bool onTop);
    void setForceScroll(bool x, bool y);
    void setFlingTime(float seconds) { flingTime_ = seconds; }
    void setOverscrollDistance(float distance) { overscrollDistance_ = distance; }
    void setupFadeScrollBars(float fadeAlphaSeconds, float fadeDelaySeconds);

    // --- geometry (after layout) -----------------------------------------------------------------
    // The visible area in the pane's coordinates.
    const gfx::Rectangle& getArea() const { return area_; }
    const gfx::Rectangle& getHScrollBounds() const { return hScrollBounds_; }
    const gfx::Rectangle& getVScrollBounds() const { return vScrollBounds_; }
    const gfx::Rectangle& getHKnobBounds() const { return hKnobBounds_; }
    const gfx::Rectangle& getVKnobBounds() const { return vKnobBounds_; }
    float getScrollBarWidth() const;
    float getScrollBarHeight() const;

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    float getMinWidth() const override { return 0; }
    float getMinHeight() const override { return 0; }
    void layout() override;
    void act(float delta) override;
    scene::Actor* hit(float x, float y, bool touchable) override;
    // The clip of this pane while it draws its widget (nested panes clip inside it).
    const ClipScope* getActiveClip() const { return activeClip_; }

protected:
    void drawChildren(gfx::SpriteBatch& batch, float parentAlpha) override;
    void childrenChanged() override;

private:
    class Scroll : public scene::InputListener {
    public:
        explicit Scroll(ScrollPane& pane) : pane_(pane) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchUp(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchDragged(scene::InputEvent& event, float x, float y, int pointer) override;
        bool mouseMoved(scene::InputEvent& event, float x, float y) override;
        bool scrolled(scene::InputEvent& event, float x, float y, float amountX, float amountY) override;
        void enter(scene::InputEvent& event, float x, float y, int pointer, scene::Actor* fromActor) override;
        void exit(scene::InputEvent& event, float x, float y, int pointer, scene::Actor* toActor) override;

    private:
        ScrollPane& pane_;
    };
    friend class Scroll;

    void updateWidgetPosition();
    void updateKnobs();
    void clampAmounts();
    void resetFade();
    float mouseWheelX() const;
    float mouseWheelY() const;
    // The innermost scroll pane under the pointer takes the wheel.
    void takeScrollFocusFor(scene::Actor* over);
    void drawBars(gfx::SpriteBatch& batch, float alpha) const;

    ScrollPaneStyle style_;
    scene::Actor* widget_ = nullptr;
    Scroll scroll_{*this};

    gfx::Rectangle area_, hScrollBounds_, vScrollBounds_, hKnobBounds_, vKnobBounds_;
    bool scrollX_ = false, scrollY_ = false;
    float amountX_ = 0, amountY_ = 0, visualX_ = 0, visualY_ = 0, maxX_ = 0, maxY_ = 0;
    float widgetWidth_ = 0, widgetHeight_ = 0;

    bool disableX_ = false, disableY_ = false;
    bool overscrollX_ = true, overscrollY_ = true;
    bool flickScroll_ = true;
    bool fadeScrollBars_ = true;
    bool smoothScrolling_ = true;
    bool clamp_ = true;
    bool variableSizeKnobs_ = true;
    bool hScrollOnBottom_ = true, vScrollOnRight_ = true;
    bool scrollbarsOnTop_ = false;
    bool forceScrollX_ = false, forceScrollY_ = false;
    float overscrollDistance_ = 50, overscrollSpeedMin_ = 30, overscrollSpeedMax_ = 200;
    float fadeAlphaSeconds_ = 1, fadeDelaySeconds_ = 1, fadeAlpha_ = 1, fadeDelay_ = 0;
    float flingTime_ = 1, flingTimer_ = 0, velocityX_ = 0, velocityY_ = 0;

    // Input state.
    bool touchScrollH_ = false, touchScrollV_ = false;
    bool panning_ = false, dragging_ = false;
    int draggingPointer_ = -1;
    float lastX_ = 0, lastY_ = 0, downX_ = 0, downY_ = 0, handlePosition_ = 0;
    float dragAmountX_ = 0, dragAmountY_ = 0;

    const ClipScope* activeClip_ = nullptr;
};

} // namespace platform::ui
