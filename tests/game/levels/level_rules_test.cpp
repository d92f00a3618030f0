// Victory and loss by victory condition, the stall test of shaped chains with its rotations, and
// the outcomes the controller hands the scene at the end of a turn.

#include "LevelFixtures.h"
#include "PieceCells.h"
#include "series/boards/PlayChainMorphology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::ScaleKind;
using tessaria::boards::VictoryCondition;
using tessaria6::levels::HeadlessLevel;
using Lost = Board::LostCondition;
using testsupport::pieceCells;

namespace {

constexpr std::uint64_t RULES_SEED = 5;

// Two cells: no chain of three fits anywhere.
tessaria6::LevelQyr tinyLevel(VictoryCondition condition) {
    tessaria6::LevelQyr level = fixtures::emptyLevel(2, 2);
    level.victoryCondition = condition;
    return level;
}

tessaria6::LevelQyr fixedFeedLevel(VictoryCondition condition,
                                   PlayChainDescription::Feed feed = PlayChainDescription::Feed::FCL_3) {
    tessaria6::LevelQyr level = fixtures::emptyLevel();
    level.victoryCondition = condition;
    level.playChainDescription =
        PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, feed);
    return level;
}

void fillBoard(Board& board, ScaleKind kind) {
    for (Hexagon* cell : board.getAllHexagons()) cell->take(kind);
}

// Reds counted for the goals from outside the board, as a battle or a power might count them.
void conquerReds(HeadlessLevel& level, int count) {
    Hexagon red;
    red.take(ScaleKind::RED);
    for (int i = 0; i < count; ++i) level.models().target.hexagonConquered(red);
}

// Room for a chain as the cells are written, (0, 0), (1, 1), (2, 2), and none once the orange
// scale has fallen into (2, 2): every other cell holds a capture scale, which does not fall, or a
// scale at rest.
tessaria6::LevelQyr settlesIntoNoRoomLevel() {
    tessaria6::LevelQyr level = fixtures::emptyLevel(5, 3);
    level.stabilizer = tessaria::boards::Stabilizer::Type::GRAVITY_DOWN;
    level.initialScaleSet.add(2, 0, ScaleKind::RED).add(4, 0, ScaleKind::BLUE).add(3, 1, ScaleKind::GREEN);
    level.triggers.add(2, 0, tessaria::boards::Trigger::CAPTURE_GOAL)
        .add(4, 0, tessaria::boards::Trigger::CAPTURE_GOAL)
        .add(3, 1, tessaria::boards::Trigger::CAPTURE_GOAL);
    level.initialScaleSet.add(0, 2, ScaleKind::PINK).add(4, 2, ScaleKind::ORANGE);
    return level;
}

} // namespace

TEST(LevelRules, EachVictoryConditionWinsAndLosesItsOwnWay) {
    {
        HeadlessLevel level(tinyLevel(VictoryCondition::STANDARD), "standard", {}, RULES_SEED);
        level.board().checkForGameLost();
        EXPECT_EQ(level.board().getLostCondition(), Lost::STALLED);
        level.board().checkForGameVictory();
        EXPECT_FALSE(level.isWon());
    }
    {
        tessaria6::LevelQyr record = fixtures::emptyLevel();
        record.goals.clear();
        HeadlessLevel level(record, "no goals", {}, RULES_SEED);
        level.board().checkForGameVictory();
        EXPECT_TRUE(level.isWon());
    }
    {
        HeadlessLevel level(fixedFeedLevel(VictoryCondition::COVER), "cover", {}, RULES_SEED);
        level.board().checkForGameVictory();
        EXPECT_FALSE(level.isWon());
        fillBoard(level.board(), ScaleKind::BLUE);
        level.board().checkForGameVictory();
        level.board().checkForGameLost();
        EXPECT_TRUE(level.isWon());
        // No cell takes a click on a covered board: where its victory holds the controller
        // ends it won (TheOpeningBoardIsJudgedWhereNoCellCanTakeAClick).
        EXPECT_EQ(level.board().getLostCondition(), Lost::STALLED);
    }
    {
        HeadlessLevel level(fixedFeedLevel(VictoryCondition::CLEAR), "clear", {}, RULES_SEED);
        // Clean while the fixed feed still deals: neither won nor lost.
        level.board().checkForGameVictory();
        level.board().checkForGameLost();
        EXPECT_FALSE(level.isWon());
        EXPECT_EQ(level.board().getLostCondition(), Lost::NONE);
    }
}

// A goal level may be dealt a fixed feed too: used up with a goal open, it is lost, not left
// waiting with its last chain laid.
TEST(LevelRules, AFeedThatRunsOutLosesTheLevelOnceTheLastChainIsLaid) {
    for (const auto& [condition, lost] : {std::pair{VictoryCondition::COVER, Lost::PLAYCHAIN_EXHAUSTED_COVER},
                                         std::pair{VictoryCondition::CLEAR, Lost::PLAYCHAIN_EXHAUSTED_CLEAR},
                                         std::pair{VictoryCondition::STANDARD, Lost::PLAYCHAIN_EXHAUSTED_STANDARD}}) {
        // One chain of three colours: laid in a line it forms no group, and the feed is spent.
        HeadlessLevel level(fixedFeedLevel(condition, PlayChainDescription::Feed::FCL_1), "exhausted", {}, RULES_SEED);
        ASSERT_TRUE(level.settle());
        ASSERT_TRUE(level.click(*level.board().getHexagon(0, 0)));
        ASSERT_TRUE(level.click(*level.board().getHexagon(2, 0)));
        level.board().checkForGameLost();
        // The last chain is still being laid: not lost yet.
        EXPECT_EQ(level.board().getLostCondition(), Lost::NONE);
        ASSERT_TRUE(level.click(*level.board().getHexagon(4, 0)));
        EXPECT_TRUE(level.isLost());
        EXPECT_EQ(level.board().getLostCondition(), lost);
        EXPECT_TRUE(level.mainVM().isPaused());
    }
}

// Cover and clear levels are tested for a stall like standard ones: a stalled board with feed
// left is lost instead of hanging.
TEST(LevelRules, StalledCoverAndClearBoardsAreLost) {
    for (const VictoryCondition condition : {VictoryCondition::COVER, VictoryCondition::CLEAR}) {
        tessaria6::LevelQyr record = tinyLevel(condition);
        record.initialScaleSet.add(0, 0, ScaleKind::RED);
        HeadlessLevel level(record, "tiny", {}, RULES_SEED);
        level.board().checkForGameLost();
        EXPECT_EQ(level.board().getLostCondition(), Lost::STALLED);
    }
}

// With an enemy column, a board with no room is not lost once the last enemy has fallen and the
// column was the only goal: the win is on its way. Another goal left open keeps the level going,
// so the stall loses it instead of leaving a board nobody can play; and so does a cover or clear
// level, which the fallen column never wins.
TEST(LevelRules, AStallAfterTheLastEnemyLosesOnlyWhileAnotherGoalIsOpen) {
    struct Case {
        const char* name;
        VictoryCondition condition;
        bool otherGoal;
        bool enemyAlive;
        Lost lost;
    };
    constexpr VictoryCondition STANDARD = VictoryCondition::STANDARD;
    for (const Case& c : {Case{"column only, enemy alive", STANDARD, false, true, Lost::STALLED},
                          Case{"column only, last enemy fallen", STANDARD, false, false, Lost::NONE},
                          Case{"another goal, enemy alive", STANDARD, true, true, Lost::STALLED},
                          Case{"another goal, last enemy fallen", STANDARD, true, false, Lost::STALLED},
                          Case{"cover, last enemy fallen", VictoryCondition::COVER, false, false, Lost::STALLED},
                          Case{"clear, last enemy fallen", VictoryCondition::CLEAR, false, false, Lost::STALLED}}) {
        SCOPED_TRACE(c.name);
        tessaria6::LevelQyr record = tinyLevel(c.condition);
        if (!c.otherGoal) record.goals.clear();
        record.tags = {"enemies:0"};
        HeadlessLevel level(record, "column", {}, RULES_SEED);
        ASSERT_NE(level.enemyFloaterSystem(), nullptr);
        if (!c.enemyAlive)
            for (auto& enemy : level.enemyFloaterSystem()->getFloaters()) enemy.energy = 0;
        ASSERT_TRUE(level.board().isStalled());
        level.board().checkForGameLost();
        EXPECT_EQ(level.board().getLostCondition(), c.lost);
    }
}

TEST(LevelRules, ShapedChainsTryFiveRotationsBeforeTheBoardIsStalled) {
    // One free straight line of three cells: only straight shapes along it fit.
    tessaria6::LevelQyr record = fixtures::emptyLevel(6, 3);
    record.playChainDescription = PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                                       PlayChainDescription::Feed::RANDOM,
                                                       PlayChainDescription::Morphology::FULL_PREALLOC_4);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 3; ++col)
            if (row % 2 == col % 2 && col != 0) record.hidden.add(row, col);
    HeadlessLevel level(record, "shaped", {}, RULES_SEED);
    ASSERT_TRUE(level.models().hasMorphology());
    auto& chain = level.playChain();
    const auto& set = level.board().getContext().getFullSet().get();
    // A straight shape that does not run along the column: stalled as it is, free once rotated.
    const tessaria::boards::PlayChainMorphology* across = nullptr;
    for (const auto& shape : set) {
        chain.setMorphology(shape);
        const auto links = shape.getLinks();
        if (links.size() == 2 && links[0] == links[1] && level.board().isStalled()) across = &shape;
    }
    ASSERT_NE(across, nullptr);
    chain.setMorphology(*across);
    EXPECT_EQ(level.models().rules.stalled(level.board(), chain, level.models().target, true), Lost::NONE);
    EXPECT_EQ(&chain.getMorphology(), across);
    // A bent shape fits in no orientation.
    const tessaria::boards::PlayChainMorphology* bent = nullptr;
    for (const auto& shape : set)
        if (shape.getLinks()[0] != shape.getLinks()[1]) bent = &shape;
    ASSERT_NE(bent, nullptr);
    chain.setMorphology(*bent);
    EXPECT_EQ(level.models().rules.stalled(level.board(), chain, level.models().target, true), Lost::STALLED);
    EXPECT_EQ(&chain.getMorphology(), bent);
}

TEST(LevelRules, TheStallTestTriesTheShapeAndFiveRotationsOfIt) {
    HeadlessLevel level(fixtures::bentPathLevel(), "bent path", {}, RULES_SEED);
    auto& chain = level.playChain();
    // [0, 1] lies along the path from (0, 0); [1, 3] is it turned once, so that its own first four
    // turns miss the path and only the fifth comes round to [0, 1].
    const auto& fits = fixtures::shapeOf(level, {0, 1});
    chain.setMorphology(fits);
    ASSERT_FALSE(level.board().isStalled());
    const auto& dealt = fixtures::shapeOf(level, {1, 3});
    chain.setMorphology(dealt);
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(level.board().isStalled()) << chain.getMorphology().toString();
        ASSERT_TRUE(tessaria6::levels::LevelRules::rotate(chain, level.board().getContext().getFullSet()));
    }
    EXPECT_EQ(pieceCells(chain.getMorphology()), pieceCells(fits));
    chain.setMorphology(dealt);
    EXPECT_EQ(level.models().rules.stalled(level.board(), chain, level.models().target, true), Lost::NONE);
    // The test gives the chain its own shape back.
    EXPECT_EQ(pieceCells(chain.getMorphology()), pieceCells(dealt));
}

// A piece that fits in no orientation after a turn loses the level; one that fits only turned
// does not.
TEST(LevelRules, APieceThatFitsNoOrientationLoses) {
    HeadlessLevel level(fixtures::bentPathLevel(), "bent path", {}, RULES_SEED);
    // The piece gets its shape before the first deal is judged: the dealt one may fit nowhere.
    auto& chain = level.playChain();
    chain.setMorphology(fixtures::shapeOf(level, {0, 1}));
    chain.setScale(0, ScaleKind::RED);
    chain.setScale(1, ScaleKind::BLUE);
    chain.setScale(2, ScaleKind::GREEN);
    ASSERT_TRUE(level.settle());
    ASSERT_FALSE(level.isLost());
    // One click lays the whole piece along the path and leaves no free cell.
    ASSERT_TRUE(level.click(fixtures::cell(level, 0, 0)));
    EXPECT_EQ(fixtures::cell(level, 2, 0).getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(fixtures::cell(level, 3, 1).getScaleKind(), ScaleKind::GREEN);
    EXPECT_TRUE(level.isLost());
    EXPECT_EQ(level.board().getLostCondition(), Lost::STALLED);
}

// ---- outcomes at the end of a turn

// An opening board with no room for the first deal is lost before any click, chains and shaped
// pieces alike; one with room waits for the first click.
TEST(LevelRules, AFirstDealWithNoRoomIsLostBeforeTheFirstClick) {
    struct Case {
        const char* name;
        tessaria6::LevelQyr record;
        bool lost;
    };
    std::vector<Case> cases;
    cases.push_back({"chains, two cells", tinyLevel(VictoryCondition::STANDARD), true});
    cases.push_back({"shaped pieces, two cells", fixtures::shapedLevel(2, 2), true});
    cases.push_back({"chains, room", fixtures::emptyLevel(), false});
    cases.push_back({"shaped pieces, room", fixtures::shapedLevel(), false});
    // Judged as it settles, not as it was written.
    cases.push_back({"chains, room only before the opening settles", settlesIntoNoRoomLevel(), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessLevel level(c.record, "first deal", {}, RULES_SEED);
        ASSERT_TRUE(level.settle());
        EXPECT_EQ(level.isLost(), c.lost);
        EXPECT_EQ(level.board().getLostCondition(), c.lost ? Lost::STALLED : Lost::NONE);
        EXPECT_EQ(level.mainVM().isPaused(), c.lost);
        EXPECT_EQ(level.host().plays, 0);
        // Not lost: a click is there to be made.
        const bool clickable = std::any_of(level.board().getAllHexagons().begin(), level.board().getAllHexagons().end(),
                                           [&](Hexagon* cell) {
                                               return level.mainVM().canPlayOn(*cell) &&
                                                      level.board().canStartChain(cell, level.playChain().getChainSize());
                                           });
        EXPECT_EQ(clickable, !c.lost);
    }
}

// Where no cell of the opening board can take a click the level ends before any: won where its
// victory holds, lost otherwise. Where one can, it waits for it, even with the victory held.
TEST(LevelRules, TheOpeningBoardIsJudgedWhereNoCellCanTakeAClick) {
    struct Case {
        const char* name;
        tessaria6::LevelQyr record;
        bool won;
        Lost lost;
    };
    std::vector<Case> cases;
    tessaria6::LevelQyr covered = tinyLevel(VictoryCondition::COVER);
    covered.initialScaleSet.add(0, 0, ScaleKind::RED).add(1, 1, ScaleKind::BLUE);
    cases.push_back({"covered", std::move(covered), true, Lost::NONE});
    // Its victory needs the feed used up, which a board without room never sees.
    tessaria6::LevelQyr clean = tinyLevel(VictoryCondition::CLEAR);
    clean.playChainDescription = PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                                      PlayChainDescription::Feed::FCL_3);
    cases.push_back({"clean, no room", std::move(clean), false, Lost::STALLED});
    tessaria6::LevelQyr noGoal = tinyLevel(VictoryCondition::STANDARD);
    noGoal.goals.clear();
    cases.push_back({"no goal, no room", std::move(noGoal), true, Lost::NONE});
    tessaria6::LevelQyr roomy = fixtures::emptyLevel();
    roomy.goals.clear();
    cases.push_back({"no goal, room", std::move(roomy), false, Lost::NONE});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessLevel level(c.record, "opening", {}, RULES_SEED);
        ASSERT_TRUE(level.settle());
        EXPECT_EQ(level.isWon(), c.won);
        EXPECT_EQ(level.board().getLostCondition(), c.lost);
        EXPECT_EQ(level.mainVM().isPaused(), level.isOver());
        EXPECT_EQ(level.host().plays, 0);
    }
}

// The last chain reaches the goals and leaves no room: the turn is a win.
TEST(LevelRules, ATurnThatReachesTheGoalsOnAStalledBoardIsWon) {
    tessaria6::LevelQyr record = fixtures::emptyLevel(6, 1);
    record.goals.clear();
    record.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::RED, 3));
    HeadlessLevel level(record, "won and stalled", {}, RULES_SEED);
    ASSERT_TRUE(level.settle());
    // No group: three different colours fill the only column.
    level.playChain().setScale(0, ScaleKind::RED);
    level.playChain().setScale(1, ScaleKind::BLUE);
    level.playChain().setScale(2, ScaleKind::GREEN);
    // Count three reds by hand, as a battle or a power might: the goal is reached as the board fills.
    conquerReds(level, 3);
    for (int row : {0, 2, 4}) ASSERT_TRUE(level.click(*level.board().getHexagon(row, 0)));
    EXPECT_TRUE(level.board().isStalled());
    EXPECT_TRUE(level.isWon());
    EXPECT_FALSE(level.isLost());
}

// A stalled player goes on with powers; a power then wins the level. The win is seen as one.
TEST(LevelRules, AWinAfterContinuingWithPowersIsNotHiddenByTheStall) {
    tessaria6::LevelQyr record = fixtures::emptyLevel(6, 1);
    record.goals.clear();
    record.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::RED, 3));
    HeadlessLevel level(record, "powers", {}, RULES_SEED);
    ASSERT_TRUE(level.settle());
    level.playChain().setScale(0, ScaleKind::RED);
    level.playChain().setScale(1, ScaleKind::BLUE);
    level.playChain().setScale(2, ScaleKind::GREEN);
    for (int row : {0, 2, 4}) ASSERT_TRUE(level.click(*level.board().getHexagon(row, 0)));
    ASSERT_TRUE(level.isLost());
    ASSERT_TRUE(level.mainVM().isPaused());
    // Continue with powers: the session sets its flag, resumes the controller, refuses plays.
    level.host().stalledButAllowPowers = true;
    level.mainVM().forceResume();
    level.mainVM().setAllowPlays(false);
    EXPECT_FALSE(level.isLost());
    // A power clears the board and reaches the goal; the controller checks the board again.
    conquerReds(level, 3);
    for (Hexagon* cell : level.board().getAllHexagons()) cell->release();
    level.mainVM().afterPowerCheckVictory();
    ASSERT_TRUE(level.settle());
    EXPECT_TRUE(level.isWon());
    EXPECT_FALSE(level.isLost());
    EXPECT_FALSE(level.host().stalledButAllowPowers);
    EXPECT_TRUE(level.mainVM().arePlaysAllowed());
}

TEST(LevelRules, AStalledPlayerWithPowersKeepsTheProgramRunning) {
    HeadlessLevel level(fixtures::emptyLevel(6, 1), "powers", {}, RULES_SEED);
    ASSERT_TRUE(level.settle());
    level.playChain().setScale(0, ScaleKind::RED);
    level.playChain().setScale(1, ScaleKind::BLUE);
    level.playChain().setScale(2, ScaleKind::GREEN);
    for (int row : {0, 2, 4}) ASSERT_TRUE(level.click(*level.board().getHexagon(row, 0)));
    level.host().stalledButAllowPowers = true;
    level.mainVM().forceResume();
    level.screen().enableTouch();
    level.mainVM().setAllowPlays(false);
    // Still stalled after another pass: the program runs on, plays stay refused.
    level.mainVM().afterPowerCheckVictory();
    ASSERT_TRUE(level.settle());
    EXPECT_TRUE(level.isLost());
    EXPECT_FALSE(level.mainVM().isPaused());
    EXPECT_FALSE(level.mainVM().arePlaysAllowed());
    // A power frees a cell column: the next pass finds the board playable and plays come back.
    for (Hexagon* cell : level.board().getAllHexagons()) cell->release();
    level.mainVM().afterPowerCheckVictory();
    ASSERT_TRUE(level.settle());
    EXPECT_FALSE(level.isLost());
    EXPECT_TRUE(level.mainVM().arePlaysAllowed());
    EXPECT_FALSE(level.host().stalledButAllowPowers);
}
