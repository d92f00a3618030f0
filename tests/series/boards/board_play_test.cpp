// Laying a chain on the board: which cells may take the next scale, laying, completing, cancelling.

#include "BoardFixture.h"

namespace tessaria::boards {
namespace {

using testing::BoardTest;
using testing::fixedChain;

// Plays chains on a 7 by 7 board and reads back what the board, its cells and the chain then
// report. The usual path is fixedChain(), which deals known colours and tokens, then board.set(),
// then one play() per slot, with canPlayOn() as the question asked before laying. The chain
// belongs to the test's own pointer while the board works on it. The last tests need no chain:
// they cover cell lists, evaluators, clean and covered, copying and disposal. GoogleTest builds a
// new fixture for each test, so no laid cell carries over.
class BoardPlayTest : public BoardTest {
protected:
    Board board{context, 7, 7};
};

// The slot to lay is red with a star, so a cell can fail on either: the blue restriction fails on
// colour, the chest on the token. No neighbour rule applies yet, as nothing has been laid.
TEST_F(BoardPlayTest, FirstSlotMayGoOnAnyReleasedCompatibleCell) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN}, {Trigger::STAR});
    board.set(*chain);
    struct Case {
        const char* what;
        // A plain function pointer is enough here because the lambdas in the table capture
        // nothing.
        void (*prepare)(Hexagon&);
        bool available;
    };
    const Case cases[] = {
        {"an empty cell", [](Hexagon&) {}, true},
        {"an invisible cell", [](Hexagon& h) { h.setVisible(false); }, false},
        {"a non-playable cell", [](Hexagon& h) { h.setPlayable(false); }, false},
        {"a cell holding a scale", [](Hexagon& h) { h.take(ScaleKind::RED); }, false},
        {"a block", [](Hexagon& h) { h.setTrigger(Trigger::BLOCK); }, false},
        {"a locked door", [](Hexagon& h) { h.setTrigger(Trigger::LOCKED_DOOR); }, false},
        {"a rock", [](Hexagon& h) { h.setTrigger(Trigger::ROCK_NON_GOAL); }, false},
        {"a cell restricted to red", [](Hexagon& h) { h.setRestricted(ScaleKind::RED); }, true},
        {"a cell restricted to blue", [](Hexagon& h) { h.setRestricted(ScaleKind::BLUE); }, false},
        // The first slot carries a star: it cannot go where a token already lies.
        {"a cell holding a chest", [](Hexagon& h) { h.setTrigger(Trigger::CHEST); }, false},
    };
    for (const Case& c : cases) {
        Hexagon& h = cell(board, 6, 6);
        // The cases share one cell, so clear() has to undo the previous case; the red restriction,
        // expected to pass, comes after six cases that spoil the cell. Clearing wipes the position
        // too, which is why row and column are set again.
        h.clear();
        h.setRow(6);
        h.setCol(6);
        c.prepare(h);
        EXPECT_EQ(board.canPlayOn(&h), c.available) << c.what;
    }
    // Both ways of saying "no cell" are refused, so a caller may pass on a lookup result
    // unchecked.
    EXPECT_FALSE(board.canPlayOn(nullptr));
    EXPECT_FALSE(board.canPlayOn(&Hexagon::NONE));
}

// With no token list the dealer leaves each slot's token alone, so the chest meets no second token
// and the red scale may lie over it.
TEST_F(BoardPlayTest, ASlotWithoutATokenMayGoOntoACellHoldingOne) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    board.set(*chain);
    cell(board, 2, 2).setTrigger(Trigger::CHEST);
    EXPECT_TRUE(board.canPlayOn(&cell(board, 2, 2)));
}

// From (3, 3) the six steps reach (1, 3), (2, 4), (4, 4), (5, 3), (4, 2) and (2, 2), all inside
// the grid. (5, 5) is reached only through (4, 4), so it stays closed to the second slot.
TEST_F(BoardPlayTest, LaterSlotsGoOnlyOnMarkedNeighboursOfTheLastLaidCell) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    board.set(*chain);
    board.play(cell(board, 3, 3));
    EXPECT_EQ(board.getAdjacentHexagons().size(), 6u);
    EXPECT_TRUE(board.canPlayOn(&cell(board, 1, 3)));  // below
    EXPECT_TRUE(board.canPlayOn(&cell(board, 4, 2)));  // upper left
    EXPECT_FALSE(board.canPlayOn(&cell(board, 5, 5))); // two steps away
    EXPECT_FALSE(board.canPlayOn(&cell(board, 3, 3))); // the cell just laid
    EXPECT_EQ(board.getLastPlayedHexagon().getRow(), 3);
}

// Laying red at (3, 3) makes blue the next slot, and the marks are judged by blue. The cell
// restricted to blue is marked, the one restricted to red is not, which leaves 6 - 1 = 5.
TEST_F(BoardPlayTest, NeighboursAreMarkedForTheSlotThatComesNext) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    board.set(*chain);
    cell(board, 1, 3).setRestricted(ScaleKind::BLUE);
    cell(board, 5, 3).setRestricted(ScaleKind::RED);
    board.play(cell(board, 3, 3));
    EXPECT_TRUE(cell(board, 1, 3).isAdjacent());
    EXPECT_FALSE(cell(board, 5, 3).isAdjacent());
    EXPECT_EQ(board.getAdjacentHexagons().size(), 5u);
}

TEST_F(BoardPlayTest, LayingCarriesTheSlotTokenOntoACellWithoutOne) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN}, {Trigger::DEFAULT, Trigger::STAR});
    board.set(*chain);
    board.play(cell(board, 0, 0));
    board.play(cell(board, 2, 0));
    EXPECT_EQ(cell(board, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(cell(board, 2, 0).getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(cell(board, 2, 0).getTrigger(), Trigger::STAR);
    // A token counts as used once its slot has put it on a cell. Slot 0 was laid as well, but it
    // had no token to hand over.
    EXPECT_TRUE(chain->isUsedTrigger(1));
    EXPECT_FALSE(chain->isUsedTrigger(0));
    EXPECT_EQ(board.getCurrentChain().getSize(), 2);
    EXPECT_EQ(chain->getScalePlayLocation(1), &cell(board, 2, 0));
}

// The counter is passed with every play, so a completion run too early would show after the second
// cell. The tokens are chosen for their side effects on the cells: the grey block starts a
// counter, the rock makes its cell sensitive to the periphery, and the plain third slot does
// neither.
TEST_F(BoardPlayTest, CompletingAChainRunsItsCompletionOnceAndClosesThePlay) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN},
                            {Trigger::GRAYBLOCK, Trigger::ROCK_NON_GOAL, Trigger::DEFAULT});
    board.set(*chain);
    int completions = 0;
    const auto count = [&] { ++completions; };
    board.play(cell(board, 0, 0), count);
    board.play(cell(board, 2, 0), count);
    EXPECT_EQ(completions, 0);
    board.play(cell(board, 4, 0), count);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(chain->isPlayCompleted());
    EXPECT_TRUE(board.getCurrentChain().isEmpty());
    EXPECT_TRUE(board.getAdjacentHexagons().empty());
    EXPECT_TRUE(cell(board, 0, 0).isUsingAutoCounter());
    EXPECT_EQ(cell(board, 0, 0).getAutoCounter(), 6) << "a grey block lasts six turns";
    EXPECT_TRUE(cell(board, 2, 0).isPeripherySensible());
    EXPECT_FALSE(cell(board, 4, 0).isPeripherySensible());

    // (6, 0) is empty and touches (4, 0), so its position gives no reason to refuse it.
    board.play(cell(board, 6, 0), count); // the chain is complete: refused
    EXPECT_FALSE(cell(board, 6, 0).isTaken());
    EXPECT_EQ(completions, 1);
}

// Both spellings of an empty completion are covered, {} and nullptr. The third play is the one
// that would run it, so that is where calling an empty one would throw; the closing steps must
// still follow.
TEST_F(BoardPlayTest, AnEmptyCompletionStillClosesThePlay) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    board.set(*chain);
    board.play(cell(board, 0, 0), {});
    board.play(cell(board, 2, 0), nullptr);
    EXPECT_NO_THROW(board.play(cell(board, 4, 0), {}));
    EXPECT_TRUE(chain->isPlayCompleted());
    EXPECT_TRUE(board.getCurrentChain().isEmpty());
    EXPECT_TRUE(board.getAdjacentHexagons().empty());
}

// The target cell is taken back too, not just the cells laid after it. A token goes only if the
// chain brought it: (2, 0) loses the star from slot 1, while (0, 0) keeps the chest it had before
// the play.
TEST_F(BoardPlayTest, CancellingBackToTheFirstCellTakesEveryCellBackLastFirst) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN}, {Trigger::DEFAULT, Trigger::STAR});
    board.set(*chain);
    cell(board, 0, 0).setTrigger(Trigger::CHEST); // the cell's own token, not the chain's
    board.play(cell(board, 0, 0));
    board.play(cell(board, 2, 0));
    board.cancelPlayUpTo(cell(board, 0, 0));
    EXPECT_TRUE(board.getCurrentChain().isEmpty());
    ASSERT_EQ(board.getCancelledHexagons().size(), 2u);
    EXPECT_EQ(board.getCancelledHexagons()[0], &cell(board, 2, 0));
    EXPECT_EQ(board.getCancelledHexagons()[1], &cell(board, 0, 0));
    EXPECT_EQ(cell(board, 2, 0).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(cell(board, 0, 0).getTrigger(), Trigger::CHEST);
    // Scales stay: releasing them and rewinding the chain are the caller's.
    EXPECT_TRUE(cell(board, 2, 0).isTaken());
}

// (4, 4) is a cell of the board but not of the current chain. The request must be dropped before
// anything is undone, so the one laid cell stays and the cancelled list stays empty.
TEST_F(BoardPlayTest, CancellingToACellNotLaidThisTurnChangesNothing) {
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    board.set(*chain);
    board.play(cell(board, 0, 0));
    board.cancelPlayUpTo(cell(board, 4, 4));
    EXPECT_EQ(board.getCurrentChain().getSize(), 1);
    EXPECT_TRUE(board.getCancelledHexagons().empty());
}

// Row 1 and column 0 differ in parity, so that pair names no cell; a list may hold such pairs
// without harm to the others.
TEST_F(BoardPlayTest, HiddenAndNonPlayableListsApplyToTheirCellsOnly) {
    PairSet hidden;
    hidden.add(0, 0);
    hidden.add(1, 0); // no cell there: ignored
    PairSet closed;
    closed.add(2, 2);
    board.hideCells(hidden);
    board.setNonPlayable(closed);
    EXPECT_FALSE(cell(board, 0, 0).isVisible());
    EXPECT_FALSE(cell(board, 2, 2).isPlayable());
    EXPECT_TRUE(cell(board, 2, 0).isVisible());
}

TEST_F(BoardPlayTest, DefaultEvaluatorsNeverLoseNorWinAndResetRestoresThem) {
    board.checkForGameLost();
    board.checkForGameVictory();
    EXPECT_FALSE(board.isGameLost());
    EXPECT_FALSE(board.isGameVictory());
    board.setLostEvaluator([] { return Board::LostCondition::FLOODED; });
    board.setVictoryEvaluator([] { return true; });
    board.checkForGameLost();
    board.checkForGameVictory();
    EXPECT_EQ(board.getLostCondition(), Board::LostCondition::FLOODED);
    EXPECT_TRUE(board.isGameVictory());
    // reset() has two things to undo: the recorded result, seen at once, and the evaluator, seen
    // only when the check runs again and FLOODED does not come back.
    board.reset();
    EXPECT_FALSE(board.isGameLost());
    board.checkForGameLost();
    EXPECT_FALSE(board.isGameLost());
}

// The two questions are not opposites: with a scale on (0, 0) and none on (1, 1) the board is
// neither clean nor covered. Hiding (1, 1) leaves (0, 0) as the only cell that counts, and the
// answer turns.
TEST_F(BoardPlayTest, CleanAndCoveredLookOnlyAtVisibleScales) {
    Board small(context, 2, 2); // cells (0,0) and (1,1)
    EXPECT_TRUE(small.isClean());
    EXPECT_FALSE(small.isCovered());
    put(small, 0, 0, ScaleKind::RED);
    EXPECT_FALSE(small.isClean());
    cell(small, 1, 1).setTrigger(Trigger::ROCK_NON_GOAL); // a rock is no scale
    EXPECT_FALSE(small.isCovered());
    cell(small, 1, 1).setVisible(false);
    EXPECT_TRUE(small.isCovered());
}

// Empty cells are copied as well, so the red at (0, 0) is wiped by the other board's empty cell
// there. The 3 by 3 board ends at row and column 2, which leaves (6, 6) out of reach.
TEST_F(BoardPlayTest, CopyTakesTheOtherBoardsContentPositionByPosition) {
    Board other(context, 3, 3);
    put(other, 2, 2, ScaleKind::PINK, Trigger::STAR);
    put(board, 0, 0, ScaleKind::RED);
    put(board, 6, 6, ScaleKind::RED);
    board.copy(other);
    EXPECT_EQ(cell(board, 2, 2).getScaleKind(), ScaleKind::PINK);
    EXPECT_EQ(cell(board, 2, 2).getTrigger(), Trigger::STAR);
    EXPECT_FALSE(cell(board, 0, 0).isTaken());
    EXPECT_TRUE(cell(board, 6, 6).isTaken()); // beyond the other board: left as it was
}

// The board keeps the generators by address and in the order they were added; adding one again
// neither lists nor attaches it a second time. The recorders are locals and end before the
// fixture's board does, so dispose() is called while they still exist.
TEST_F(BoardPlayTest, GeneratorsAreAttachedOnceAndDisposedWithTheBoard) {
    struct Recorder : Board::Generator {
        int attached = 0;
        int disposed = 0;
        void attach(Board&) override { ++attached; }
        void dispose() override { ++disposed; }
    };
    Recorder first;
    Recorder second;
    board.addGenerator(first);
    board.addGenerator(second);
    board.addGenerator(first);
    ASSERT_EQ(board.getGenerators().size(), 2u);
    EXPECT_EQ(board.getGenerators()[0], &first);
    EXPECT_EQ(first.attached, 1);
    // Measured just before disposal, so the difference is this board's cells alone: 4 by 4 on even
    // rows and columns plus 3 by 3 on odd ones, 25 in all.
    const std::size_t idle = context.getCellPool().idle();
    board.dispose();
    EXPECT_EQ(first.disposed, 1);
    EXPECT_EQ(second.disposed, 1);
    EXPECT_EQ(context.getCellPool().idle(), idle + 25);
    EXPECT_TRUE(board.getAllHexagons().empty());
}

} // namespace
} // namespace tessaria::boards
