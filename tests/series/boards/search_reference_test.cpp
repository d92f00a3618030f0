// The board's searches (chain finding, periphery, the stall test) against a plain reading of the
// rules, written here cell by cell with lists and nothing clever, on thousands of random boards:
// same groups in the same order, same periphery, same snapshots, same verdicts.

#include "BoardFixture.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tessaria::boards {
namespace {

using testing::BoardTest;
using testing::fixedChain;

using testing::AROUND;
using testing::has;

// Works out the expected answers from the board's public getters alone, so it shares no search
// code with what it checks. The result lists only grow, so findChains is meant to run once per
// object. The board is held by reference and read at the time of each call, so it must not change
// between this search and the board's own.
class Reference {
public:
    Reference(const Board& board, Combination combination) : board_(board), combination_(combination) {}

    // Groups in the order of their first cell on the board, each listed in the order grow reached
    // its cells.
    std::vector<std::vector<Hexagon*>> chains;
    // The same cells in one flat list; it also keeps a later start from finding a group again.
    std::vector<Hexagon*> inChains;
    // Neighbours of chain cells that are in no chain themselves, each listed once, at its first
    // meeting.
    std::vector<Hexagon*> periphery;

    void findChains() {
        for (Hexagon* cell : board_.getAllHexagons()) {
            if (!cell->isTaken() || !cell->isVisible() || has(inChains, cell)) continue;
            std::vector<Hexagon*> group{cell};
            grow(*cell, group);
            // A group that is too short is not remembered, so its other cells may be tried as
            // starts again.
            if (static_cast<int>(group.size()) < combination_.length) continue;
            chains.push_back(group);
            inChains.insert(inChains.end(), group.begin(), group.end());
        }
        for (const Hexagon* cell : inChains)
            for (const auto& [dr, dc] : AROUND) {
                Hexagon* n = board_.getHexagon(cell->getRow() + dr, cell->getCol() + dc);
                // Whether the neighbour is empty, hidden or of another colour makes no difference;
                // it only has to exist and lie outside the chains.
                if (n && !has(inChains, n) && !has(periphery, n)) periphery.push_back(n);
            }
    }

    // The whole chain, from its first slot, on simple paths of neighbouring free cells.
    bool stalled(const PlayChain& chain) {
        // A chain without slots fits nowhere, because slot 0 already fails the size check in fits,
        // so the answer is then stalled.
        for (const Hexagon* cell : board_.getAllHexagons())
            if (!cell->isTaken() && fits(chain, cell, 0)) return false;
        return true;
    }

private:
    // Depth first: each new cell is followed to its end before the next neighbour is tried. The
    // groups are compared as ordered lists, so a breadth-first walk or another order of AROUND
    // would fail the test even with the right cells.
    void grow(const Hexagon& h, std::vector<Hexagon*>& group) {
        // A periphery-sensible start stays a group of one, which still counts as a chain when the
        // combination length is 1.
        if (h.isPeripherySensible()) return;
        for (const auto& [dr, dc] : AROUND) {
            Hexagon* n = board_.getHexagon(h.getRow() + dr, h.getCol() + dc);
            // Visibility is not asked here: a hidden cell cannot start a group, but it can join
            // one.
            if (!n || !n->isTaken() || n->getScaleKind() != h.getScaleKind() || n->isPeripherySensible() ||
                has(group, n))
                continue;
            group.push_back(n);
            grow(*n, group);
        }
    }

    bool takes(const PlayChain& chain, const Hexagon* h, int slot) const {
        if (!h || !h->isVisible() || h->isTaken() || h->isOccupiedByTrigger() || !h->isPlayable()) return false;
        if (h->isRestricted() && h->getRestriction() != chain.getScaleKind(slot)) return false;
        // A token in the chain needs a cell without a token. A plain scale may go on a cell whose
        // token does not occupy it.
        return chain.getTrigger(slot) == Trigger::DEFAULT || h->getTrigger() == Trigger::DEFAULT;
    }

    // Tries to lay the chain from this slot on, starting at h, and backtracks when a way fails.
    // path_ holds the cells used by earlier slots, so no cell serves twice.
    bool fits(const PlayChain& chain, const Hexagon* h, int slot) {
        const int size = chain.getChainSize();
        if (slot >= size || has(path_, h) || !takes(chain, h, slot)) return false;
        if (slot == size - 1) return true;
        path_.push_back(const_cast<Hexagon*>(h));
        bool found = false;
        const PlayChainMorphology& shape = chain.getMorphology();
        // A shape may have fewer links than the chain needs; slots past its last link go to any
        // neighbour. With four slots and one link, only the step from slot 0 to slot 1 is bound.
        // Code 2 or 6 leads back to the cell itself, which is already in path_, so such a shape
        // cannot be laid.
        if (&shape != &PlayChainMorphology::DEFAULT && slot < shape.getLinkCount()) {
            PlayChainMorphology::RowCol to;
            to.set(h->getRow(), h->getCol());
            PlayChainMorphology::transformRowCol(shape.getLeftLink(slot, slot + 1), to);
            found = fits(chain, board_.getHexagon(to.first, to.second), slot + 1);
        } else {
            for (const auto& [dr, dc] : AROUND)
                if (fits(chain, board_.getHexagon(h->getRow() + dr, h->getCol() + dc), slot + 1)) {
                    found = true;
                    break;
                }
        }
        // Reached on success as well as on failure, so path_ is empty again when the outermost
        // call returns. A cell left behind would block later starts.
        path_.pop_back();
        return found;
    }

    const Board& board_;
    Combination combination_;
    std::vector<Hexagon*> path_;
};

class SearchReferenceTest : public BoardTest {
protected:
    // The fixed seed makes every run see the same boards, and each test starts from it afresh. One
    // more or one fewer draw anywhere shifts all the boards after it.
    platform::Random dice{20261215};

    // Inclusive at both ends: upTo(4) gives 0 to 4.
    int upTo(int n) { return dice.nextInt(n + 1); }
    bool chance(int percent) { return dice.nextInt(100) < percent; }

    // Starts at index 2, so the first two entries of VALUES are never drawn; three colours use
    // indexes 2 to 4.
    ScaleKind colour(int colours) { return ScaleKind::VALUES[static_cast<std::size_t>(2 + dice.nextInt(colours))]; }

    // Scales of a few colours with holes, and now and then a hidden, unplayable, restricted,
    // periphery-sensible or token-carrying cell.
    void scatter(Board& board, int colours, int emptyPercent) {
        static constexpr std::array TOKENS{Trigger::STAR, Trigger::BLOCK, Trigger::CAPTURE_GOAL, Trigger::ROCK_NON_GOAL,
                                           Trigger::LOCKED_DOOR, Trigger::CHEST, Trigger::GRAYBLOCK};
        for (Hexagon* h : board.getAllHexagons()) {
            // Each property is drawn on its own, so one cell may be taken, hidden and carrying a
            // token at once.
            if (!chance(emptyPercent)) h->take(colour(colours));
            if (chance(6)) h->setVisible(false);
            if (chance(4)) h->setPlayable(false);
            if (chance(5)) h->setRestricted(colour(colours));
            if (chance(5)) h->setPeripherySensible(true);
            if (chance(7)) h->setTrigger(TOKENS[static_cast<std::size_t>(dice.nextInt(TOKENS.size()))]);
        }
    }

    // The chain is given only the address of the shape, so the caller owns it through the second
    // argument and must keep it alive as long as the chain.
    std::unique_ptr<PlayChain> randomChain(int colours, std::unique_ptr<PlayChainMorphology>& shape) {
        const int size = 1 + upTo(4);
        std::vector<ScaleKind> kinds;
        std::vector<Trigger> tokens;
        for (int i = 0; i < size; ++i) {
            kinds.push_back(colour(colours));
            tokens.push_back(chance(15) ? Trigger::STAR : Trigger::DEFAULT);
        }
        shape.reset();
        if (size > 1 && chance(40)) {
            // Some shapes say nothing about their last links; codes 2 and 6 stay on the cell.
            std::vector<int> codes(static_cast<std::size_t>(upTo(size - 1)));
            for (int& code : codes) code = dice.nextInt(PlayChainMorphology::LINK_CODES);
            // With no codes drawn there is no shape at all, and the chain may bend freely.
            if (!codes.empty()) shape = std::make_unique<PlayChainMorphology>(codes);
        }
        return fixedChain(kinds, tokens, shape.get());
    }

    static void expectSnapshots(const std::vector<Hexagon*>& cells, const std::vector<Hexagon*>& snapshots) {
        // Fatal, because the loop below indexes both lists by the size of the first.
        ASSERT_EQ(cells.size(), snapshots.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A snapshot must be a separate object that agrees with the cell in position, colour
            // and token.
            EXPECT_NE(cells[i], snapshots[i]);
            EXPECT_EQ(snapshots[i]->getRow(), cells[i]->getRow());
            EXPECT_EQ(snapshots[i]->getCol(), cells[i]->getCol());
            EXPECT_EQ(snapshots[i]->getScaleKind(), cells[i]->getScaleKind());
            EXPECT_EQ(snapshots[i]->getTrigger(), cells[i]->getTrigger());
        }
    }

    // One random board: chain finding, its periphery and the stall test, each against the reference.
    void compare(int round) {
        const int rows = 1 + upTo(15);
        const int cols = 1 + upTo(20);
        Board board(context, rows, cols);
        const int colours = 1 + upTo(5);
        scatter(board, colours, upTo(100));
        const Combination combination(1 + upTo(4));
        board.setCombination(combination);
        std::unique_ptr<PlayChainMorphology> shape;
        const auto chain = randomChain(colours, shape);
        // In about one round in twenty the board gets no chain. That is why the stall test below
        // is compared using board.getPlayChain() and not the local chain.
        if (!chance(5)) board.set(*chain);
        // Sometimes the chain is half laid: the stall test still asks for all of the next one.
        if (chance(20) && chain->getChainSize() > 1)
            for (Hexagon* h : board.getAllHexagons())
                if (board.canPlayOn(h)) {
                    board.play(*h);
                    break;
                }
        // Now and then a grid changed by hand, or a cell answering to other coordinates.
        if (chance(5) && !board.getAllHexagons().empty()) {
            Hexagon* h = board.getAllHexagons().get(static_cast<std::size_t>(dice.nextInt(board.getCells().size())));
            // The cell goes back to its own place, so the setter is exercised while the layout
            // stays as it was.
            board.getCells().set(h->getRow(), h->getCol(), h);
        }
        // The first cell now claims a row two higher than its place in the grid, and the reference
        // looks for its neighbours from the claimed row.
        if (chance(3) && !board.getAllHexagons().empty())
            board.getAllHexagons().get(0)->setRow(board.getAllHexagons().get(0)->getRow() + 2);

        Reference reference(board, combination);
        reference.findChains();
        board.moreChainsFound();
        FindChainResults& found = board.getFindChainResults();
        // Needs the chains from moreChainsFound, since the periphery is built around them.
        found.computePeriphery(board);
        const auto chains = found.getChains();
        ASSERT_EQ(chains.size(), reference.chains.size()) << "round " << round;
        for (std::size_t i = 0; i < chains.size(); ++i) EXPECT_EQ(chains[i], reference.chains[i]) << "round " << round;
        EXPECT_EQ(found.getAllHexagons(), reference.inChains) << "round " << round;
        EXPECT_EQ(found.getPeriphery(), reference.periphery) << "round " << round;
        expectSnapshots(found.getAllHexagons(), found.getAllHexagonsCloned());
        expectSnapshots(found.getPeriphery(), found.getPeripheryCloned());

        const bool stalled = board.isStalled();
        EXPECT_EQ(stalled, Reference(board, combination).stalled(board.getPlayChain())) << "round " << round;
        (stalled ? stalledBoards : openBoards) += 1;
        boardsWithChains += chains.empty() ? 0 : 1;
        found.clear();
    }

    // What the random boards covered, so that the comparison is known to have bitten.
    int stalledBoards = 0;
    int openBoards = 0;
    int boardsWithChains = 0;
};

TEST_F(SearchReferenceTest, TheSearchesAgreeWithThePlainRulesOnRandomBoards) {
    for (int round = 0; round < 3000; ++round) {
        compare(round);
        // A fatal assertion leaves only compare, not this loop, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
    // Without these floors, a change to the random draws could leave boards that all stall or hold
    // no chains, and the comparison would pass while testing very little.
    EXPECT_GT(stalledBoards, 300);
    EXPECT_GT(openBoards, 300);
    EXPECT_GT(boardsWithChains, 300);
}

// Nearly full boards of two colours: long winding groups, many periphery cells shared between
// chains, and the stall test's paths squeezed through the few free cells.
TEST_F(SearchReferenceTest, CrowdedBoardsOfTwoColoursAgreeToo) {
    for (int round = 0; round < 600; ++round) {
        Board board(context, 15, 20);
        // Between 8 and 20 percent of the 300 cells stay empty.
        scatter(board, 2, 8 + upTo(12));
        std::unique_ptr<PlayChainMorphology> shape;
        const auto chain = randomChain(2, shape);
        board.set(*chain);
        // No combination is set on this board, so the comparison relies on a new board looking for
        // chains of Combination::_3.
        Reference reference(board, Combination::_3);
        reference.findChains();
        board.moreChainsFound();
        board.getFindChainResults().computePeriphery(board);
        ASSERT_EQ(board.getFindChainResults().getAllHexagons(), reference.inChains) << "round " << round;
        ASSERT_EQ(board.getFindChainResults().getPeriphery(), reference.periphery) << "round " << round;
        ASSERT_EQ(board.isStalled(), Reference(board, Combination::_3).stalled(*chain)) << "round " << round;
    }
}

} // namespace
} // namespace tessaria::boards
