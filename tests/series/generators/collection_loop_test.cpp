// Collection loops: the ring shift, rings built from cells, rows and columns, and what moves
// with the content and what stays with the cell.

#include "GeneratorFixture.h"
#include "series/generators/GeneratorCollectionLoop.h"
#include "series/generators/GeneratorType.h"

#include <vector>

namespace tessaria::generators {
namespace {

using namespace testing;

// Ring cells stay where they are and their contents move between them, so the tests compare
// letters read from fixed cells before and after a turn. `context` and `decorations` come from the
// base class and exist before these members are built.
class CollectionLoopTest : public GeneratorTest {
protected:
    Board board{context, 8, 3};
    std::unique_ptr<Generator> owned = GeneratorType::CollectionLoop.create(decorations);
    // The cast is unchecked: it relies on `CollectionLoop.create` returning a
    // `GeneratorCollectionLoop`. The reference is valid only as long as `owned` keeps the object.
    GeneratorCollectionLoop& loop = static_cast<GeneratorCollectionLoop&>(*owned);

    void SetUp() override { board.addGenerator(loop); }

    // Reads letters in ring order, which can differ from the bottom-up order that `column` uses.
    std::string ring() {
        std::string text;
        for (const Hexagon* h : loop.getCollection()) text += letterOf(*h);
        return text;
    }
};

// The length of `before` sets the size of the ring, and `after` must have the same length.
struct Shift {
    const char* what;
    const char* before; // the ring's contents in ring order
    const char* after;
};

// GoogleTest finds this overload through the parameter's namespace and prints the label in place
// of the raw bytes of the struct.
void PrintTo(const Shift& s, std::ostream* out) { *out << s.what; }

class RingShiftTest : public CollectionLoopTest, public ::testing::WithParamInterface<Shift> {};

TEST_P(RingShiftTest, EveryContentMovesOneStepAndTheLastWrapsToTheFirst) {
    const Shift& s = GetParam();
    // The ring runs along row 0 and back along row 2 of a wider board.
    Board wide(context, 4, 8);
    // Points the loop at the wider local board, because `SetUp` registered it with the
    // three-column one.
    loop.attach(wide);
    const std::string_view before = s.before;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int col = static_cast<int>(i);
        // Index i goes to column i and row i & 1, giving (0, 0), (1, 1), (0, 2) and so on. Each
        // column is used once, so eight letters are the most this board can take.
        Hexagon& h = cell(wide, col & 1, col);
        h.take(scaleOf(before[i]));
        h.setTrigger(triggerOf(before[i]));
        loop.add(&h);
    }
    ASSERT_TRUE(turn(loop).acted);
    EXPECT_EQ(ring(), s.after) << s.what;
}

INSTANTIATE_TEST_SUITE_P(Rings, RingShiftTest,
                         ::testing::Values(Shift{"three cells", "RB.", ".RB"}, Shift{"two cells swap", "RG", "GR"},
                                           Shift{"tokens travel with their cells' content", "cKC.", ".cKC"},
                                           Shift{"eight cells", "RBGPOM.K", "KRBGPOM."}));

// The column text reads bottom up but the ring runs top down: rows 6, 4, 2, 0 hold P, B, G, R.
// After one step they hold R, P, B, G, which reads "GBPR" from the bottom.
TEST_F(CollectionLoopTest, AColumnRingTurnsTopToBottomAndTheBottomWrapsToTheTop) {
    setColumn(board, 0, "RGBP");
    loop.addColumn(0);
    const Turn t = turn(loop);
    ASSERT_TRUE(t.acted);
    EXPECT_EQ(t.completed, 1);
    EXPECT_EQ(column(board, 0), "GBPR");
    const auto* call = decorations.getLastCall(Kind::COLLECTION_LOOP);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->cells, (std::vector<Hexagon*>{&cell(board, 6, 0), &cell(board, 4, 0), &cell(board, 2, 0),
                                                  &cell(board, 0, 0)}));
}

// A repeated cell, a null pointer and the `NONE` cell are all ignored by `add`, so the ring keeps
// one cell. With nothing to exchange, the turn reports no action and starts no decoration.
TEST_F(CollectionLoopTest, ARingOfOneCellNeverActs) {
    setColumn(board, 0, "R...");
    loop.add(&cell(board, 0, 0));
    loop.add(&cell(board, 0, 0));
    loop.add(nullptr);
    loop.add(const_cast<Hexagon*>(&Hexagon::NONE));
    EXPECT_EQ(loop.getCollection().size(), 1u);
    EXPECT_EQ(pattern(loop, 3), "...");
    EXPECT_EQ(decorations.getCallCount(), 0);
}

// The ring becomes (1, 1), (3, 1), then column 2 from the top without its hidden cell at row 2.
// Its last content, the red at (0, 2), wraps to (1, 1), and the blue at (4, 2) steps over the
// hidden cell to (0, 2), giving "Bh..".
TEST_F(CollectionLoopTest, ListedColumnsJoinTheEndOfTheRingEveryTurnWithTheirVisibleCellsOnly) {
    setColumn(board, 2, "RhB.");
    loop.add(&cell(board, 1, 1));
    loop.addColumn(2);
    loop.add(&cell(board, 3, 1));
    EXPECT_EQ(loop.getCollection().size(), 2u); // the column joins when the ring turns
    ASSERT_TRUE(turn(loop).acted);
    const std::vector<Hexagon*> expected{&cell(board, 1, 1), &cell(board, 3, 1), &cell(board, 6, 2),
                                         &cell(board, 4, 2), &cell(board, 0, 2)};
    EXPECT_EQ(std::vector<Hexagon*>(loop.getCollection().begin(), loop.getCollection().end()), expected);
    EXPECT_EQ(column(board, 2), "Bh..");
    EXPECT_EQ(cell(board, 1, 1).getScaleKind(), ScaleKind::RED);
}

// Red and blue swap, but the flag set on (0, 0) isn't carried along with the red scale to (2, 0).
TEST_F(CollectionLoopTest, ThePlayableFlagStaysWithItsCell) {
    setColumn(board, 0, "RB..");
    cell(board, 0, 0).setPlayable(false);
    loop.add(&cell(board, 0, 0));
    loop.add(&cell(board, 2, 0));
    turn(loop);
    EXPECT_EQ(column(board, 0), "BR..");
    EXPECT_FALSE(cell(board, 0, 0).isPlayable());
    EXPECT_TRUE(cell(board, 2, 0).isPlayable());
}

// On this three-column board row 1 has a cell only in column 1. Row 99 is out of range and adds
// nothing, and row 2 adds columns 0 and 2, making three cells.
TEST_F(CollectionLoopTest, AddingARowTakesItsCellsInColumnOrder) {
    loop.addRow(1);
    loop.addRow(99);
    EXPECT_EQ(std::vector<Hexagon*>(loop.getCollection().begin(), loop.getCollection().end()),
              (std::vector<Hexagon*>{&cell(board, 1, 1)}));
    loop.addRow(2);
    EXPECT_EQ(loop.getCollection().size(), 3u);
}

TEST_F(CollectionLoopTest, TheHighlightMarksTheRingAndTheListedColumnsWhereACellHasAView) {
    struct View : Hexagon::View {
        int marked = 0;
        void setOverlayDraw(Overlay) override {}
        void setOverlayDraw(Overlay, const std::array<float, 6>&) override {}
        // Counts only requests to draw, so switching the particles off wouldn't raise the number.
        void setDrawMovableParticles(bool draw) override { marked += draw ? 1 : 0; }
    };
    // Sized up front because the cells keep pointers to these elements; growing the vector later
    // would leave those pointers dangling.
    std::vector<View> views(4);
    cell(board, 1, 1).setView(&views[0]);
    cell(board, 0, 2).setView(&views[1]);
    cell(board, 6, 2).setView(&views[2]);
    // A cell outside both the ring and the listed column, which must stay unmarked.
    cell(board, 0, 0).setView(&views[3]);
    loop.add(&cell(board, 1, 1));
    loop.add(&cell(board, 3, 1)); // no view: nothing to mark
    loop.addColumn(2);
    // No turn has run, so column 2 hasn't joined the ring yet; the highlight has to go through the
    // listed columns as well.
    loop.activateHighlight();
    EXPECT_EQ(views[0].marked, 1);
    EXPECT_EQ(views[1].marked, 1);
    EXPECT_EQ(views[2].marked, 1);
    EXPECT_EQ(views[3].marked, 0);
}

// Both lists must be emptied: a column left listed would rejoin the ring at the next turn.
TEST_F(CollectionLoopTest, DisposingEmptiesTheRing) {
    loop.addRow(0);
    loop.addColumn(1);
    loop.dispose();
    EXPECT_TRUE(loop.getCollection().empty());
    EXPECT_TRUE(loop.getColumnCollection().empty());
}

} // namespace
} // namespace tessaria::generators
