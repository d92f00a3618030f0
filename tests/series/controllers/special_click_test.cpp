// The special click modes and the bandit blade in the turn controller, with a rules object whose
// answers the test sets: which blocks they put in the program, what an accepted and a refused
// click do, the hint after fast refused clicks, the refill, and the blade's one click.

#include "LevelFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::controllers::MainVM;
using tessaria::controllers::SpecialClickMode;
using tessaria::decorations::DecorationsHeadless;
using tessaria6::levels::HeadlessLevel;
using Kind = DecorationsHeadless::Kind;

namespace {

// Accepts what the test says; fills the cells the test lists.
struct ScriptedMode final : SpecialClickMode {
    explicit ScriptedMode(Kind kind) : kind(kind) {}
    SpecialClickMode::Kind getKind() const override { return kind; }
    bool allowsSpecialClickCombination(tessaria::boards::Board&) override { return offersClick; }
    void fill(int, bool) override {
        ++fills;
        for (Hexagon* cell : toFill) cell->take(ScaleKind::GREEN);
        toFill.clear();
    }
    void fill(float) override {
        ++fullFills;
        for (Hexagon* cell : board->getAllHexagons()) cell->take(ScaleKind::PINK);
        offersClick = true;
    }
    float getFillPercentage() const override { return fillPercentage; }
    bool isGoingDown() const override { return true; }
    bool clickYieldsCombination(const Hexagon&) override { return accepts; }
    bool clickYieldsCombination(const Hexagon&, const Hexagon&) override { return accepts; }
    bool clickOnChain(const Hexagon&) override { return accepts; }
    void dispose() override { ++disposals; }

    Kind kind;
    tessaria::boards::Board* board = nullptr;
    bool accepts = false;
    bool offersClick = true;
    float fillPercentage = 1.0f;
    std::vector<Hexagon*> toFill;
    int fills = 0, fullFills = 0, disposals = 0;
};
using ModeKind = SpecialClickMode::Kind;

using fixtures::cell;

// A column of three reds at the bottom of column 0 and a red above a blue: destroying the blue
// lets the red fall onto the reds.
tessaria6::LevelQyr singleClickBoard() {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.stabilizer = tessaria::boards::Stabilizer::Type::GRAVITY_DOWN;
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::RED).add(4, 0, ScaleKind::BLUE);
    record.initialScaleSet.add(6, 0, ScaleKind::RED);
    return record;
}

} // namespace

TEST(SpecialClick, ASingleClickModeReplacesTheClickAndResolutionBlocksAndCancelRestoresThem) {
    HeadlessLevel level(singleClickBoard(), "fixture", {}, 3);
    ScriptedMode mode(ModeKind::SINGLE_CLICK);
    MainVM& vm = level.mainVM();
    const auto click = vm.block(MainVM::Block::CLICK).target_type().name();
    vm.activateSingleClickMode(mode);
    EXPECT_EQ(vm.getSpecialClickMode(), &mode);
    EXPECT_TRUE(level.host().playChainHidden);
    vm.cancelSingleClickMode();
    EXPECT_EQ(vm.getSpecialClickMode(), nullptr);
    EXPECT_EQ(mode.disposals, 1);
    EXPECT_STREQ(vm.block(MainVM::Block::CLICK).target_type().name(), click);
}

TEST(SpecialClick, AnAcceptedSingleClickDestroysTheScaleAndTheFallIsResolved) {
    HeadlessLevel level(singleClickBoard(), "fixture", {}, 3);
    ScriptedMode mode(ModeKind::SINGLE_CLICK);
    level.mainVM().activateSingleClickMode(mode);
    ASSERT_TRUE(level.settle());
    // Refused first: nothing happens but the hint queue.
    ASSERT_TRUE(level.click(cell(level, 4, 0)));
    EXPECT_EQ(cell(level, 4, 0).getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(level.mainVM().getSpecialClickCount(), 1u);
    mode.accepts = true;
    ASSERT_TRUE(level.click(cell(level, 4, 0)));
    EXPECT_EQ(level.mainVM().getSpecialClickCount(), 0u);
    EXPECT_EQ(level.decorations().getCallCount(Kind::DESTROY), 1);
    EXPECT_EQ(level.host().chains, 1);
    for (const int row : {0, 2, 4, 6}) EXPECT_FALSE(cell(level, row, 0).isTaken()) << row;
    // No play chain is dealt in these modes.
    EXPECT_EQ(level.playChain().getGenerator().getGenerationCount(), 1);
}

// A click turn ends its cascade count as a laid chain's turn does: the same fall twice counts
// no cascade.
TEST(SpecialClick, EachSingleClickTurnCountsItsCascadesAfresh) {
    HeadlessLevel level(singleClickBoard(), "fixture", {}, 3);
    ScriptedMode mode(ModeKind::SINGLE_CLICK);
    level.mainVM().activateSingleClickMode(mode);
    ASSERT_TRUE(level.settle());
    mode.accepts = true;
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        if (turn > 1) {
            for (const int row : {0, 2, 6}) cell(level, row, 0).take(ScaleKind::RED);
            cell(level, 4, 0).take(ScaleKind::BLUE);
        }
        ASSERT_TRUE(level.click(cell(level, 4, 0)));
        EXPECT_EQ(level.host().chains, turn);
        EXPECT_EQ(level.host().cascades, 0) << "the turn's chain counts as a cascade of the turn before";
    }
}

TEST(SpecialClick, FastRefusedClicksShowTheHintFromTheFourthOn) {
    const std::vector<std::pair<std::vector<std::int64_t>, bool>> cases{
        {{0, 1000, 1500, 2999}, true}, {{0, 1000, 1500, 3000}, false}, {{0, 10, 20}, false}};
    for (const auto& [times, hint] : cases) {
        HeadlessLevel level(singleClickBoard(), "fixture", {}, 3);
        ScriptedMode mode(ModeKind::SINGLE_CLICK);
        level.mainVM().activateSingleClickMode(mode);
        ASSERT_TRUE(level.settle());
        for (const std::int64_t time : times) {
            level.host().elapsedMillis = time;
            level.screen().click(cell(level, 4, 0));
            level.mainVM().run();
        }
        EXPECT_EQ(level.host().specialClickHints, hint ? 1 : 0) << times.back();
    }
}

TEST(SpecialClick, ASwapNeedsANeighbourAndAnAcceptedExchange) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::BLUE).add(8, 4, ScaleKind::RED);
    record.triggers.add(0, 0, tessaria::boards::Trigger::COVER_GOAL);
    HeadlessLevel level(record, "fixture", {}, 3);
    ScriptedMode mode(ModeKind::SWAP);
    MainVM& vm = level.mainVM();
    vm.activateSwapClickMode(mode);
    ASSERT_TRUE(level.settle());
    // An empty cell selects nothing; a scale does; the same scale again deselects it.
    ASSERT_TRUE(level.click(cell(level, 4, 0)));
    EXPECT_TRUE(vm.getSwapHexagon().isNone());
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    EXPECT_EQ(&vm.getSwapHexagon(), &cell(level, 0, 0));
    ASSERT_TRUE(level.click(cell(level, 4, 0)));
    EXPECT_EQ(&vm.getSwapHexagon(), &cell(level, 0, 0));
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    EXPECT_TRUE(vm.getSwapHexagon().isNone());
    // Too far apart: cancelled without asking the rules.
    mode.accepts = true;
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    ASSERT_TRUE(level.click(cell(level, 8, 4)));
    EXPECT_TRUE(vm.getSwapHexagon().isNone());
    EXPECT_EQ(cell(level, 8, 4).getScaleKind(), ScaleKind::RED);
    // Neighbours, accepted: the scales change places, the token stays on its cell.
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    ASSERT_TRUE(level.click(cell(level, 2, 0)));
    EXPECT_EQ(cell(level, 0, 0).getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(cell(level, 2, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(cell(level, 0, 0).getTrigger(), tessaria::boards::Trigger::COVER_GOAL);
    EXPECT_EQ(level.decorations().getCallCount(Kind::SWAP), 1);
    EXPECT_EQ(level.host().specialClickHints, 0);
}

// A swap reaches every cell fewer than four rows and two columns away: more than the six
// neighbours, since cells three rows and one column apart are within it.
TEST(SpecialClick, ASwapReachesCellsFewerThanFourRowsAndTwoColumnsAway) {
    struct Case {
        int fromRow, fromCol, toRow, toCol;
        bool swaps;
    };
    const std::vector<Case> cases{
        {0, 0, 2, 0, true},  {0, 0, 1, 1, true},  {0, 0, 3, 1, true},  {3, 1, 0, 0, true},
        {4, 2, 1, 1, true},  {4, 2, 7, 3, true},  {4, 2, 1, 3, true},  {0, 0, 4, 0, false},
        {0, 0, 0, 2, false}, {0, 0, 5, 1, false}, {4, 2, 8, 2, false}, {4, 2, 4, 4, false},
    };
    for (const Case& c : cases) {
        tessaria6::LevelQyr record = fixtures::emptyLevel();
        record.initialScaleSet.add(c.fromRow, c.fromCol, ScaleKind::RED).add(c.toRow, c.toCol, ScaleKind::BLUE);
        HeadlessLevel level(record, "fixture", {}, 3);
        ScriptedMode mode(ModeKind::SWAP);
        mode.accepts = true;
        level.mainVM().activateSwapClickMode(mode);
        ASSERT_TRUE(level.settle());
        ASSERT_TRUE(level.click(cell(level, c.fromRow, c.fromCol)));
        ASSERT_TRUE(level.click(cell(level, c.toRow, c.toCol)));
        const std::string pair = "(" + std::to_string(c.fromRow) + ", " + std::to_string(c.fromCol) + ") to (" +
                                 std::to_string(c.toRow) + ", " + std::to_string(c.toCol) + ")";
        EXPECT_EQ(level.decorations().getCallCount(Kind::SWAP), c.swaps ? 1 : 0) << pair;
        EXPECT_EQ(cell(level, c.fromRow, c.fromCol).getScaleKind(), c.swaps ? ScaleKind::BLUE : ScaleKind::RED)
            << pair;
        EXPECT_TRUE(level.mainVM().getSwapHexagon().isNone()) << pair;
    }
}

TEST(SpecialClick, AChainClickDestroysTheGroupThenConquersIt) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::RED).add(4, 0, ScaleKind::RED);
    record.initialScaleSet.add(6, 0, ScaleKind::RED);
    HeadlessLevel level(record, "fixture", {}, 3);
    ScriptedMode mode(ModeKind::CHAIN_CLICK);
    level.mainVM().activateChainClickMode(mode);
    ASSERT_TRUE(level.settle());
    mode.accepts = true;
    ASSERT_TRUE(level.click(cell(level, 2, 0)));
    EXPECT_EQ(level.decorations().getCallCount(Kind::DESTROY), 4);
    EXPECT_EQ(level.decorations().getCallCount(Kind::HIGHLIGHT_FOUND_CHAIN_CLICK), 1);
    EXPECT_EQ(level.host().cellsConquered, 4);
}

TEST(SpecialClick, TheRefillFillsANearlyEmptyBoardAndAnEmptyRefillCompletesAtOnce) {
    HeadlessLevel level(singleClickBoard(), "fixture", {}, 3);
    ScriptedMode mode(ModeKind::SINGLE_CLICK);
    mode.board = &level.board();
    level.mainVM().activateSingleClickMode(mode);
    ASSERT_TRUE(level.settle());
    mode.accepts = true;
    mode.fillPercentage = 0.1f;
    // The fill adds nothing: the refill still ends, and the board is not cleared.
    ASSERT_TRUE(level.click(cell(level, 4, 0)));
    EXPECT_GE(mode.fills, 1);
    EXPECT_EQ(mode.fullFills, 0);
    EXPECT_EQ(level.decorations().getCallCount(Kind::FALL_SINGLE_CLICK), 0);
    // A fill that leaves no accepted click: the board is cleared and filled whole.
    mode.fillPercentage = 1.0f;
    mode.offersClick = false;
    mode.toFill = {&cell(level, 8, 4)};
    cell(level, 8, 2).take(ScaleKind::BLUE);
    level.mainVM().afterPowerCheckVictory();
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(mode.fullFills, 1);
    EXPECT_EQ(level.decorations().getCallCount(Kind::FALL_CLEAR_BOARD), 1);
    EXPECT_GE(level.decorations().getCallCount(Kind::FALL_SINGLE_CLICK), 1);
}

TEST(SpecialClick, TheBanditBladeDestroysOneScaleThenGivesTheProgramBack) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 2, ScaleKind::BLUE);
    record.triggers.add(2, 2, tessaria::boards::Trigger::CAPTURE_GOAL);
    HeadlessLevel level(record, "fixture", {}, 3);
    ASSERT_TRUE(level.settle());
    MainVM& vm = level.mainVM();
    int destroyed = 0, done = 0;
    vm.activateBanditBlade([&] { ++destroyed; }, [&] { ++done; });
    EXPECT_TRUE(vm.isBanditBladeActivated());
    // A non-breakable goal is refused; the blade stays.
    ASSERT_TRUE(level.click(cell(level, 2, 2)));
    EXPECT_TRUE(vm.isBanditBladeActivated());
    EXPECT_EQ(level.decorations().getCallCount(Kind::NON_CLICKABLE), 1);
    const int dealt = level.playChain().getGenerator().getGenerationCount();
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    EXPECT_FALSE(cell(level, 0, 0).isTaken());
    EXPECT_FALSE(vm.isBanditBladeActivated());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(level.host().powerUpUses, 1);
    // The turn ends without a new chain; the next click lays scales again.
    EXPECT_EQ(level.playChain().getGenerator().getGenerationCount(), dealt);
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    ASSERT_TRUE(level.click(cell(level, 4, 4)));
    EXPECT_TRUE(cell(level, 4, 4).isTaken());
    // Taking back an inactive blade changes nothing.
    vm.cancelBanditBlade(false);
    EXPECT_EQ(done, 1);
}
