// Lists and select boxes: selection by press, by key and by code, the required selection, and
// the drop-down list of a select box.

#include "UiFixture.h"

#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/SelectBox.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

TEST(List, APressSelectsTheItemUnderIt) {
    UiFixture f;
    ui::List& list = f.stage.addActor(std::make_unique<ui::List>(*f.skin));
    list.setItems({"Ada", "Brann", "Cleo", "Dorn"});
    // Gives the list its preferred size, which is exactly four lines high. The positions of the
    // clicks below are counted from that height.
    list.pack();
    list.setPosition(100, 100);
    ChangeCounter& changes = list.addListener(std::make_unique<ChangeCounter>());
    EXPECT_EQ(list.getSelectedIndex(), 0) << "a selection is required";
    const float h = list.getItemHeight();
    EXPECT_FLOAT_EQ(list.getHeight(), 4 * h);
    // Lines count from the top, while y grows upwards. The list's top is at 100 + 4h, and 2.5
    // lines below it is the middle of line index 2, so a miss by less than half a line still hits
    // it.
    f.click(110, 100 + 4 * h - 2.5f * h); // the third line from the top
    EXPECT_EQ(list.getSelected(), "Cleo");
    EXPECT_EQ(changes.count, 1);
    f.click(110, 100 + 4 * h - 2.5f * h);
    EXPECT_EQ(changes.count, 1) << "the same item again changes nothing";
    f.click(110, 100 + 4 * h + 5);
    EXPECT_EQ(list.getSelected(), "Cleo") << "above the list";
    // This takes a y in the list's own coordinates, measured from its bottom edge: 3.5h is in the
    // first line, index 0, and 0.5h in the last, index 3. Outside the list the answer is -1.
    EXPECT_EQ(list.getItemIndexAt(4 * h - 0.5f * h), 0);
    EXPECT_EQ(list.getItemIndexAt(0.5f * h), 3);
    EXPECT_EQ(list.getItemIndexAt(-1), -1);
    // The list took the keyboard: the arrows move the selection.
    f.tap(platform::app::Key::Down);
    EXPECT_EQ(list.getSelected(), "Dorn");
    f.tap(platform::app::Key::Down);
    EXPECT_EQ(list.getSelected(), "Dorn") << "stops at the end";
    f.tap(platform::app::Key::Home);
    EXPECT_EQ(list.getSelectedIndex(), 0);
    // The click on Cleo, the step to Dorn and the jump to the top make three; the second Down,
    // stopped at the end, fires nothing.
    EXPECT_EQ(changes.count, 3);
}

TEST(List, NewItemsKeepTheSelectedTextWhenItStays) {
    UiFixture f;
    ui::List list(*f.skin);
    list.setItems({"b", "c", "d"});
    list.setSelected("c");
    // The selection follows the text and not the index: "c" moves from index 1 to index 2 and
    // stays selected. Keeping the index would have selected "b".
    list.setItems({"a", "b", "c"});
    EXPECT_EQ(list.getSelectedIndex(), 2);
    list.setItems({"x", "y"});
    EXPECT_EQ(list.getSelectedIndex(), 0) << "gone: the first";
    // An empty list has nothing to select, so the index is -1 and the text empty even though a
    // selection is required.
    list.clearItems();
    EXPECT_EQ(list.getSelectedIndex(), -1);
    EXPECT_EQ(list.getSelected(), "");
    list.setItems({"p", "q"});
    // The result tells whether the selection was accepted. -1 means no selection and is refused as
    // long as one is required; 5 is outside the two items, and "z" is not among them.
    EXPECT_FALSE(list.setSelectedIndex(-1)) << "required";
    list.setRequired(false);
    EXPECT_TRUE(list.setSelectedIndex(-1));
    EXPECT_FALSE(list.setSelectedIndex(5));
    EXPECT_FALSE(list.setSelected("z"));
}

TEST(List, ACancelledSelectionKeepsTheOldOne) {
    UiFixture f;
    ui::List list(*f.skin);
    list.setItems({"a", "b"});
    list.addListener(std::make_unique<ChangeCounter>([](scene::ChangeEvent& e) { e.cancel(); }));
    // The listener cancels the change, so the call reports false and index 0, chosen when the
    // items were set, is still selected.
    EXPECT_FALSE(list.setSelectedIndex(1));
    EXPECT_EQ(list.getSelectedIndex(), 0);
}

TEST(List, DrawsOnlyTheLinesInItsCullingArea) {
    UiFixture f;
    ui::List& list = f.stage.addActor(std::make_unique<ui::List>(*f.skin));
    list.setItems({"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff"});
    list.pack();
    f.draw();
    const std::size_t all = f.backend.quads().size();
    // The area starts at the lower edge of the second line and ends one unit short of the list's
    // top, so it covers the first two of the six lines.
    list.setCullingArea(gfx::Rectangle{0, list.getHeight() - 2 * list.getItemHeight(), list.getWidth(), 2 * list.getItemHeight() - 1});
    f.draw();
    // Each letter is one quad, so four skipped lines of four letters take away 16. The selected
    // first line is in view in both draws, so its highlight does not disturb the difference.
    EXPECT_EQ(f.backend.quads().size(), all - 4 * 4) << "four lines of four letters fewer";
}

TEST(SelectBox, APressOpensTheListAndAClickChooses) {
    UiFixture f;
    ui::SelectBox& box = f.stage.addActor(std::make_unique<ui::SelectBox>(*f.skin));
    box.setItems({"CLASSIC", "GRAVITY_DOWN", "GRAVITY_UP"});
    box.setWidth(200);
    box.setPosition(100, 400);
    ChangeCounter& changes = box.addListener(std::make_unique<ChangeCounter>());
    EXPECT_EQ(box.getSelected(), "CLASSIC");
    f.clickOn(box);
    ASSERT_TRUE(box.isListShown());
    ui::ScrollPane& pane = box.getScrollPane();
    ui::List& list = box.getList();
    EXPECT_EQ(pane.getStage(), &f.stage);
    // The box's lower edge is at 400, and the list hangs down from there.
    EXPECT_FLOAT_EQ(pane.getTop(), 400) << "right below the box";
    EXPECT_GE(pane.getWidth(), 200);
    EXPECT_EQ(list.getItems(), box.getItems());
    // The click goes to the list's centre, which with three items is the line with index 1. With
    // an even number of items it would fall on the border between two lines.
    f.clickOn(list);                         // the middle line
    EXPECT_FALSE(box.isListShown());
    EXPECT_EQ(box.getSelected(), "GRAVITY_DOWN");
    EXPECT_EQ(changes.count, 1);
    // A press elsewhere closes without choosing; so does Escape.
    f.clickOn(box);
    ASSERT_TRUE(box.isListShown());
    // Far from the box at (100, 400) and from the list below it, so the press belongs to neither.
    f.click(700, 50);
    EXPECT_FALSE(box.isListShown());
    f.clickOn(box);
    f.tap(platform::app::Key::Escape);
    EXPECT_FALSE(box.isListShown());
    EXPECT_EQ(changes.count, 1);
    // A second press on the box closes it too.
    f.clickOn(box);
    f.clickOn(box);
    EXPECT_FALSE(box.isListShown());
    // Choosing by code needs no open list and fires a change event like a choice by click, which
    // brings the total to 2.
    box.setSelectedIndex(2);
    EXPECT_EQ(box.getSelected(), "GRAVITY_UP");
    EXPECT_EQ(changes.count, 2);
}

TEST(SelectBox, TheListOpensUpwardsWithoutRoomBelow) {
    UiFixture f;
    ui::SelectBox& box = f.stage.addActor(std::make_unique<ui::SelectBox>(*f.skin));
    box.setItems({"a", "b", "c", "d", "e"});
    // With the box 10 above the stage's lower edge, five lines do not fit underneath, so the
    // list's lower edge sits on the box's top instead.
    box.setPosition(100, 10);
    box.showList();
    ASSERT_TRUE(box.isListShown());
    EXPECT_FLOAT_EQ(box.getScrollPane().getY(), box.getTop());
    // Releasing hands the ownership to kept, so the reference box stays valid while the actor is
    // off the stage. The same object goes back a few lines on.
    std::unique_ptr<scene::Actor> kept = f.stage.getRoot().releaseActor(box);
    f.frames(1);
    EXPECT_FALSE(box.isListShown()) << "the list leaves with the box";
    f.stage.addActor(std::move(kept));
    box.showList();
    box.setVisible(false);
    f.frames(1);
    EXPECT_FALSE(box.isListShown()) << "and when it is hidden";
}

// A fresh fixture is built for each way of taking the tree apart, and the trace puts the way's
// name into a failure message.
TEST(SelectBox, AnOpenListGoesWithTheBoxHoweverTheTreeIsTakenApart) {
    for (const char* how : {"root cleared", "box removed", "stage destroyed"}) {
        SCOPED_TRACE(how);
        UiFixture f;
        ui::SelectBox& box = f.stage.addActor(std::make_unique<ui::SelectBox>(*f.skin));
        box.setItems({"a", "b", "c"});
        box.setPosition(100, 300);
        box.showList();
        ASSERT_TRUE(box.isListShown());
        // As a string_view the comparison goes by the characters; two const char* would be
        // compared by address.
        const std::string_view what = how;
        if (what == "root cleared") {
            // The list goes first, the box after it: nothing of either may stay hooked on the root.
            f.stage.getRoot().clearChildren();
            EXPECT_TRUE(f.stage.getRoot().getCaptureListeners().empty());
            // The press reports whether anything handled it. With the tree empty it must say no; a
            // listener left behind by the list could still swallow it.
            EXPECT_FALSE(f.press(700, 50));
            f.release(700, 50);
        } else if (what == "box removed") {
            // kept holds the box until the end of this block, so it can still be asked whether its
            // list is shown. No frame runs in between.
            std::unique_ptr<scene::Actor> kept = f.stage.getRoot().releaseActor(box);
            EXPECT_FALSE(box.isListShown()) << "at once, not at the next act";
            EXPECT_TRUE(f.stage.getRoot().getCaptureListeners().empty());
        }
        // "stage destroyed": the fixture goes with the list still open.
    }
}

TEST(SelectBox, InAWindowTheListOpensAboveTheWindow) {
    UiFixture f;
    ui::Window& window = f.stage.addActor(std::make_unique<ui::Window>("Settings", *f.skin));
    ui::SelectBox& box = *window.add(std::make_unique<ui::SelectBox>(*f.skin)).width(150).getActor<ui::SelectBox>();
    box.setItems({"a", "b", "c"});
    // Added later, this window starts out in front of the first, so the press really has to raise
    // the settings window before the list opens.
    f.stage.addActor(std::make_unique<ui::Window>("Other", *f.skin)).setPosition(400, 300);
    window.pack();
    window.setPosition(100, 300);
    f.clickOn(box); // the press also brings the window to the front, first
    ASSERT_TRUE(box.isListShown());
    // The order matters: the list must be added after the window was raised, or the window would
    // cover it. The last actor of the stage is the one in front.
    EXPECT_GT(box.getScrollPane().getZIndex(), window.getZIndex());
    EXPECT_EQ(f.stage.getActors().back(), &box.getScrollPane());
}

} // namespace
