// The stall test: can the whole next chain be laid anywhere on the board?

#include "BoardFixture.h"

namespace tessaria::boards {
namespace {

using testing::BoardTest;
using testing::fixedChain;

const std::vector<ScaleKind> RED_BLUE_GREEN{ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN};

class StallTest : public BoardTest {
protected:
    // Every cell of the board holds a scale except the listed ones.
    void fillAllBut(Board& board, std::initializer_list<std::pair<int, int>> empty) {
        for (Hexagon* h : board.getAllHexagons()) h->take(ScaleKind::PINK);
        for (const auto& [row, col] : empty) cell(board, row, col).release();
    }
};

TEST_F(StallTest, AnEmptyBoardIsNotStalledOnceAChainIsDealt) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN);
    board.set(*chain);
    EXPECT_FALSE(board.isStalled());
}

TEST_F(StallTest, ABoardWithoutAChainIsAlwaysStalled) {
    Board board(context, 5, 5);
    EXPECT_TRUE(board.getPlayChain().isNone());
    EXPECT_TRUE(board.isStalled());
}

TEST_F(StallTest, OnOneRowNoCellHasANeighbour) {
    Board board(context, 1, 9);
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE});
    board.set(*chain);
    EXPECT_TRUE(board.isStalled());
}

TEST_F(StallTest, IsolatedEmptyCellsStallAChainOfThree) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN);
    board.set(*chain);
    fillAllBut(board, {{0, 0}, {4, 4}, {2, 2}});
    EXPECT_TRUE(board.isStalled());
}

TEST_F(StallTest, OnePathOfThreeEmptyCellsIsEnough) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN);
    board.set(*chain);
    fillAllBut(board, {{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(board.isStalled());
}

TEST_F(StallTest, RestrictionsAndTokensOfThePathCount) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN, {Trigger::STAR});
    board.set(*chain);
    fillAllBut(board, {{0, 0}, {1, 1}, {2, 2}});
    // Both ends of the path refuse the red first scale: one takes only green, one holds a token.
    cell(board, 0, 0).setRestricted(ScaleKind::GREEN);
    cell(board, 2, 2).setTrigger(Trigger::CHEST);
    EXPECT_TRUE(board.isStalled());
    cell(board, 2, 2).setTrigger(Trigger::DEFAULT);
    EXPECT_FALSE(board.isStalled());
}

TEST_F(StallTest, AShapeAllowsOnlyItsOwnPath) {
    const int upward[] = {0, 0};
    const int rightward[] = {1, 1};
    const PlayChainMorphology straightUp(upward);
    const PlayChainMorphology diagonal(rightward);
    Board board(context, 5, 5);
    fillAllBut(board, {{0, 0}, {2, 0}, {4, 0}});

    auto free = fixedChain(RED_BLUE_GREEN);
    board.set(*free);
    EXPECT_FALSE(board.isStalled());

    auto up = fixedChain(RED_BLUE_GREEN, {}, &straightUp);
    board.set(*up);
    EXPECT_FALSE(board.isStalled()); // nearly stalled: one start cell fits the shape

    auto diagonalChain = fixedChain(RED_BLUE_GREEN, {}, &diagonal);
    board.set(*diagonalChain);
    EXPECT_TRUE(board.isStalled());
}

TEST_F(StallTest, TheSearchLeavesNoMarksBehindItsAnswer) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN);
    board.set(*chain);
    fillAllBut(board, {{0, 0}, {1, 1}, {2, 2}});
    // A found path ends the search early; asking again must answer the same.
    EXPECT_TRUE(board.canStartChain(&cell(board, 0, 0), 3));
    EXPECT_TRUE(board.canStartChain(&cell(board, 0, 0), 3));
    EXPECT_TRUE(board.canStartChain(&cell(board, 1, 1), 2));
    EXPECT_FALSE(board.isStalled());
    cell(board, 1, 1).take(ScaleKind::PINK);
    EXPECT_TRUE(board.isStalled());
    cell(board, 1, 1).release();
    EXPECT_FALSE(board.isStalled());
}

TEST_F(StallTest, AHalfLaidChainIsStillJudgedFromItsFirstSlot) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN);
    board.set(*chain);
    fillAllBut(board, {{0, 0}, {1, 1}, {2, 2}, {4, 4}});
    board.play(cell(board, 4, 4));
    EXPECT_FALSE(board.isStalled());
}

TEST_F(StallTest, AHalfLaidChainStallsWhereOnlyItsRestWouldFit) {
    Board board(context, 5, 5);
    auto chain = fixedChain(RED_BLUE_GREEN);
    board.set(*chain);
    fillAllBut(board, {{0, 0}, {1, 1}, {4, 4}});
    EXPECT_TRUE(board.isStalled());
    board.play(cell(board, 4, 4));
    // Two free neighbours would take the two scales still to lay, but the next chain needs three.
    EXPECT_TRUE(board.isStalled());
}

} // namespace
} // namespace tessaria::boards
