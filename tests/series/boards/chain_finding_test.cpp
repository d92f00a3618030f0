// Chain finding: the conquered groups of the board, in scan order, and their periphery.

#include "BoardFixture.h"

namespace tessaria::boards {
namespace {

using testing::BoardTest;

// Lays out coloured cells on a board of 9 rows and 5 columns, runs a search and compares the
// groups it reports. moreChainsFound() scans the whole board, evaluate() follows just the group
// through one cell, and both leave their answer in the board's FindChainResults, replacing the
// previous one. The periphery is a second step, computePeriphery(), which works from the chains
// already found. Expected lists are written in order because the order is part of the contract:
// the scan goes column by column from the bottom, and each cell's neighbours are tried as in
// AROUND.
class ChainFindingTest : public BoardTest {
protected:
    Board board{context, 9, 5};

    // Takes a span, so one helper reads both a chain and the periphery, and keeps the order it is
    // given.
    std::vector<std::pair<int, int>> positions(std::span<Hexagon* const> cells) {
        std::vector<std::pair<int, int>> out;
        for (const Hexagon* h : cells) out.emplace_back(h->getRow(), h->getCol());
        return out;
    }
};

// The scan meets (2, 2) first, as the lowest red cell of its column, and the walk goes upward from
// there.
TEST_F(ChainFindingTest, ThreeInALineFormOneChainInTheOrderTheSearchReachedThem) {
    put(board, 2, 2, ScaleKind::RED);
    put(board, 4, 2, ScaleKind::RED);
    put(board, 6, 2, ScaleKind::RED);
    board.moreChainsFound();
    ASSERT_TRUE(board.anyChainFound());
    ASSERT_EQ(board.getFindChainResults().getChains().size(), 1u);
    EXPECT_EQ(positions(board.getFindChainResults().getChains()[0]),
              (std::vector<std::pair<int, int>>{{2, 2}, {4, 2}, {6, 2}}));
}

TEST_F(ChainFindingTest, ABranchingGroupIsListedDepthFirst) {
    // From (2, 2) the walk goes to (3, 3) and on to (4, 4) before it looks at (3, 3)'s next
    // neighbour, (4, 2); a walk level by level would list (4, 2), a neighbour of the start, first.
    for (const auto& [row, col] : {std::pair{2, 2}, {3, 3}, {4, 4}, {4, 2}}) put(board, row, col, ScaleKind::RED);
    put(board, 5, 3, ScaleKind::BLUE);
    board.moreChainsFound();
    ASSERT_EQ(board.getFindChainResults().getChains().size(), 1u);
    EXPECT_EQ(positions(board.getFindChainResults().getChains()[0]),
              (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}, {4, 4}, {4, 2}}));
    // Starting elsewhere gives the same group in another order. From (4, 2) the neighbour below,
    // (2, 2), is tried first and leads on to (3, 3) and (4, 4).
    board.evaluate(cell(board, 4, 2));
    ASSERT_EQ(board.getFindChainResults().getChains().size(), 1u);
    EXPECT_EQ(positions(board.getFindChainResults().getChains()[0]),
              (std::vector<std::pair<int, int>>{{4, 2}, {2, 2}, {3, 3}, {4, 4}}));
}

// Three cells are enough by default, as in the tests above; with _4 the same line is too short.
// (5, 3) touches both (4, 2) and (6, 2) and brings the group to four, and the setting holds for
// the second search too.
TEST_F(ChainFindingTest, TheBoardsCombinationDecidesTheSize) {
    put(board, 2, 2, ScaleKind::RED);
    put(board, 4, 2, ScaleKind::RED);
    put(board, 6, 2, ScaleKind::RED);
    board.setCombination(Combination::_4);
    board.moreChainsFound();
    EXPECT_FALSE(board.anyChainFound());
    put(board, 5, 3, ScaleKind::RED);
    board.moreChainsFound();
    EXPECT_TRUE(board.anyChainFound());
}

// The marked cell at row 4 neither joins nor passes the walk on, leaving rows 0 and 2 on one side
// and 6 and 8 on the other, two cells each where three are needed. Unmarked, all five count as one
// chain.
TEST_F(ChainFindingTest, APeripherySensibleCellSplitsALine) {
    for (int row = 0; row <= 8; row += 2) put(board, row, 0, ScaleKind::RED);
    cell(board, 4, 0).setPeripherySensible(true);
    board.moreChainsFound();
    EXPECT_FALSE(board.anyChainFound());
    cell(board, 4, 0).setPeripherySensible(false);
    board.moreChainsFound();
    EXPECT_EQ(board.getFindChainResults().getAllHexagons().size(), 5u);
}

// Touching does not join groups of different colours, and the two red lines in columns 1 and 4 are
// too far apart to meet. The chains come in the order in which the scan meets their first cells,
// so columns 0, 1 and 4.
TEST_F(ChainFindingTest, SeparateAndTouchingGroupsAreChainsOfTheirOwnInScanOrder) {
    for (int row : {0, 2, 4}) put(board, row, 0, ScaleKind::BLUE);
    for (int row : {1, 3, 5}) put(board, row, 1, ScaleKind::RED); // touches the blue line
    for (int row : {4, 6, 8}) put(board, row, 4, ScaleKind::RED);
    board.moreChainsFound();
    const auto chains = board.getFindChainResults().getChains();
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0][0]->getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(chains[1][0]->getCol(), 1);
    EXPECT_EQ(chains[2][0]->getCol(), 4);
    EXPECT_EQ(board.getFindChainResults().getAllHexagons().size(), 9u);
    EXPECT_EQ(board.getFindChainResults().getAllHexagonsCloned().size(), 9u);
}

// The scan passes over the hidden (2, 2) and starts at (4, 2). From there the neighbour below is
// tried first, so the hidden cell comes second and (6, 2) last.
TEST_F(ChainFindingTest, InvisibleCellsStartNoGroupButJoinOne) {
    put(board, 2, 2, ScaleKind::RED);
    put(board, 4, 2, ScaleKind::RED);
    put(board, 6, 2, ScaleKind::RED);
    cell(board, 2, 2).setVisible(false);
    board.moreChainsFound();
    ASSERT_TRUE(board.anyChainFound());
    EXPECT_EQ(positions(board.getFindChainResults().getChains()[0]),
              (std::vector<std::pair<int, int>>{{4, 2}, {2, 2}, {6, 2}}));
}

TEST_F(ChainFindingTest, PeripheryListsEveryTouchingCellOnceInDiscoveryOrder) {
    // With blue everywhere, a scan of the whole board would report blue chains as well, which is
    // why the search below starts from a single cell.
    for (Hexagon* h : board.getAllHexagons()) h->take(ScaleKind::BLUE);
    put(board, 2, 2, ScaleKind::RED);
    put(board, 4, 2, ScaleKind::RED);
    put(board, 6, 2, ScaleKind::RED);
    // Only the group through the cell: the blue all around is no chain of this search.
    board.evaluate(cell(board, 2, 2));
    ASSERT_EQ(board.getFindChainResults().getChains().size(), 1u);
    FindChainResults& results = board.getFindChainResults();
    // Works through the chain cell by cell and leaves out chain cells and those already listed.
    // (2, 2) adds 5 cells, (4, 2) only (5, 3) and (5, 1), and (6, 2) the last 3, so 10 in all.
    results.computePeriphery(board);
    EXPECT_EQ(positions(results.getPeriphery()),
              (std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {5, 3}, {5, 1}, {7, 3},
                                                {8, 2}, {7, 1}}));
    EXPECT_EQ(results.getPeripheryCloned().size(), results.getPeriphery().size());
    EXPECT_EQ(results.getPeripheryCloned()[0]->getScaleKind(), ScaleKind::BLUE);
}

TEST_F(ChainFindingTest, SnapshotsAnswerAfterTheChainCellsAreEmptied) {
    put(board, 2, 2, ScaleKind::RED);
    put(board, 4, 2, ScaleKind::RED);
    put(board, 6, 2, ScaleKind::RED);
    board.moreChainsFound();
    // Once released, the board's own cells no longer show red, so the answers below have to come
    // from the copies made during the search.
    for (Hexagon* h : board.getFindChainResults().getAllHexagons()) h->release();
    // The probe is not a cell of the board; its position and colour are what is asked about. (3,
    // 3) touches both (2, 2) and (4, 2) of the former chain.
    Hexagon probe;
    probe.setRow(3);
    probe.setCol(3);
    probe.take(ScaleKind::RED);
    EXPECT_TRUE(board.getFindChainResults().hasSameColorChainAdjacentTo(&probe));
    probe.take(ScaleKind::BLUE);
    EXPECT_FALSE(board.getFindChainResults().hasSameColorChainAdjacentTo(&probe));
    EXPECT_FALSE(board.getFindChainResults().hasSameColorChainAdjacentTo(nullptr));
}

TEST_F(ChainFindingTest, SnapshotCellsStayWithTheResultsForTheNextSearchAndGoBackToThePoolWithThem) {
    HexagonPool& pool = context.getCellPool();
    // Created minus idle is the number of cells in use, so a cell that is not given back shows up
    // as a difference.
    const auto outstanding = [&pool] { return pool.created() - pool.idle(); };
    const std::size_t before = outstanding();
    {
        // The inner block ends this board and its results before the final count. That has to
        // return the board's 23 cells as well as the 13 copies, or the count stays above where it
        // began.
        Board other(context, 9, 5);
        put(other, 2, 2, ScaleKind::RED);
        put(other, 4, 2, ScaleKind::RED);
        put(other, 6, 2, ScaleKind::RED);
        const std::size_t withBoard = outstanding();
        other.moreChainsFound();
        other.getFindChainResults().computePeriphery(other);
        EXPECT_EQ(outstanding(), withBoard + 13); // 3 chain cells and 10 around them
        other.getFindChainResults().clear();
        EXPECT_TRUE(other.getFindChainResults().isEmpty());
        EXPECT_TRUE(other.getFindChainResults().getAllHexagonsCloned().empty());
        EXPECT_TRUE(other.getFindChainResults().getPeripheryCloned().empty());
        // Cleared, the cells wait for the next search, which takes them again and no more.
        EXPECT_EQ(outstanding(), withBoard + 13);
        other.moreChainsFound();
        other.getFindChainResults().computePeriphery(other);
        EXPECT_EQ(outstanding(), withBoard + 13);
        EXPECT_EQ(other.getFindChainResults().getPeripheryCloned().size(), 10u);
    }
    EXPECT_EQ(outstanding(), before);
}

TEST_F(ChainFindingTest, SearchingAgainAllocatesNoNewCells) {
    // Alternating colours by column makes each column a chain of its own, four or five cells long,
    // so all 23 cells are copied and the search has a full load.
    for (Hexagon* h : board.getAllHexagons()) h->take(h->getCol() % 2 ? ScaleKind::RED : ScaleKind::BLUE);
    board.moreChainsFound();
    board.getFindChainResults().computePeriphery(board);
    // Read after one complete round, which may still enlarge the pool. The five rounds that follow
    // have to manage with the cells that exist by then.
    const std::size_t created = context.getCellPool().created();
    for (int i = 0; i < 5; ++i) {
        board.moreChainsFound();
        board.getFindChainResults().computePeriphery(board);
    }
    EXPECT_EQ(context.getCellPool().created(), created);
}

} // namespace
} // namespace tessaria::boards
