// Table layout arithmetic: column and row sizes, spacing, padding, expanding, filling,
// alignment, spans, uniform cells, growth from minimum to preferred size, and the cache.

#include "UiFixture.h"

#include "platform/gfx/Align.h"
#include "platform/ui/Drawable.h"
#include "platform/scene/Widget.h"
#include "platform/ui/Table.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;
using platform::gfx::Align;
using ui::Table;

// A widget with fixed sizes that counts its layouts.
class Fixed : public scene::Widget {
public:
    // Checks table layout against positions worked out by hand, with actors of fixed size so that
    // the widths and heights follow from the numbers in each test. An actor goes in through
    // Table::add, which returns the cell holding its constraints. Sizes are then settled by
    // pack(), which gives the table its preferred size, or by setSize() followed by validate(),
    // which fits the cells into a given size. Actor positions are relative to their table with y
    // counting up, so the first row has the highest y.
    Fixed(float prefWidth, float prefHeight) : Fixed(prefWidth, prefHeight, prefWidth, prefHeight) {}
    // The minimum pair comes first, then the preferred pair. The two differ where a test needs a
    // column that can grow.
    Fixed(float minWidth, float minHeight, float prefWidth, float prefHeight)
        : minW_(minWidth), minH_(minHeight), prefW_(prefWidth), prefH_(prefHeight) {}
    float getMinWidth() const override { return minW_; }
    float getMinHeight() const override { return minH_; }
    float getPrefWidth() const override { return prefW_; }
    float getPrefHeight() const override { return prefH_; }
    // Places nothing and just counts, so that the caching test can tell a fresh layout from a kept
    // one.
    void layout() override { ++layouts; }
    int layouts = 0;

private:
    float minW_, minH_, prefW_, prefH_;
};

struct Bounds {
    float x, y, w, h;
};

// Uses EXPECT rather than ASSERT so that one wrong coordinate does not hide the others; what names
// the actor in the failure message.
void expectBounds(const scene::Actor& a, Bounds b, const char* what) {
    EXPECT_FLOAT_EQ(a.getX(), b.x) << what << " x";
    EXPECT_FLOAT_EQ(a.getY(), b.y) << what << " y";
    EXPECT_FLOAT_EQ(a.getWidth(), b.w) << what << " width";
    EXPECT_FLOAT_EQ(a.getHeight(), b.h) << what << " height";
}

// Returns the actor and drops the cell, so a test that needs constraints calls t.add itself. The
// table owns the actor, and the reference holds as long as the actor lives there.
Fixed& add(Table& t, float w, float h) { return *t.add(std::make_unique<Fixed>(w, h)).getActor<Fixed>(); }

TEST(Table, ColumnsTakeTheWidestCellRowsTheHighest) {
    Table t;
    Fixed& a = add(t, 50, 20);
    Fixed& b = add(t, 30, 40);
    t.row();
    Fixed& c = add(t, 70, 10);
    Fixed& d = add(t, 10, 10);
    EXPECT_EQ(t.getColumns(), 2);
    EXPECT_EQ(t.getRows(), 2);
    // Columns are max(50, 70) = 70 and max(30, 10) = 30; rows are max(20, 40) = 40 and max(10, 10)
    // = 10.
    EXPECT_FLOAT_EQ(t.getPrefWidth(), 100);
    EXPECT_FLOAT_EQ(t.getPrefHeight(), 50);
    t.pack();
    EXPECT_FLOAT_EQ(t.getColumnWidth(0), 70);
    EXPECT_FLOAT_EQ(t.getColumnWidth(1), 30);
    EXPECT_FLOAT_EQ(t.getRowHeight(0), 40);
    EXPECT_FLOAT_EQ(t.getRowHeight(1), 10);
    // Centred in their cells; y counts up from the table's bottom.
    expectBounds(a, {10, 20, 50, 20}, "a");
    // b starts where the 70-wide first column ends and fills its row, which stands on the 10 units
    // of the second row.
    expectBounds(b, {70, 10, 30, 40}, "b");
    expectBounds(c, {0, 0, 70, 10}, "c");
    expectBounds(d, {80, 0, 10, 10}, "d");
}

TEST(Table, SpacingIsTheLargerNeighboursAndNeverAtTheEdges) {
    Table t;
    Fixed& a = *t.add(std::make_unique<Fixed>(50, 20)).space(10).getActor<Fixed>();
    Fixed& b = *t.add(std::make_unique<Fixed>(30, 20)).space(4).getActor<Fixed>();
    t.row();
    Fixed& c = *t.add(std::make_unique<Fixed>(50, 20)).spaceTop(3).getActor<Fixed>();
    t.pack();
    // Between a and b the larger of 10 and 4 counts, not their sum of 14.
    EXPECT_FLOAT_EQ(t.getPrefWidth(), 50 + 10 + 30);
    EXPECT_FLOAT_EQ(t.getPrefHeight(), 20 + 10 + 20) << "a's bottom space of 10 beats c's top space of 3";
    // A space belongs to its cell: b centres in its row above its own bottom space of 4, and c
    // in a column that a's right space made 60 wide.
    expectBounds(a, {0, 30, 50, 20}, "a");
    // The first row is 20 + 10 = 30 high and stands at y 20. Less its own bottom space of 4, b has
    // 26 units for its 20, so it sits at 20 + 4 + 3 = 27.
    expectBounds(b, {60, 27, 30, 20}, "b");
    expectBounds(c, {5, 0, 50, 20}, "c");
}

TEST(Table, PadIsInsideTheCellOnEverySide) {
    Table t;
    // The order is top, left, bottom, right, so the actor's x is the second number and its y the
    // third.
    Fixed& a = *t.add(std::make_unique<Fixed>(50, 20)).pad(5, 6, 7, 8).getActor<Fixed>();
    t.pack();
    EXPECT_FLOAT_EQ(t.getWidth(), 50 + 6 + 8);
    EXPECT_FLOAT_EQ(t.getHeight(), 20 + 5 + 7);
    expectBounds(a, {6, 7, 50, 20}, "a");
}

TEST(Table, ExpandingColumnsShareTheExtraRoomByWeight) {
    Table t;
    // The shares below are thirds of 200, so the widths have to stay fractional.
    t.setRound(false);
    Fixed& a = *t.add(std::make_unique<Fixed>(50, 10)).expand(1, 0).fillX().getActor<Fixed>();
    add(t, 30, 10);
    Fixed& c = *t.add(std::make_unique<Fixed>(20, 10)).expand(2, 0).getActor<Fixed>();
    t.setSize(300, 10);
    t.validate();
    // The extra room is 300 - (50 + 30 + 20) = 200, split 1 to 2 between the first and third
    // columns: 66.67 and 133.33. The middle column has no weight and stays at 30.
    EXPECT_FLOAT_EQ(t.getColumnWidth(0), 50 + 200.0f / 3);
    EXPECT_FLOAT_EQ(t.getColumnWidth(1), 30);
    EXPECT_FLOAT_EQ(t.getColumnWidth(0) + t.getColumnWidth(1) + t.getColumnWidth(2), 300) << "nothing is lost";
    EXPECT_FLOAT_EQ(a.getWidth(), 50 + 200.0f / 3) << "a fills its wider column";
    EXPECT_FLOAT_EQ(c.getWidth(), 20) << "c does not fill";
    EXPECT_FLOAT_EQ(c.getX(), 300 - t.getColumnWidth(2) + (t.getColumnWidth(2) - 20) / 2);
}

// fillX and fillY are fractions of the cell: 0 keeps the actor's preferred size, 1 takes the whole
// cell.
struct Placement {
    int align;
    float fillX, fillY;
    Bounds expected;
};

class CellPlacement : public testing::TestWithParam<Placement> {};

TEST_P(CellPlacement, FillAndAlignPlaceTheActorInItsCell) {
    const Placement& p = GetParam();
    Table t;
    // expand() makes the only cell cover the whole 100 x 60 table, so the expected bounds can be
    // read against the table itself.
    Fixed& a = *t.add(std::make_unique<Fixed>(20, 10)).expand().fill(p.fillX, p.fillY).align(p.align).getActor<Fixed>();
    t.setSize(100, 60);
    t.validate();
    expectBounds(a, p.expected, "actor");
}

// Filling comes before aligning. In the last case half of 100 gives a width of 50, and the right
// edge then puts x at 50; the height stays 10 and is centred at (60 - 10) / 2 = 25.
INSTANTIATE_TEST_SUITE_P(Table, CellPlacement,
                         testing::Values(Placement{Align::center, 0, 0, {40, 25, 20, 10}},
                                         Placement{Align::left, 0, 0, {0, 25, 20, 10}},
                                         Placement{Align::right, 0, 0, {80, 25, 20, 10}},
                                         Placement{Align::top, 0, 0, {40, 50, 20, 10}},
                                         Placement{Align::bottom, 0, 0, {40, 0, 20, 10}},
                                         Placement{Align::topLeft, 0, 0, {0, 50, 20, 10}},
                                         Placement{Align::bottomRight, 0, 0, {80, 0, 20, 10}},
                                         Placement{Align::center, 1, 0, {0, 25, 100, 10}},
                                         Placement{Align::center, 0.5f, 1, {25, 0, 50, 60}},
                                         Placement{Align::right, 0.5f, 0, {50, 25, 50, 10}}));

// Vertical and horizontal alignment are kept apart: bottom() replaces top() but leaves left()
// alone. center() clears both.
TEST(Table, CellShortcutsKeepTheOtherAxis) {
    Table t;
    ui::Cell& cell = t.add();
    cell.top().left();
    EXPECT_EQ(cell.getAlign(), Align::topLeft);
    cell.bottom();
    EXPECT_EQ(cell.getAlign(), Align::bottomLeft);
    cell.right();
    EXPECT_EQ(cell.getAlign(), Align::bottomRight);
    cell.center();
    EXPECT_EQ(cell.getAlign(), Align::center);
}

// The spanning cell needs 100 while the columns under it ask for 30 + 30, so 40 are left to hand
// out: 20 to each column, or all 40 to the one that expands.
TEST(Table, ASpanningCellSharesItsExtraWidthOverItsColumns) {
    for (bool secondExpands : {false, true}) {
        Table t;
        t.add(std::make_unique<Fixed>(100, 10)).colspan(2);
        t.row();
        Fixed& b = add(t, 30, 10);
        ui::Cell& cc = t.add(std::make_unique<Fixed>(30, 10));
        if (secondExpands) cc.expandX();
        t.pack();
        if (secondExpands) {
            EXPECT_FLOAT_EQ(t.getColumnWidth(0), 30) << "the expanding column takes it all";
            EXPECT_FLOAT_EQ(t.getColumnWidth(1), 70);
        } else {
            EXPECT_FLOAT_EQ(t.getColumnWidth(0), 50) << "shared evenly";
            EXPECT_FLOAT_EQ(t.getColumnWidth(1), 50);
            // Each actor is 30 wide and centred in a column of 50, which leaves 10 on its left;
            // the second column starts at 50.
            EXPECT_FLOAT_EQ(b.getX(), 10);
            EXPECT_FLOAT_EQ(cc.getActor()->getX(), 60);
        }
        EXPECT_FLOAT_EQ(t.getWidth(), 100);
    }
}

TEST(Table, UniformCellsTakeTheLargestUniformSize) {
    Table t;
    // uniformX ties this cell to the others by width alone, uniform on the next by both axes. The
    // two columns share the larger width of 50, and 50 + 50 + 10 makes 110.
    t.add(std::make_unique<Fixed>(50, 10)).uniformX();
    t.add(std::make_unique<Fixed>(30, 25)).uniform();
    t.add(std::make_unique<Fixed>(10, 10));
    t.pack();
    EXPECT_FLOAT_EQ(t.getColumnWidth(0), 50);
    EXPECT_FLOAT_EQ(t.getColumnWidth(1), 50);
    EXPECT_FLOAT_EQ(t.getColumnWidth(2), 10) << "not uniform";
    EXPECT_FLOAT_EQ(t.getWidth(), 110);
}

TEST(Table, ColumnsGrowFromMinimumTowardsPreferredByTheirShare) {
    Table t;
    Fixed& a = *t.add(std::make_unique<Fixed>(20, 10, 60, 10)).getActor<Fixed>();
    Fixed& b = *t.add(std::make_unique<Fixed>(20, 10, 20, 10)).getActor<Fixed>();
    Fixed& c = *t.add(std::make_unique<Fixed>(10, 10, 50, 10)).getActor<Fixed>();
    // The minimum is 20 + 20 + 10 and the preferred width 60 + 20 + 50; the table's width of 80
    // below lies between them.
    EXPECT_FLOAT_EQ(t.getMinWidth(), 50);
    EXPECT_FLOAT_EQ(t.getPrefWidth(), 130);
    // 30 units more than the minimum: a (40 to grow) gets 15, c (40 to grow) 15, b nothing.
    t.setSize(80, 10);
    t.validate();
    EXPECT_FLOAT_EQ(a.getWidth(), 35);
    EXPECT_FLOAT_EQ(b.getWidth(), 20);
    EXPECT_FLOAT_EQ(c.getWidth(), 25);
    // Below the minimum the columns keep their minimum and the table overflows.
    t.setSize(30, 10);
    t.validate();
    EXPECT_FLOAT_EQ(a.getWidth(), 20);
    EXPECT_FLOAT_EQ(c.getWidth(), 10);
}

TEST(Table, PaddingComesFromTheBackgroundUnlessSet) {
    // Declared before the table, which is given its address, so that it is still there when the
    // table is destroyed.
    ui::BaseDrawable background;
    background.setPadding(3, 4, 5, 6);
    background.setMinSize(10, 200);
    Table t;
    t.setBackground(&background);
    Fixed& a = add(t, 50, 20);
    EXPECT_FLOAT_EQ(t.getPrefWidth(), 50 + 4 + 6);
    // The content needs just 20 + 3 + 5 = 28, so the background's 200 decides.
    EXPECT_FLOAT_EQ(t.getPrefHeight(), 200) << "never below the background's minimum";
    // Sets the height to the 28 that the row and padding need, so that no spare room shifts the
    // actor and its position shows the padding alone.
    t.setSize(t.getPrefWidth(), 28);
    t.validate();
    expectBounds(a, {4, 5, 50, 20}, "inside the background's padding");
    // An explicit pad replaces the background's padding and does not add to it: 50 + 1 + 1 = 52
    // and 20 + 1 + 1 = 22.
    t.pad(1);
    t.setSize(52, 22);
    t.validate();
    expectBounds(a, {1, 1, 50, 20}, "explicit padding");
}

TEST(Table, AlignPlacesTheBlockOfCells) {
    Table t;
    Fixed& a = add(t, 20, 10);
    t.setSize(200, 100);
    t.validate();
    expectBounds(a, {90, 45, 20, 10}, "centred by default");
    t.align(Align::topLeft);
    // The size has not changed since the last validate(), so the actor can move here because
    // align() itself marks the layout as stale.
    t.validate();
    expectBounds(a, {0, 90, 20, 10}, "top left");
    t.align(Align::bottomRight).pad(0, 0, 5, 7);
    t.validate();
    // x is 200 - 7 - 20 = 173, and y is the bottom padding of 5.
    expectBounds(a, {173, 5, 20, 10}, "bottom right inside the padding");
}

TEST(Table, CellsStartFromTheDefaultsColumnDefaultsAndRowDefaults) {
    Table t;
    // Settings are layered: table defaults, then the column's, then the row's, then the cell's own
    // calls. A later layer replaces just what it sets, so b takes its left pad of 8 from the
    // column but keeps the top pad of 2.
    t.defaults().pad(2).left();
    t.columnDefaults(1).padLeft(8).expandX();
    ui::Cell& a = t.add();
    ui::Cell& b = t.add();
    // row() ends the current row and returns the defaults for the cells of the next one, which is
    // why c and d get a top pad of 5 and a does not.
    t.row().padTop(5);
    ui::Cell& c = t.add();
    ui::Cell& d = t.add().padLeft(1);
    EXPECT_EQ(a.getPadLeft(), 2);
    EXPECT_EQ(a.getAlign(), Align::left);
    EXPECT_EQ(a.getExpandX(), 0);
    EXPECT_EQ(b.getPadLeft(), 8);
    EXPECT_EQ(b.getPadTop(), 2);
    EXPECT_EQ(b.getExpandX(), 1);
    EXPECT_EQ(c.getPadTop(), 5);
    EXPECT_EQ(c.getRow(), 1);
    EXPECT_EQ(c.getColumn(), 0);
    EXPECT_EQ(d.getPadLeft(), 1) << "the cell's own setting wins";
    EXPECT_EQ(d.getPadTop(), 5);
    EXPECT_EQ(d.getColumn(), 1);
}

TEST(Table, AnActorTakenOutLeavesItsCellEmpty) {
    Table t;
    Fixed& a = add(t, 50, 20);
    Fixed& b = add(t, 30, 20);
    t.pack();
    EXPECT_FLOAT_EQ(t.getWidth(), 80);
    t.removeActor(a);
    // An ASSERT, because the lines below index into the cells. The emptied cell keeps its place,
    // so b stays the second one.
    ASSERT_EQ(t.getCells().size(), 2u);
    EXPECT_EQ(t.getCells()[0]->getActor(), nullptr);
    EXPECT_EQ(t.getCell(b), t.getCells()[1].get());
    t.pack();
    EXPECT_FLOAT_EQ(t.getWidth(), 30) << "an empty cell takes no room";
    t.clearTable();
    EXPECT_TRUE(t.getCells().empty());
    EXPECT_FALSE(t.hasChildren());
}

TEST(Table, LayoutIsCachedUntilInvalidated) {
    UiFixture f;
    Table& t = f.stage.addActor(std::make_unique<Table>());
    t.setFillParent(true);
    Fixed& a = add(t, 50, 20);
    f.draw();
    f.draw();
    f.frames(3);
    f.draw();
    EXPECT_EQ(a.layouts, 1) << "drawing again lays nothing out";
    expectBounds(a, {375, 290, 50, 20}, "centred on the stage");
    // Invalidating the actor has to reach up through its parents, because drawing starts at the
    // stage and the table decides whether to lay out again.
    a.invalidateHierarchy();
    f.draw();
    EXPECT_EQ(a.layouts, 2);
}

TEST(Table, NestedTablesLayOutInOnePass) {
    Table outer;
    Table& inner = *outer.add(std::make_unique<Table>()).getActor<Table>();
    Fixed& a = add(inner, 40, 10);
    Fixed& b = add(inner, 40, 10);
    outer.add(std::make_unique<Fixed>(20, 30));
    outer.pack();
    EXPECT_FLOAT_EQ(outer.getWidth(), 100);
    EXPECT_FLOAT_EQ(inner.getWidth(), 80);
    EXPECT_FLOAT_EQ(a.getX(), 0);
    EXPECT_FLOAT_EQ(b.getX(), 40);
    // The inner table is 10 high in a row of 30 and so centred at 10. Its own cells are in place
    // as well, though pack() was called on the outer table alone.
    EXPECT_FLOAT_EQ(inner.getY(), 10);
}

} // namespace
