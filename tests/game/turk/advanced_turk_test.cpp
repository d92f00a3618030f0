// Play scoring: the points of groups against the goals, the choice of the best play, and that
// scoring a play from the turn's group index gives what a full search of the board gives.

#include "BareBoard.h"
#include "game/turk/AdvancedTurk.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/Target.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>
#include <vector>

using namespace turktest;
using tessaria6::turk::AdvancedTurk;
using tessaria6::turk::SimpleTurk;

namespace {

const std::vector<ScaleKind> BLUES{ScaleKind::BLUE, ScaleKind::BLUE, ScaleKind::BLUE};

Target collectAny(int required) {
    Target target;
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::ANY, required));
    return target;
}

// The board's score from a full group search.
int searched(AdvancedTurk& turk) {
    turk.findChainsOnBoard();
    return turk.evaluateTopologyPerformance();
}

} // namespace

TEST(AdvancedTurk, AGroupOfFourWithAnOpenCollectAnyGoalScores130) {
    BareBoard bare(8, 8, BLUES);
    // Four blue scales in one group: (2,2), (3,3), (4,2), (5,3).
    bare.draw({"o.o.o.o.", ".o.o.o.o", "o.B.o.o.", ".o.B.o.o", "o.B.o.o.", ".o.B.o.o"});
    const Target target = collectAny(20);
    AdvancedTurk turk(bare.board, target, bare.random);
    EXPECT_EQ(searched(turk), 130);
    ASSERT_EQ(turk.getFindChainResults().getChains().size(), 1u);
    EXPECT_EQ(turk.evaluateGoalsOn(turk.getFindChainResults().getChains()[0]), 100);
    turk.indexGroups();
    EXPECT_EQ(turk.getBoardScore(), 130);
}

struct GroupCase {
    const char* what;
    std::vector<std::string_view> picture;
    int combination;
    int score;
};

TEST(AdvancedTurk, ScoresEveryGroupOfTheBoard) {
    const std::vector<GroupCase> cases{
        {"a lone scale", {"B.o", ".o.", "o.o"}, 3, 1},
        {"a pair", {"B.o", ".B.", "o.o"}, 3, 6},
        {"a pair and a lone scale of another colour", {"B.o", ".B.", "R.o"}, 3, 7},
        {"three below a combination of four", {"B.o", ".B.", "B.o"}, 4, 9},
        {"three of a combination of three", {"B.o", ".B.", "B.o"}, 3, 25},
        {"five of a combination of three", {"B.B.o", ".B.B.", "B.o.o"}, 3, 35},
    };
    for (const GroupCase& c : cases) {
        BareBoard bare(static_cast<int>(c.picture.size()), static_cast<int>(c.picture[0].size()), BLUES);
        bare.board.setCombination(Combination(c.combination));
        bare.draw(c.picture);
        const Target none;
        AdvancedTurk turk(bare.board, none, bare.random);
        EXPECT_EQ(searched(turk), c.score) << c.what;
        turk.indexGroups();
        EXPECT_EQ(turk.getBoardScore(), c.score) << c.what;
    }
}

TEST(AdvancedTurk, OnlyTheFirstOpenMatchingCollectGoalCounts) {
    BareBoard bare(3, 3, BLUES);
    bare.draw({"B.o", ".B.", "B.o"});
    // Reached, then another colour, then two that match: only the first of those counts.
    Target target;
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::ANY, 0));
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 10));
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::BLUE, 10));
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::ANY, 10));
    AdvancedTurk turk(bare.board, target, bare.random);
    EXPECT_EQ(searched(turk), 25 + 30 + 60);
}

TEST(AdvancedTurk, CoverTokensAndSkullsBelowAddToAGroup) {
    {
        BareBoard bare(3, 3, BLUES);
        bare.draw({"B.o", ".B.", "B.o"});
        bare.board.getHexagon(0, 0)->setTrigger(Trigger::COVER_GOAL);
        bare.board.getHexagon(2, 0)->setTrigger(Trigger::COVER_GOAL);
        const Target none;
        AdvancedTurk turk(bare.board, none, bare.random);
        EXPECT_EQ(searched(turk), 25 + 2 * 105 + 60);
    }
    {
        // A lone scale on top of its column; below it a scale (passed over), then a skull, then
        // a hidden cell that ends the walk before the second skull.
        BareBoard bare(10, 1, BLUES);
        bare.draw({"R", ".", "G", ".", "s", ".", "x", ".", "s", "."});
        const Target none;
        AdvancedTurk turk(bare.board, none, bare.random);
        // Red: 1 + 60 x 1 x 1; green: 1 + 60 x 1 x 1.
        EXPECT_EQ(searched(turk), 61 + 61);
        turk.indexGroups();
        EXPECT_EQ(turk.getBoardScore(), 122);
    }
}

// What one cell's token adds to its group: cover and capture tokens always count; star, key,
// door and boss-arrow cells (shown or hidden under the cell) only for the players of whole
// levels; other tokens never. A group of three (the combination) with one such cell scores
// 25 + 35 x 3 + 60; a pair with one, below the combination, 6 + 35 x 2 with no bonus.
TEST(AdvancedTurk, ACellsTokenCountsAsAGoalByItsKindAndThePlayersScoring) {
    struct Case {
        Trigger shown;
        Trigger hidden;
        int lab;
        int campaign;
    };
    constexpr int PLAIN = 25, TOKEN = 25 + 35 * 3 + 60;
    const Case cases[] = {
        {Trigger::DEFAULT, Trigger::DEFAULT, PLAIN, PLAIN},
        {Trigger::COVER_GOAL, Trigger::DEFAULT, TOKEN, TOKEN},
        {Trigger::CAPTURE_GOAL, Trigger::DEFAULT, TOKEN, TOKEN},
        {Trigger::STAR, Trigger::DEFAULT, PLAIN, TOKEN},
        {Trigger::KEY, Trigger::DEFAULT, PLAIN, TOKEN},
        {Trigger::LOCKED_DOOR, Trigger::DEFAULT, PLAIN, TOKEN},
        {Trigger::ARROW_BOSS_QYR6, Trigger::DEFAULT, PLAIN, TOKEN},
        {Trigger::DEFAULT, Trigger::STAR, PLAIN, TOKEN},
        {Trigger::DEFAULT, Trigger::KEY, PLAIN, TOKEN},
        {Trigger::CHEST, Trigger::DEFAULT, PLAIN, PLAIN},
        {Trigger::CHEST, Trigger::STAR, PLAIN, PLAIN}, // a shown token hides what lies under it
    };
    for (const Case& c : cases) {
        for (const bool campaign : {false, true}) {
            SCOPED_TRACE(std::string(c.shown.name()) + " over " + std::string(c.hidden.name()) +
                         (campaign ? ", campaign" : ", lab"));
            BareBoard bare(3, 3, BLUES);
            bare.draw({"B.o", ".B.", "B.o"});
            bare.board.getHexagon(2, 0)->setTrigger(c.shown);
            bare.board.getHexagon(2, 0)->setHiddenTrigger(c.hidden);
            const Target none;
            AdvancedTurk turk(bare.board, none, bare.random);
            turk.scoresCampaignTokens = campaign;
            const int expected = campaign ? c.campaign : c.lab;
            EXPECT_EQ(searched(turk), expected);
            turk.indexGroups();
            EXPECT_EQ(turk.getBoardScore(), expected);
        }
    }
    BareBoard pair(3, 3, BLUES);
    pair.draw({"B.o", ".B.", "o.o"});
    pair.board.getHexagon(0, 0)->setTrigger(Trigger::COVER_GOAL);
    const Target none;
    AdvancedTurk turk(pair.board, none, pair.random);
    EXPECT_EQ(searched(turk), 6 + 35 * 2);
    turk.indexGroups();
    EXPECT_EQ(turk.getBoardScore(), 6 + 35 * 2);
}

TEST(AdvancedTurk, ChoosesTheBestPlayAndLeavesTheBoardAsItFoundIt) {
    // Blue, blue, blue next to a blue pair: the best play joins them.
    BareBoard bare(8, 8, BLUES);
    bare.draw({"o.o.o.o.", ".o.o.o.o", "o.o.B.o.", ".o.o.B.o", "o.o.o.o.", ".o.o.o.o", "o.o.o.o.", ".o.o.o.o"});
    const Target target = collectAny(20);
    AdvancedTurk turk(bare.board, target, bare.random);
    turk.findValidPlays();
    const std::string before = bare.snapshot();
    turk.analyze();
    EXPECT_EQ(bare.snapshot(), before);
    ASSERT_FALSE(turk.getPlay().isNone());
    EXPECT_FALSE(turk.getInterestingHexagons().empty());
    // A group of five: 25 + 10 + 50 + 60.
    EXPECT_EQ(turk.getBestScore(), 145);
    turk.setScoring(AdvancedTurk::Scoring::FULL_SEARCH);
    turk.analyze();
    EXPECT_EQ(bare.snapshot(), before);
    EXPECT_EQ(turk.getBestScore(), 145);
}

TEST(AdvancedTurk, OnATieTheEarlierPlayStays) {
    // One lone red scale and a chain of pink, green, pink: many plays near it score the same
    // (the best put the two pinks side by side). Of those, the first candidate cell in board
    // order with its first such topology wins.
    BareBoard bare(6, 6, {ScaleKind::PINK, ScaleKind::GREEN, ScaleKind::PINK});
    bare.draw({"o.o.o.", ".o.o.o", "o.R.o.", ".o.o.o", "o.o.o.", ".o.o.o"});
    const Target none;
    AdvancedTurk turk(bare.board, none, bare.random);
    turk.findValidPlays();
    turk.analyze();
    ASSERT_FALSE(turk.getPlay().isNone());
    const int best = turk.getBestScore();
    turk.indexGroups();
    const Hexagon* firstCell = nullptr;
    const SimpleTurk::Topology* firstTopology = nullptr;
    for (Hexagon* cell : turk.getInterestingHexagons()) {
        for (const auto& [start, list] : turk.getPlayables()) {
            if (start != cell) continue;
            for (const SimpleTurk::Topology* topology : list)
                if (!firstCell && turk.scorePlay(*topology, *cell) == best) {
                    firstCell = cell;
                    firstTopology = topology;
                }
        }
    }
    EXPECT_EQ(turk.getPlay().hexagon, firstCell);
    EXPECT_EQ(turk.getPlay().topology, firstTopology);
}

// The player weighs only cells near a scale: those within two steps, gathered depth first with
// one shared list, so that a cell first met as a neighbour's neighbour is not looked past. In the
// open, that leaves out three of the twelve cells two steps away (straight out along sides 1, 3
// and 5); an edge of the board changes which. '*' marks a candidate, 'B' the one scale.
TEST(AdvancedTurk, CandidateCellsLieWithinTwoStepsOfAScale) {
    struct Case {
        const char* what;
        std::vector<std::string_view> picture;
    };
    const std::vector<Case> cases{
        {"in the open",
         {"o.o.o.o", ".o.o.o.", "o.o.o.o", ".o.o.o.", "o.*.*.o", ".*.*.*.", "o.*.*.o", ".*.B.*.",
          "o.*.*.o", ".o.*.o.", "o.*.*.o", ".o.*.o.", "o.o.o.o", ".o.o.o.", "o.o.o.o"}},
        {"in the bottom corner", {"B.*.o", ".*.o.", "*.o.o", ".*.o.", "*.o.o"}},
        {"in the top corner", {"o.o.", ".o.*", "o.*.", ".*.*", "o.*.", ".o.B"}},
        {"near the bottom edge", {"*.*.o", ".*.*.", "*.B.o", ".*.*.", "o.*.o", ".*.*.", "o.*.o"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rows = static_cast<int>(c.picture.size());
        const int cols = static_cast<int>(c.picture[0].size());
        BareBoard bare(rows, cols, BLUES);
        bare.draw(c.picture);
        std::set<std::pair<int, int>> expected;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                if (c.picture[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '*')
                    expected.insert({row, col});
        const Target none;
        AdvancedTurk turk(bare.board, none, bare.random);
        turk.findValidPlays();
        turk.analyze();
        std::set<std::pair<int, int>> candidates;
        for (const Hexagon* cell : turk.getInterestingHexagons()) candidates.insert({cell->getRow(), cell->getCol()});
        EXPECT_EQ(candidates, expected);
        EXPECT_EQ(turk.getInterestingHexagons().size(), expected.size()) << "each candidate once";
    }
}

TEST(AdvancedTurk, AnEmptyBoardFallsBackToARandomPlay) {
    BareBoard bare(5, 5, BLUES);
    const Target none;
    AdvancedTurk turk(bare.board, none, bare.random);
    turk.findValidPlays();
    turk.analyze();
    EXPECT_TRUE(turk.getInterestingHexagons().empty());
    EXPECT_FALSE(turk.getPlay().isNone());
}

TEST(AdvancedTurk, ScoringFromTheGroupIndexMatchesAFullSearchForEveryPlay) {
    // Random boards with groups, tokens and skulls, every fitting play of the turn scored both
    // ways, for chains of three to five and both combination lengths.
    struct Case {
        PlayChainDescription::Type type;
        int combination;
    };
    const std::array<ScaleKind, 4> kinds{ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK};
    int compared = 0;
    for (const Case& c : {Case{PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, 3},
                          Case{PlayChainDescription::Type::PLAYCHAIN_4_FROM_5, 4},
                          Case{PlayChainDescription::Type::PLAYCHAIN_5_FROM_6, 3}}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            platform::Random draw(seed * 977);
            std::vector<ScaleKind> dealt;
            for (int i = 0; i < c.type.getLength(); ++i) dealt.push_back(kinds[static_cast<std::size_t>(draw.nextInt(2))]);
            BareBoard bare(9, 9, dealt, c.type, seed);
            bare.board.setCombination(Combination(c.combination));
            for (Hexagon* cell : bare.board.getAllHexagons()) {
                const int roll = draw.nextInt(10);
                if (roll < 4) cell->take(kinds[static_cast<std::size_t>(draw.nextInt(3))]);
                else if (roll == 4) cell->setTrigger(Trigger::COVER_GOAL);
                else if (roll == 5) cell->setTrigger(Trigger::SKULL_GOAL);
                else if (roll == 6) cell->setVisible(draw.nextInt(3) != 0);
            }
            Target target = collectAny(30);
            target.addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 5));
            AdvancedTurk turk(bare.board, target, bare.random);
            turk.findValidPlays();
            turk.indexGroups();
            EXPECT_EQ(turk.getBoardScore(), searched(turk));
            const std::string before = bare.snapshot();
            for (const auto& [start, list] : turk.getPlayables())
                for (const SimpleTurk::Topology* topology : list) {
                    ASSERT_EQ(turk.scorePlay(*topology, *start), turk.scorePlayBySearch(*topology, *start))
                        << "seed " << seed << " from " << start->toString();
                    ++compared;
                }
            EXPECT_EQ(bare.snapshot(), before);
        }
    }
    EXPECT_GT(compared, 1000);
}
