// Cells, the grid and the level file's cell lists.

#include "BoardFixture.h"
#include "series/boards/HexagonTripletSet.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessaria::boards {
namespace {

using testing::BoardTest;

// Checks the parts a board is built from: the grid that gives a cell to each position whose row
// and column agree in parity, the cell itself, the position lists and the growing matrix. Grid
// tests draw cells from the context's pool and compare idle counts to see them returned; cell
// tests mostly use plain local cells. This helper turns a cell set into row and column pairs in
// the set's own order, so a comparison also fixes the order of creation. Note that Cells takes
// columns before rows, while Board takes rows first.
std::vector<std::pair<int, int>> positions(const HexagonSet& cells) {
    std::vector<std::pair<int, int>> out;
    for (const Hexagon* h : cells) out.emplace_back(h->getRow(), h->getCol());
    return out;
}

// Adds nothing to the base but a suite name. GoogleTest does not let TEST and TEST_F share a
// suite, so tests without a fixture go under other names, such as Cells and Hexagon.
class CellsTest : public BoardTest {};

// Four columns by three rows: even columns get rows 0 and 2, odd ones row 1 alone, so 2 + 1 + 2 +
// 1 = 6 cells.
TEST_F(CellsTest, GridCreatesCellsColumnByColumnWhereParitiesAgree) {
    Cells cells(4, 3, context.getCellPool());
    EXPECT_EQ(positions(cells.getHexagons()),
              (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {1, 3}}));
    EXPECT_EQ(cells.size(), 6);
}

// (4, 0) and (-2, 0) have matching parity, so a parity check alone would let them through; the
// range has to be checked as well, at both ends.
TEST_F(CellsTest, PositionsWithoutACellAnswerNothing) {
    Cells cells(4, 3, context.getCellPool());
    EXPECT_EQ(cells.get(1, 0), nullptr);  // unequal parity
    EXPECT_EQ(cells.get(4, 0), nullptr);  // beyond the rows
    EXPECT_EQ(cells.get(0, 9), nullptr);  // beyond the columns
    EXPECT_EQ(cells.get(-2, 0), nullptr); // negative: answered, never undefined
    EXPECT_NE(cells.get(2, 2), nullptr);
}

// Starts with rows 0 and 1. The column is added after the row, so it has to fill the new row 2 as
// well, which (2, 4) shows. Removing the top row then takes row 2 away and leaves two rows.
TEST_F(CellsTest, AddedRowsAndColumnsGetCellsOfTheirParityOnly) {
    Cells cells(4, 2, context.getCellPool());
    cells.addRowTop(); // row 2: even columns only
    for (int col = 0; col < 4; ++col) EXPECT_EQ(cells.get(2, col) != nullptr, col % 2 == 0) << col;
    cells.addColumnRight(); // column 4: even rows
    EXPECT_NE(cells.get(0, 4), nullptr);
    EXPECT_NE(cells.get(2, 4), nullptr);
    EXPECT_EQ(cells.getCols(), 5);
    cells.removeRowTop();
    EXPECT_EQ(cells.get(2, 0), nullptr);
    EXPECT_EQ(cells.getRows(), 2);
}

TEST(Cells, ColumnStepsGoTwoRowsACellUpOrDown) {
    struct Case {
        int row, cells, above, below;
    };
    // The result is the row plus or minus twice the count: row 4 by 3 gives 4 + 6 = 10 above and 4
    // - 6 = -2 below. Zero stays put and a negative count goes the other way. Nothing is clipped
    // to the grid, so callers must check the range themselves.
    for (const Case& c : std::vector<Case>{
             {0, 1, 2, -2}, {3, 1, 5, 1}, {4, 3, 10, -2}, {1, 0, 1, 1}, {5, -1, 3, 7}}) {
        EXPECT_EQ(Cells::above(c.row, c.cells), c.above) << c.row << " by " << c.cells;
        EXPECT_EQ(Cells::below(c.row, c.cells), c.below) << c.row << " by " << c.cells;
    }
    // One cell along the column is the neighbour straight above or below.
    EXPECT_EQ(Cells::above(7), 7 + Cells::NEIGHBOUR_OFFSETS[3].rows);
    EXPECT_EQ(Cells::below(7), 7 + Cells::NEIGHBOUR_OFFSETS[0].rows);
    // The flag is true for the step down, -2 rows, and false for the step up, +2.
    EXPECT_EQ(Cells::columnStep(true), Cells::NEIGHBOUR_OFFSETS[0].rows);
    EXPECT_EQ(Cells::columnStep(false), Cells::NEIGHBOUR_OFFSETS[3].rows);
}

// From a column's bottom row up to its top row, one cell at a time, the walk meets every cell of
// the column and nothing else; a column the grid gives no cell has its top below its bottom.
TEST_F(CellsTest, AColumnRunsFromItsBottomRowToItsTopRow) {
    // Pairs are columns, then rows. Odd and even row counts are both needed: with 7 rows an even
    // column ends at row 6 and an odd one at 5, with 6 rows at 4 and 5. One row leaves column 1
    // without a cell.
    for (const auto& [cols, rows] : std::vector<std::pair<int, int>>{{4, 7}, {3, 6}, {2, 1}, {2, 2}}) {
        Cells cells(cols, rows, context.getCellPool());
        for (int col = 0; col < cols; ++col) {
            const std::string where = std::to_string(rows) + " rows, column " + std::to_string(col);
            int inColumn = 0;
            // Counts the column row by row through get(), without the step functions, so the walk
            // below is checked against something independent of them.
            for (int row = 0; row < rows; ++row) inColumn += cells.get(row, col) != nullptr ? 1 : 0;
            const int bottom = Cells::bottomRow(col), top = Cells::topRow(col, rows);
            if (inColumn == 0) {
                EXPECT_LT(top, bottom) << where;
                continue;
            }
            // The next cell down from the bottom and up from the top lie beyond the grid.
            EXPECT_LT(Cells::below(bottom), 0) << where;
            EXPECT_GE(Cells::above(top), rows) << where;
            int walked = 0;
            // Meeting a cell at each stop shows that the walk does not stray; the count compared
            // afterwards shows that it skips none. Column 1 of 7 rows is walked as 1, 3, 5.
            for (int row = bottom; row <= top; row = Cells::above(row)) {
                EXPECT_NE(cells.get(row, col), nullptr) << where << ", row " << row;
                ++walked;
            }
            EXPECT_EQ(walked, inColumn) << where;
        }
    }
}

TEST_F(CellsTest, DeletedCellsGoBackToThePool) {
    Cells cells(2, 2, context.getCellPool());
    // Taken after the grid has drawn its cells, so the deletion alone accounts for the difference
    // of one.
    const std::size_t idle = context.getCellPool().idle();
    cells.deleteHexagon(0, 0);
    EXPECT_EQ(cells.get(0, 0), nullptr);
    EXPECT_EQ(context.getCellPool().idle(), idle + 1);
    EXPECT_FALSE(cells.getHexagons().contains(cells.get(0, 0)));
}

// NONE is one object shared by all code that needs a "no cell" value, so it has to be const: a
// write through it would be seen everywhere. Its row of -1 lies outside any grid, and isPresent()
// treats it like null.
TEST(Hexagon, NoneIsAnImmutableCellInTheInitialState) {
    static_assert(std::is_const_v<decltype(Hexagon::NONE)>);
    EXPECT_EQ(Hexagon::NONE.getRow(), -1);
    EXPECT_TRUE(Hexagon::NONE.isVisible());
    EXPECT_TRUE(Hexagon::NONE.isNone());
    EXPECT_FALSE(Hexagon::isPresent(&Hexagon::NONE));
    EXPECT_FALSE(Hexagon::isPresent(nullptr));
}

TEST(Hexagon, IndexAndFixedStayWithTheirCell) {
    HexagonPool pool;
    Hexagon* h = Hexagon::createHexagon(pool);
    EXPECT_EQ(h->getIndex(), 0);
    EXPECT_FALSE(h->isFixed());
    h->setIndex(7);
    h->setFixed(true);
    h->setRow(4);
    h->take(ScaleKind::RED);
    // Clearing empties the cell and its position, not these two.
    h->clear();
    EXPECT_EQ(h->getRow(), -1);
    EXPECT_EQ(h->getIndex(), 7);
    EXPECT_TRUE(h->isFixed());
    // Neither copying nor exchanging content carries them, and a snapshot starts without them.
    Hexagon other;
    other.copy(*h);
    other.swapContent(*h);
    EXPECT_EQ(other.getIndex(), 0);
    EXPECT_FALSE(other.isFixed());
    EXPECT_EQ(h->getIndex(), 7);
    // The snapshot is drawn from the pool, so whoever asks for it has to free it there; the local
    // cell above needs no such step.
    Hexagon* snapshot = h->makeClone(pool);
    EXPECT_EQ(snapshot->getIndex(), 0);
    EXPECT_FALSE(snapshot->isFixed());
    Hexagon::free(pool, snapshot);
    // A cell given back comes out of the pool as new.
    Hexagon::free(pool, h);
    Hexagon* again = Hexagon::createHexagon(pool);
    // The snapshot went back before h, and the pool hands out the last one returned. Getting the
    // same object matters here: its index was 7 and it was fixed, so the defaults below prove a
    // reset rather than a new cell.
    EXPECT_EQ(again, h);
    EXPECT_EQ(again->getIndex(), 0);
    EXPECT_FALSE(again->isFixed());
    Hexagon::free(pool, again);
}

// Both cells lose their scale; how the token arrived decides the rest. One brought by takeItem()
// belongs to the scale and goes with it, one put there by setTrigger() belongs to the cell.
TEST(Hexagon, ReleaseTakesAnItemTokenAlongButLeavesAPlacedToken) {
    Hexagon fromItem;
    fromItem.take(ScaleKind::RED);
    fromItem.takeItem(PlayChainItem::Star);
    fromItem.release();
    EXPECT_FALSE(fromItem.isTaken());
    EXPECT_EQ(fromItem.getTrigger(), Trigger::DEFAULT);

    Hexagon placed;
    placed.take(ScaleKind::RED);
    placed.setTrigger(Trigger::STAR);
    placed.release();
    EXPECT_FALSE(placed.isTaken());
    EXPECT_EQ(placed.getTrigger(), Trigger::STAR);
}

// Scale, token and counter change places, while restriction and hidden token stay. No restriction
// is consulted: the red scale ends up on the cell restricted to blue, so a caller that cares must
// check first.
TEST(Hexagon, SwapContentMovesWhatFallsAndLeavesWhatBelongsToTheCell) {
    Hexagon a;
    a.take(ScaleKind::RED);
    a.setTrigger(Trigger::ROCK_NON_GOAL);
    a.setRestricted(ScaleKind::RED);
    a.setUseAutoCounter(true, 4);
    Hexagon b;
    b.setRestricted(ScaleKind::BLUE);
    b.setHiddenTrigger(Trigger::STAR);
    a.swapContent(b);
    EXPECT_EQ(b.getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(b.getTrigger(), Trigger::ROCK_NON_GOAL);
    EXPECT_EQ(b.getAutoCounter(), 4);
    EXPECT_EQ(a.getScaleKind(), ScaleKind::NONE);
    EXPECT_EQ(a.getRestriction(), ScaleKind::RED);
    EXPECT_EQ(b.getRestriction(), ScaleKind::BLUE);
    EXPECT_EQ(b.getHiddenTrigger(), Trigger::STAR);
}

// Occupying and falling are separate questions. Each token here that falls also occupies, but a
// block, a grey block and a locked door occupy and stay where they are. A chest does neither,
// which leaves room for a scale.
TEST(Hexagon, TokenClassesFollowTheToken) {
    struct Case {
        Trigger trigger;
        bool occupied;
        bool fallable;
    };
    for (const Case c : {Case{Trigger::DEFAULT, false, false}, Case{Trigger::BLOCK, true, false},
                         Case{Trigger::ROCK_NON_GOAL, true, true}, Case{Trigger::SKULL_GOAL, true, true},
                         Case{Trigger::SHADOW_GOAL, true, true}, Case{Trigger::GRAYBLOCK, true, false},
                         Case{Trigger::LOCKED_DOOR, true, false}, Case{Trigger::CHEST, false, false}}) {
        Hexagon h;
        h.setTrigger(c.trigger);
        EXPECT_EQ(h.isOccupiedByTrigger(), c.occupied) << c.trigger.name();
        EXPECT_EQ(h.isFallable(), c.fallable) << c.trigger.name();
    }
}

// Visibility is copied but playability is not, although both are switches on the cell. The target
// keeps its own position, here still the initial -1.
TEST(Hexagon, CopyTakesContentButNotPositionOrPlayability) {
    Hexagon from;
    from.setRow(4);
    from.take(ScaleKind::GREEN);
    from.setTrigger(Trigger::KEY);
    from.setVisible(false);
    from.setPlayable(false);
    Hexagon to;
    to.copy(from);
    EXPECT_EQ(to.getScaleKind(), ScaleKind::GREEN);
    EXPECT_EQ(to.getTrigger(), Trigger::KEY);
    EXPECT_FALSE(to.isVisible());
    EXPECT_TRUE(to.isPlayable());
    EXPECT_EQ(to.getRow(), -1);
}

TEST(PairSet, KeepsOneOfEqualPairsAndComparesWhateverTheOrder) {
    PairSet a;
    a.add(2, 3);
    a.add(2, 3);
    a.add(0, 1);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_TRUE(a.contains(0, 1));
    PairSet b;
    b.add(0, 1);
    b.add(2, 3);
    EXPECT_TRUE(a.equals(b));
    b.add(5, 5);
    EXPECT_FALSE(a.equals(b));
}

// A position may hold several entries, here a colour and a token on (1, 1). remove() takes one
// entry per call, the one added first: red goes, the star stays, and the set then equals the two
// entries added in the other order.
TEST(HexagonTripletSet, FindsAndRemovesByPosition) {
    HexagonTripletSet set;
    set.add(1, 1, ScaleKind::RED).add(1, 1, Trigger::STAR).add(0, 2, ScaleKind::BLUE);
    EXPECT_TRUE(set.contains(1, 1));
    EXPECT_TRUE(set.contains(1, 1, Trigger::STAR));
    EXPECT_FALSE(set.contains(1, 1, Trigger::BOMB));
    EXPECT_TRUE(set.remove(1, 1));
    EXPECT_TRUE(set.contains(1, 1, Trigger::STAR));
    EXPECT_FALSE(set.remove(3, 3));

    HexagonTripletSet reordered;
    reordered.add(0, 2, ScaleKind::BLUE).add(1, 1, Trigger::STAR);
    EXPECT_TRUE(set.equals(reordered));
}

TEST_F(CellsTest, RandomTripletSetPicksDistinctCellsOutsideTheExcludedOnes) {
    Board board(context, 4, 4);
    const std::vector<HexagonTriplet::Value> values{ScaleKind::RED, ScaleKind::BLUE};
    HexagonTripletSet exclude;
    exclude.add(0, 0, ScaleKind::RED);
    // A 4 by 4 board has 8 cells; without (0, 0) there are 7 left for the 5 wanted. Exclusion goes
    // by position, whatever value the excluded entry holds.
    const HexagonTripletSet set(board.getAllHexagons().cells(), 5, values, exclude, random);
    ASSERT_EQ(set.size(), 5u);
    EXPECT_FALSE(set.contains(0, 0));
    for (const HexagonTriplet& t : set) {
        // Each entry meets itself once in the inner loop, so a count of 1 means that no other
        // entry shares its cell.
        int same = 0;
        for (const HexagonTriplet& u : set) same += (u.row == t.row && u.col == t.col) ? 1 : 0;
        EXPECT_EQ(same, 1);
        EXPECT_TRUE(t.getScaleKind().has_value());
    }
    // Asking for more than there is gives each cell once and stops, rather than repeating cells or
    // failing.
    const HexagonTripletSet all(board.getAllHexagons().cells(), 100, values, random);
    EXPECT_EQ(all.size(), board.getAllHexagons().size());
}

// The matrix stores the address it is given and must not free it, since the value lives on the
// stack. Setting row 3 grows it from 1 row to 4. A negative row reads as null but cannot be grown
// to, so setting it throws.
TEST(DynamicMatrix2D, GrowsToWhatIsSetAndAnswersNullElsewhere) {
    DynamicMatrix2D<int> matrix(1, 1);
    int value = 3;
    matrix.set(3, 2, &value);
    EXPECT_EQ(matrix.getRows(), 4);
    EXPECT_EQ(matrix.get(3, 2), &value);
    EXPECT_EQ(matrix.get(2, 0), nullptr); // a row between, left empty
    EXPECT_EQ(matrix.get(-1, 0), nullptr);
    EXPECT_THROW(matrix.set(-1, 0, &value), std::out_of_range);
}

} // namespace
} // namespace tessaria::boards
