// Scroll panes: when they scroll, how far, by wheel, bar and drag, what they clip, and what can
// be touched.

#include "UiFixture.h"

#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Table.h"
#include "platform/ui/TextButton.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// A plain widget of a fixed preferred size.
class Block : public scene::Widget {
public:
    Block(float w, float h) : w_(w), h_(h) {}
    float getPrefWidth() const override { return w_; }
    float getPrefHeight() const override { return h_; }

private:
    float w_, h_;
};

// The members are made in the order they are declared, after the base class: the stage and the
// skin first, then the pane, then the content put into it. Swapping the two would use the pane
// before it exists.
struct PaneFixture : UiFixture {
    ui::ScrollPane& pane = stage.addActor(std::make_unique<ui::ScrollPane>(*skin));
    Block& content = pane.setActor(std::make_unique<Block>(150, 500));
    PaneFixture() {
        pane.setBounds(100, 100, 200, 200);
        // Without smoothing a new scroll position shows at once, so the tests can compare exact
        // numbers.
        pane.setSmoothScrolling(false);
        // Lays the pane out now, so its area, bars and limits can be read before a frame has run.
        pane.validate();
    }
};

TEST(ScrollPane, ScrollsAnAxisOnlyWhenTheWidgetIsLarger) {
    PaneFixture f;
    EXPECT_TRUE(f.pane.isScrollY());
    EXPECT_FALSE(f.pane.isScrollX());
    const float bar = f.pane.getScrollBarWidth();
    EXPECT_FLOAT_EQ(bar, 16) << "the wider of track and knob";
    // The bar takes 16 of the 200, which leaves 184. The content prefers 150 and is widened to
    // fill that.
    EXPECT_FLOAT_EQ(f.pane.getArea().width, 200 - bar);
    EXPECT_FLOAT_EQ(f.content.getWidth(), 200 - bar) << "the widget fills the area's width";
    // The range is the content's height less the area's: 500 - 200 = 300.
    EXPECT_FLOAT_EQ(f.pane.getMaxY(), 300);
    EXPECT_FLOAT_EQ(f.content.getY(), 200 - 500) << "scrollY 0 shows the widget's top";
    f.pane.setScrollY(120);
    f.frames(1);
    // Scrolling down raises the content by the same amount: from -300 at scrollY 0 to -180 at 120.
    EXPECT_FLOAT_EQ(f.content.getY(), 200 - 500 + 120);
    f.pane.setScrollY(1000);
    EXPECT_FLOAT_EQ(f.pane.getScrollY(), 300) << "kept in range";
    EXPECT_FLOAT_EQ(f.pane.getScrollPercentY(), 1);
    f.pane.setScrollPercentY(0.5f);
    EXPECT_FLOAT_EQ(f.pane.getScrollY(), 150);
}

TEST(ScrollPane, TheWheelOverThePaneScrollsIt) {
    PaneFixture f;
    f.move(150, 150);
    // A frame has to pass before the pane under the pointer holds the scroll focus; the same goes
    // for losing it at the end.
    f.frames(1);
    EXPECT_EQ(f.stage.getScrollFocus(), &f.pane) << "the pane under the pointer takes the wheel";
    EXPECT_TRUE(f.stage.scrolled(0, 1));
    EXPECT_GT(f.pane.getScrollY(), 0);
    const float once = f.pane.getScrollY();
    f.stage.scrolled(0, -1);
    EXPECT_FLOAT_EQ(f.pane.getScrollY(), 0);
    // The step is worked out from the area of 200 and the range of 300: the larger of 180 and 30,
    // divided by 4, is 45, well under the cap of 200.
    EXPECT_FLOAT_EQ(once, std::min(200.0f, std::max(200 * 0.9f, 300 * 0.1f) / 4));
    f.move(600, 500);
    f.frames(1);
    EXPECT_EQ(f.stage.getScrollFocus(), nullptr) << "and gives it up when the pointer leaves";
}

TEST(ScrollPane, TheKnobDragsAndTheBarPages) {
    PaneFixture f;
    const gfx::Rectangle knob = f.pane.getVKnobBounds();
    const gfx::Rectangle track = f.pane.getVScrollBounds();
    EXPECT_FLOAT_EQ(knob.y + knob.height, track.y + track.height) << "at the top";
    // The bounds are in the pane's own coordinates. The pane stands at (100, 100), so 100 is added
    // to get to the stage's.
    const float kx = 100 + knob.x + knob.width / 2, ky = 100 + knob.y + knob.height / 2;
    f.press(kx, ky);
    EXPECT_TRUE(f.pane.isTouchScrollingBar());
    // The knob can travel the track's height less its own, and half of that is half of the scroll
    // range: with a track of 200 and a knob of 80 the drag is 60 downwards.
    f.drag(kx, ky - (track.height - knob.height) / 2);
    EXPECT_NEAR(f.pane.getScrollPercentY(), 0.5f, 0.01f);
    f.release(kx, 100);
    EXPECT_FALSE(f.pane.isTouchScrollingBar());
    f.pane.setScrollY(0);
    f.frames(1);
    // Scrolled back to 0, the knob is at the top and 105, just above the pane's lower edge, is
    // bare track. A page is one area height, 200, which still fits into the range of 300.
    f.click(kx, 105); // the track below the knob: a page down
    EXPECT_FLOAT_EQ(f.pane.getScrollY(), f.pane.getArea().height);
}

TEST(ScrollPane, ADragScrollsAndCancelsThePressInside) {
    UiFixture f;
    ui::ScrollPane& pane = f.stage.addActor(std::make_unique<ui::ScrollPane>(*f.skin));
    auto table = std::make_unique<ui::Table>();
    // A plain pointer is enough: the table owns the button, and moving the table's unique_ptr into
    // the pane leaves the button where it is in memory.
    ui::TextButton* first = nullptr;
    for (int i = 0; i < 12; ++i) {
        ui::TextButton& b = *table->add(std::make_unique<ui::TextButton>("Row " + std::to_string(i), *f.skin)).getActor<ui::TextButton>();
        table->row();
        if (i == 0) first = &b;
    }
    pane.setActor(std::move(table));
    pane.setBounds(100, 100, 200, 150);
    pane.setSmoothScrolling(false);
    // The rows need their places before the button's centre is taken on the next lines.
    pane.validate();
    ChangeCounter& clicks = first->addListener(std::make_unique<ChangeCounter>());
    const gfx::Vector2 c = UiFixture::centre(*first);
    f.press(c.x, c.y);
    f.drag(c.x, c.y + 5);
    EXPECT_FALSE(pane.isDragging()) << "within the tap square";
    // Moving up by 40 leaves the tap square, so the pane takes the touch over and the content
    // follows the pointer upwards, which makes scrollY grow.
    f.drag(c.x, c.y + 40);
    EXPECT_TRUE(pane.isDragging());
    f.frames(1);
    EXPECT_GT(pane.getScrollY(), 0);
    f.release(c.x, c.y + 40);
    EXPECT_EQ(clicks.count, 0) << "the drag took the press from the button";
    EXPECT_FALSE(pane.isDragging());
    EXPECT_TRUE(pane.isFlinging()) << "a quick drag flings on";
    const float released = pane.getScrollY();
    // Long enough for the fling to run out, so the last position can be compared with the one at
    // the release.
    f.frames(90);
    EXPECT_FALSE(pane.isFlinging());
    EXPECT_GT(pane.getScrollY(), released);
    // The button has to be back in view before it can be clicked; clickOn works from its present
    // place.
    pane.setScrollY(0);
    pane.updateVisualScroll();
    f.clickOn(*first);
    EXPECT_EQ(clicks.count, 1) << "a plain click still clicks";
}

TEST(ScrollPane, WhatTheAreaDoesNotShowCannotBeTouched) {
    PaneFixture f;
    EXPECT_EQ(f.stage.hit(150, 150, true), &f.content);
    // Unscrolled, the content reaches from -200 to 300 on the stage, so this point lies within its
    // bounds but below the pane's edge at 100.
    EXPECT_EQ(f.stage.hit(150, 90, true), nullptr) << "content below the pane, clipped away";
    // The bar covers the last 16 units, from 284 to 300.
    EXPECT_EQ(f.stage.hit(295, 150, true), &f.pane) << "the scroll bar is the pane's";
}

TEST(ScrollPane, DrawingIsClippedToTheAreaThroughTheViewport) {
    UiFixture f;
    ui::ScrollPane& pane = f.stage.addActor(std::make_unique<ui::ScrollPane>(*f.skin));
    ui::List& list = pane.setActor(std::make_unique<ui::List>(*f.skin));
    list.setItems({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"});
    pane.setBounds(100, 100, 200, 60);
    f.draw();
    const auto& viewports = f.backend.viewports();
    ASSERT_GE(viewports.size(), 3u);
    // The stage's viewport, the pane's area (stage units are pixels here), the stage's again.
    const auto& clip = viewports[viewports.size() - 2];
    EXPECT_EQ(clip.x, 100);
    EXPECT_EQ(clip.y, 100);
    EXPECT_EQ(clip.width, static_cast<int>(pane.getArea().width));
    EXPECT_EQ(clip.height, 60);
    EXPECT_EQ(viewports.back().width, 800);
    // The list drew only the lines that show (it is told its culling area).
    int textQuads = 0;
    // Counting just the draws that use the font's page leaves out the bar and the backgrounds. All
    // twelve words together have 51 letters, so a count under 30 shows that lines were skipped.
    for (const auto& draw : f.backend.draws()) textQuads += draw.texture == list.getStyle().font->pages()[0].texture() ? draw.quadCount() : 0;
    EXPECT_LT(textQuads, 30);
}

TEST(ScrollPane, OverscrollSpringsBack) {
    PaneFixture f;
    f.pane.setFlickScroll(true);
    const gfx::Vector2 c{150, 150};
    f.press(c.x, c.y);
    // The first move gets past the tap square and starts the drag, the second pulls on. From
    // scrollY 0 there is nothing left above, so the value turns negative.
    f.drag(c.x, c.y - 20);
    f.drag(c.x, c.y - 60); // pulls the top of the content down, past the start
    EXPECT_LT(f.pane.getScrollY(), 0);
    EXPECT_GE(f.pane.getScrollY(), -50) << "no further than the overscroll distance";
    f.release(c.x, c.y - 60);
    // Gives the content time to spring back to exactly 0.
    f.frames(120);
    EXPECT_FLOAT_EQ(f.pane.getScrollY(), 0);
    // The same pull again without overscroll: the position stops at the edge and does not go below
    // 0.
    f.pane.setOverscroll(false, false);
    f.press(c.x, c.y);
    f.drag(c.x, c.y - 20);
    f.drag(c.x, c.y - 60);
    EXPECT_FLOAT_EQ(f.pane.getScrollY(), 0);
    f.release(c.x, c.y - 60);
}

} // namespace
