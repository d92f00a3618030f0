// The automatic player's shapes and plays: how many shapes a chain size has and in which order,
// which plays fit where, and the random choice.

#include "BareBoard.h"
#include "game/turk/SimpleTurk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace turktest;
using tessaria6::turk::SimpleTurk;
using Type = PlayChainDescription::Type;

namespace {

// One row of the chain size tables. The count is 6 * 5^(length - 2): the first step may take any
// of six sides, and each later one any but the side that leads straight back, so length 3 gives 6
// * 5 = 30, length 4 gives 150 and length 5 gives 750.
struct CountCase {
    Type type;
    int length;
    int count;
};

// Alternates, starting with blue, so colours(3) deals blue, red, blue.
std::vector<ScaleKind> colours(int n) {
    std::vector<ScaleKind> kinds;
    for (int i = 0; i < n; ++i) kinds.push_back(i % 2 ? ScaleKind::RED : ScaleKind::BLUE);
    return kinds;
}

// The cells of a walk, or nothing when it leaves the board.
std::vector<const Hexagon*> walkOf(const Board& board, const SimpleTurk::Topology& topology, Hexagon* start) {
    std::vector<Hexagon*> cells;
    // A failed walk gives an empty result, and cells it may have collected are dropped, so a
    // caller sees the failure by the size alone.
    if (!topology.walk(board, start, cells)) return {};
    return {cells.begin(), cells.end()};
}

} // namespace

TEST(SimpleTurk, EnumeratesEveryShapeOfEachChainSizeInSideOrder) {
    for (const CountCase& c : {CountCase{Type::PLAYCHAIN_3_FROM_4, 3, 30}, CountCase{Type::PLAYCHAIN_4_FROM_5, 4, 150},
                               CountCase{Type::PLAYCHAIN_5_FROM_6, 5, 750}}) {
        BareBoard bare(6, 6, colours(c.length), c.type);
        SimpleTurk turk(bare.board, bare.random);
        const auto& topologies = turk.getTopologies();
        ASSERT_EQ(static_cast<int>(topologies.size()), c.count) << c.length;
        std::set<std::vector<int>> distinct;
        for (std::size_t i = 0; i < topologies.size(); ++i) {
            const auto& sides = topologies[i].sides;
            ASSERT_EQ(static_cast<int>(sides.size()), c.length - 1);
            for (std::size_t s = 1; s < sides.size(); ++s)
                EXPECT_NE(sides[s], SimpleTurk::convertSide(sides[s - 1])) << "a walk never steps straight back";
            // Vectors compare element by element, and the strict less-than also rules out two
            // equal neighbours in the list.
            if (i > 0) {
                EXPECT_LT(topologies[i - 1].sides, sides) << "lexicographic order";
            }
            distinct.insert(sides);
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), c.count);
    }
    BareBoard bare(6, 6, colours(3));
    SimpleTurk turk(bare.board, bare.random);
    // {0, 3} is missing between {0, 2} and {0, 4} because side 3 leads straight back over side 0.
    const std::vector<std::vector<int>> firstFive{{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}};
    for (std::size_t i = 0; i < firstFive.size(); ++i) EXPECT_EQ(turk.getTopologies()[i].sides, firstFive[i]);
    // The opposite side lies three further round the hexagon, modulo six: 0 becomes 3, and 4
    // becomes 7 - 6 = 1.
    EXPECT_EQ(SimpleTurk::convertSide(0), 3);
    EXPECT_EQ(SimpleTurk::convertSide(4), 1);
}

TEST(SimpleTurk, PlaysFitOnlyOverReleasedCellsInsideTheBoard) {
    BareBoard bare(6, 6, colours(3));
    // The first string is row 0, and a dot is a place without a cell, since cells exist only where
    // row plus column is even. B lands on (2, 2) and x on (4, 4), the two cells looked up below.
    bare.draw({"o.o.o.", ".o.o.o", "o.B.o.", ".o.o.o", "o.o.x.", ".o.o.o"});
    SimpleTurk turk(bare.board, bare.random);
    turk.findValidPlays();
    const Hexagon* scale = bare.board.getHexagon(2, 2);
    const Hexagon* hidden = bare.board.getHexagon(4, 4);
    for (const auto& [start, list] : turk.getPlayables()) {
        ASSERT_FALSE(list.empty());
        for (const SimpleTurk::Topology* topology : list) {
            const auto cells = walkOf(bare.board, *topology, start);
            ASSERT_EQ(cells.size(), 3u);
            for (const Hexagon* cell : cells) {
                EXPECT_NE(cell, scale);
                EXPECT_NE(cell, hidden);
            }
            // The scan keeps two indexes, shapes by cell and cells by shape. A play found in the
            // first must be in the second too.
            EXPECT_NE(std::find(topology->validPlacements.begin(), topology->validPlacements.end(), start),
                      topology->validPlacements.end());
        }
    }
    // A corner keeps only the shapes that stay on the board: from (0, 0) the walk can only go
    // to (1, 1) or (2, 0) first.
    const Hexagon* corner = bare.board.getHexagon(0, 0);
    const auto entry = std::find_if(turk.getPlayables().begin(), turk.getPlayables().end(),
                                    [&](const auto& e) { return e.first == corner; });
    ASSERT_NE(entry, turk.getPlayables().end());
    for (const SimpleTurk::Topology* topology : entry->second) EXPECT_TRUE(topology->sides[0] == 2 || topology->sides[0] == 3);
    // The occupied and the hidden cell are no start cells.
    for (const auto& e : turk.getPlayables()) {
        EXPECT_NE(e.first, scale);
        EXPECT_NE(e.first, hidden);
    }
}

TEST(SimpleTurk, AWalkNeverComesBackToACellItPassed) {
    // Sides 0, 2, 4 bring a walk of four cells back to its start.
    BareBoard bare(10, 10, colours(4), Type::PLAYCHAIN_4_FROM_5);
    SimpleTurk turk(bare.board, bare.random);
    turk.findValidPlays();
    const auto& topologies = turk.getTopologies();
    const auto loop = std::find_if(topologies.begin(), topologies.end(),
                                   [](const auto& t) { return t.sides == std::vector<int>{0, 2, 4}; });
    ASSERT_NE(loop, topologies.end());
    // The shape is in the list, since none of its steps goes straight back, yet it closes a
    // triangle: its fourth cell is the first one again. Even on an empty board it may have no
    // placement.
    EXPECT_TRUE(loop->validPlacements.empty());
    for (const auto& [start, list] : turk.getPlayables())
        for (const SimpleTurk::Topology* topology : list) {
            const auto cells = walkOf(bare.board, *topology, start);
            // A set drops repeats, so equal sizes mean that no cell occurs twice in the walk.
            EXPECT_EQ(std::set<const Hexagon*>(cells.begin(), cells.end()).size(), cells.size());
        }
}

TEST(SimpleTurk, AWalkOverARestrictedCellFitsOnlyWhenItsScaleMatches) {
    // The chain deals blue, red, blue: a cell restricted to red takes only the second scale.
    BareBoard bare(3, 3, {ScaleKind::BLUE, ScaleKind::RED, ScaleKind::BLUE});
    // The centre touches the four other cells of this board, so walks of three can pass through it
    // in second place.
    bare.board.getHexagon(1, 1)->setRestricted(ScaleKind::RED);
    SimpleTurk turk(bare.board, bare.random);
    turk.findValidPlays();
    ASSERT_FALSE(turk.getPlayables().empty());
    const Hexagon* restricted = bare.board.getHexagon(1, 1);
    int throughIt = 0;
    for (const auto& [start, list] : turk.getPlayables()) {
        EXPECT_NE(start, restricted) << "the first scale is blue";
        for (const SimpleTurk::Topology* topology : list) {
            const auto cells = walkOf(bare.board, *topology, start);
            EXPECT_NE(cells[2], restricted) << "the third scale is blue";
            if (cells[1] == restricted) ++throughIt;
        }
    }
    // Without this count the two checks above would also pass if the scan threw out every walk
    // that touches the restricted cell.
    EXPECT_GT(throughIt, 0);
    // Every fitting play lays without a refusal, and completes the chain.
    turk.analyze();
    ASSERT_FALSE(turk.getPlay().isNone());
    turk.play();
    // The choice is random and may pass the centre by, so only a centre that was taken has to be
    // red.
    EXPECT_FALSE(bare.board.getHexagon(1, 1)->isTaken() &&
                 bare.board.getHexagon(1, 1)->getScaleKind() != ScaleKind::RED);
}

TEST(SimpleTurk, ABoardWhereNothingFitsGivesNoPlayAndPlayingChangesNothing) {
    BareBoard bare(3, 3, colours(3));
    // Only the centre is free: a 3 by 3 board has five cells, and the four corners hold scales.
    bare.draw({"B.R", ".o.", "G.P"});
    SimpleTurk turk(bare.board, bare.random);
    turk.findValidPlays();
    // The centre accepts the first scale but no walk of three fits from it.
    EXPECT_TRUE(bare.board.canPlayOn(bare.board.getHexagon(1, 1)));
    EXPECT_TRUE(turk.getPlayables().empty());
    turk.analyze();
    EXPECT_TRUE(turk.getPlay().isNone());
    // play() has to cope with a play that is none; the two snapshots show whether it touched the
    // board.
    const std::string before = bare.snapshot();
    turk.play();
    EXPECT_EQ(bare.snapshot(), before);
}

TEST(SimpleTurk, PlayingLaysTheWholeChainAlongTheChosenWalk) {
    // Three different colours, so that a chain laid in the wrong order shows.
    BareBoard bare(8, 8, {ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN});
    SimpleTurk turk(bare.board, bare.random);
    turk.findValidPlays();
    turk.analyze();
    ASSERT_FALSE(turk.getPlay().isNone());
    // The cells are worked out before play(), so the expected walk comes from the choice itself
    // and not from the board afterwards.
    const auto cells = walkOf(bare.board, *turk.getPlay().topology,
                              bare.board.getHexagon(turk.getPlay().hexagon->getRow(), turk.getPlay().hexagon->getCol()));
    turk.play();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(cells[1]->getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(cells[2]->getScaleKind(), ScaleKind::GREEN);
    EXPECT_TRUE(bare.chain.isPlayCompleted());
}

TEST(SimpleTurk, TheScanFindsExactlyTheShapesThatFitEachCell) {
    // Random boards of scales, hidden cells, restrictions and tokens; the scan's lists against
    // every shape tried on every cell on its own, for chains of three to five.
    const std::array<ScaleKind, 3> kinds{ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN};
    for (const CountCase& c : {CountCase{Type::PLAYCHAIN_3_FROM_4, 3, 30}, CountCase{Type::PLAYCHAIN_4_FROM_5, 4, 150},
                               CountCase{Type::PLAYCHAIN_5_FROM_6, 5, 750}}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            // Each pair of seed and chain size gets a seed of its own, as the lengths 3 to 5 stay
            // below the factor 31: from 1 * 31 + 3 = 34 up to 4 * 31 + 5 = 129. A failing board
            // can be rebuilt from the printed length and seed.
            platform::Random draw(seed * 31 + static_cast<std::uint64_t>(c.length));
            std::vector<ScaleKind> dealt;
            for (int i = 0; i < c.length; ++i) dealt.push_back(kinds[static_cast<std::size_t>(draw.nextInt(3))]);
            BareBoard bare(8, 9, dealt, c.type, seed);
            for (Hexagon* cell : bare.board.getAllHexagons()) {
                // Of the sixteen rolls, 0 to 2 place a scale and 3 to 6 each change one property
                // of the cell; 7 to 15 leave it as it is, which keeps room for walks of five.
                const int roll = draw.nextInt(16);
                if (roll < 3) cell->take(kinds[static_cast<std::size_t>(draw.nextInt(3))]);
                else if (roll == 3) cell->setVisible(false);
                else if (roll == 4) cell->setRestricted(kinds[static_cast<std::size_t>(draw.nextInt(3))]);
                else if (roll == 5) cell->setTrigger(Trigger::ROCK_GOAL);
                else if (roll == 6) cell->setPlayable(false);
            }
            SimpleTurk turk(bare.board, bare.random);
            turk.findValidPlays();
            SimpleTurk::Playables expected;
            for (Hexagon* cell : bare.board.getAllHexagons()) {
                if (!bare.board.canPlayOn(cell)) continue;
                std::vector<const SimpleTurk::Topology*> list;
                // The list points into the turk's own shapes and follows their order, and the
                // outer loop follows the board's cell order. The comparison below checks addresses
                // and order, so a copy of a shape would not match.
                for (const SimpleTurk::Topology& topology : turk.getTopologies())
                    if (topology.isPlayableOn(bare.board, *cell)) list.push_back(&topology);
                if (!list.empty()) expected.emplace_back(cell, list);
            }
            // A board on which nothing fits would let two empty lists agree and prove nothing.
            EXPECT_FALSE(expected.empty()) << c.length << " seed " << seed;
            ASSERT_EQ(turk.getPlayables(), expected) << c.length << " seed " << seed;
            for (const SimpleTurk::Topology& topology : turk.getTopologies())
                for (Hexagon* start : topology.validPlacements) EXPECT_TRUE(topology.isPlayableOn(bare.board, *start));
        }
    }
}
