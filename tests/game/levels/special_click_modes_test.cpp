// The special play modes' rules: look-aheads on the surrogate board, the search for an accepted
// click, fills that never form a chain at once, token fills and the fill percentage; and games
// recorded in these modes played again from their clicks.

#include "LevelFixtures.h"
#include "TestPaths.h"
#include "game/levels/LevelRun.h"
#include "game/levels/SpecialClickModes.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

using tessaria::boards::Hexagon;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::PlayMode;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::levels::HeadlessLevel;

namespace {

// The record has no scales unless the caller adds them. Row and column of a cell are both even or
// both odd, so the default 11 by 7 board has rows of 4 and 3 cells in turn, and the next cell up a
// column is two rows on.
tessaria6::LevelQyr modeLevel(PlayMode mode, int rows = 11, int cols = 7) {
    tessaria6::LevelQyr record = fixtures::emptyLevel(rows, cols);
    record.playMode = mode;
    record.stabilizer = tessaria::boards::Stabilizer::Type::GRAVITY_DOWN;
    record.playChainDescription =
        PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_4_FROM_6, PlayChainDescription::Feed::RANDOM);
    return record;
}

// Dereferences the level's special click mode without a check, so call it only for a level whose
// play mode has one. The reference must not outlive the level.
tessaria6::scenes::SpecialClickModeRules& rules(HeadlessLevel& level) { return *level.models().specialClickMode; }

} // namespace

TEST(SpecialClickModes, ASingleClickIsAcceptedWhenTheFallFormsAChain) {
    tessaria6::LevelQyr record = modeLevel(PlayMode::BANDIT_BLADE);
    // Column 0 reads red, red, blue, red from row 0 up. Taking out the blue at row 4 lets the red
    // at row 6 drop into its place, which makes three reds in a line.
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::RED).add(4, 0, ScaleKind::BLUE);
    record.initialScaleSet.add(6, 0, ScaleKind::RED).add(1, 1, ScaleKind::GREEN);
    HeadlessLevel level(record, "fixture", {}, 1);
    auto& mode = rules(level);
    EXPECT_TRUE(mode.clickYieldsCombination(*level.board().getHexagon(4, 0)));
    // Nothing lies above the green scale in its column, so removing it moves nothing and column 0
    // keeps its blue gap.
    EXPECT_FALSE(mode.clickYieldsCombination(*level.board().getHexagon(1, 1)));
    // An empty cell is refused too.
    EXPECT_FALSE(mode.clickYieldsCombination(*level.board().getHexagon(8, 0)));
    // The look-ahead left the board as it was.
    EXPECT_EQ(level.board().getHexagon(4, 0)->getScaleKind(), ScaleKind::BLUE);
    // The search has one possible answer here, so the test can compare the cell itself.
    EXPECT_EQ(mode.getSpecialClickCombinationHexagon(level.board()), level.board().getHexagon(4, 0));
}

TEST(SpecialClickModes, TheSwapSearchRecordsTheNeighbourOrNothing) {
    tessaria6::LevelQyr record = modeLevel(PlayMode::SWAP);
    // Swapping the blue at (4, 0) with the red at (5, 1) puts a third red on top of the two in
    // column 0.
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::RED).add(4, 0, ScaleKind::BLUE);
    record.initialScaleSet.add(5, 1, ScaleKind::RED);
    HeadlessLevel level(record, "fixture", {}, 1);
    auto& mode = dynamic_cast<tessaria6::scenes::SwapClickMode&>(rules(level));
    EXPECT_TRUE(mode.clickYieldsCombination(*level.board().getHexagon(4, 0), *level.board().getHexagon(5, 1)));
    // Both cells are red, so the swap leaves the colours as they were and forms no chain.
    EXPECT_FALSE(mode.clickYieldsCombination(*level.board().getHexagon(0, 0), *level.board().getHexagon(2, 0)));
    ASSERT_NE(mode.getSpecialClickCombinationHexagon(level.board()), nullptr);
    EXPECT_NE(mode.lastSwappedRow, -1);
    // Without this red, two reds and a blue remain, and no swap can line up three of a colour.
    level.board().getHexagon(5, 1)->release();
    EXPECT_EQ(mode.getSpecialClickCombinationHexagon(level.board()), nullptr);
    // A search that fails must also clear the pair left by the earlier successful one, or a caller
    // would read a stale neighbour.
    EXPECT_EQ(mode.lastSwappedRow, -1);
    EXPECT_EQ(mode.lastSwappedCol, -1);
}

// A board full of scales on which no two touching scales match leaves no room for a chain and
// offers no accepted click in any special mode: it is lost before any click in every mode, so
// that no board waits for a click no cell can take. The same board filled by the mode itself,
// forced to offer a click, waits for one.
TEST(SpecialClickModes, AnOpeningBoardIsLostWhereNoCellCanTakeAClick) {
    using Lost = tessaria::boards::Board::LostCondition;
    // One opening board: forcedFill has the mode place the scales instead of the fixed pattern,
    // and lost is the state expected once the level has settled.
    struct Case {
        PlayMode mode;
        bool forcedFill;
        bool lost;
    };
    // Row + 2 x column, modulo four, differs between any two neighbours: no two touching scales match.
    const ScaleKind colours[] = {ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN, ScaleKind::PINK};
    for (const Case& c : {Case{PlayMode::STANDARD, false, true}, Case{PlayMode::BANDIT_BLADE, false, true},
                          Case{PlayMode::SWAP, false, true}, Case{PlayMode::CHAIN_CLICK, false, true},
                          Case{PlayMode::BANDIT_BLADE, true, false}, Case{PlayMode::SWAP, true, false},
                          Case{PlayMode::CHAIN_CLICK, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.mode << (c.forcedFill ? ", filled by the mode" : ""));
        tessaria6::LevelQyr record = modeLevel(c.mode, 6, 3);
        if (c.forcedFill) {
            // Here initialScaleSet stays empty, so the scales come from the mode's own fill.
            record.tags.push_back("fill:100;0;0;none;force");
        } else {
            // Starting at row % 2 and stepping by two visits just the cells that exist, nine on
            // this board. (0, 0) takes index 0, red, while its neighbours (2, 0) and (1, 1) take 2
            // and 3, green and pink.
            for (int row = 0; row < 6; ++row)
                for (int col = row % 2; col < 3; col += 2)
                    record.initialScaleSet.add(row, col, colours[(row + 2 * col) % 4]);
        }
        HeadlessLevel level(record, "full board", {}, 1);
        ASSERT_TRUE(level.settle());
        EXPECT_EQ(level.isLost(), c.lost);
        EXPECT_EQ(level.board().getLostCondition(), c.lost ? Lost::STALLED : Lost::NONE);
        // The machine is paused only on the lost boards; a board that offers a click has to keep
        // running to receive it.
        EXPECT_EQ(level.mainVM().isPaused(), c.lost);
        // No play has been counted, so a loss found here cannot be the result of a click.
        EXPECT_EQ(level.host().plays, 0);
    }
}

TEST(SpecialClickModes, AChainClickNeedsAGroupLongEnough) {
    tessaria6::LevelQyr record = modeLevel(PlayMode::CHAIN_CLICK);
    // The reds form a group of three, which is accepted from its middle cell; the two blues touch
    // but are one short.
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::RED).add(4, 0, ScaleKind::RED);
    record.initialScaleSet.add(1, 1, ScaleKind::BLUE).add(3, 1, ScaleKind::BLUE);
    HeadlessLevel level(record, "fixture", {}, 1);
    EXPECT_TRUE(rules(level).clickOnChain(*level.board().getHexagon(2, 0)));
    EXPECT_FALSE(rules(level).clickOnChain(*level.board().getHexagon(1, 1)));
}

TEST(SpecialClickModes, FillsOfTheSingleClickAndSwapModesFormNoChainAndOfferAClick) {
    for (const PlayMode playMode : {PlayMode::BANDIT_BLADE, PlayMode::SWAP}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            HeadlessLevel level(modeLevel(playMode), "fixture", {}, seed);
            auto& mode = rules(level);
            mode.fill(0.8f);
            EXPECT_EQ(mode.getRefillCount(), 1);
            // The search runs before anyChainFound is asked, as in the other checks of this file;
            // keep that order.
            level.board().moreChainsFound();
            EXPECT_FALSE(level.board().anyChainFound()) << seed;
            EXPECT_TRUE(mode.allowsSpecialClickCombination(level.board())) << seed;
            // The bound is lower than the 0.8 asked for, so a fill may fall short of its request
            // but not below half.
            EXPECT_GE(mode.getFillPercentage(), 0.5f);
        }
    }
}

TEST(SpecialClickModes, AFullBoardIsNotFilledAgainButTheFillIsCounted) {
    HeadlessLevel level(modeLevel(PlayMode::CHAIN_CLICK), "fixture", {}, 2);
    auto& mode = rules(level);
    mode.fill(1.0f);
    // An assertion that stops the test: if cells were still free, the second fill could rightly
    // change the board.
    ASSERT_FLOAT_EQ(mode.getFillPercentage(), 1.0f);
    std::vector<ScaleKind> before;
    for (const Hexagon* cell : level.board().getAllHexagons()) before.push_back(cell->getScaleKind());
    mode.fill(1.0f);
    std::vector<ScaleKind> after;
    for (const Hexagon* cell : level.board().getAllHexagons()) after.push_back(cell->getScaleKind());
    // Both lists follow the order of getAllHexagons, so a scale that changed colour or moved shows
    // up at its place.
    EXPECT_EQ(before, after);
    EXPECT_EQ(mode.getRefillCount(), 2);
}

TEST(SpecialClickModes, TokenFillsKeepTheirCountAndTheirDistance) {
    HeadlessLevel level(modeLevel(PlayMode::SWAP), "fixture", {}, 3);
    auto& mode = rules(level);
    EXPECT_EQ(mode.fillTrigger(4, 4, Trigger::SKULL_GOAL), 4);
    // This call runs on a board that already holds the tokens of the first, and returns 4 again
    // although its first argument has doubled.
    EXPECT_EQ(mode.fillTrigger(8, 4, Trigger::SKULL_GOAL), 4);
    for (const Hexagon* cell : level.board().getAllHexagons()) {
        if (cell->getTrigger() != Trigger::SKULL_GOAL) continue;
        // Two rows up or down is the next cell of the same column, so this checks direct column
        // neighbours and not the diagonal ones.
        for (const int step : {-2, 2}) {
            const Hexagon* other = level.board().getHexagon(cell->getRow() + step, cell->getCol());
            // Near an edge the step leaves the board, as from row 0 to row -2, and such a result
            // must not be asked for its trigger.
            if (!Hexagon::isPresent(other)) continue;
            EXPECT_NE(other->getTrigger(), Trigger::SKULL_GOAL) << cell->toString();
        }
    }
}

TEST(SpecialClickModes, HiddenCellsCountOnlyInTheDivisorOfTheFillPercentage) {
    tessaria6::LevelQyr record = modeLevel(PlayMode::SWAP, 2, 2);
    // The 2 by 2 board has two cells, (0, 0) and (1, 1), and the second is hidden.
    record.hidden.add(1, 1);
    record.initialScaleSet.add(0, 0, ScaleKind::RED);
    HeadlessLevel level(record, "fixture", {}, 1);
    // The results fit one minus the free cells over all cells, with the hidden cell never counted
    // as free: 1 - 0/2 is 1 here, and 1 - 1/2 is 0.5 once the red scale is released.
    EXPECT_FLOAT_EQ(rules(level).getFillPercentage(), 1.0f);
    level.board().getHexagon(0, 0)->release();
    EXPECT_FLOAT_EQ(rules(level).getFillPercentage(), 0.5f);
}

TEST(SpecialClickModes, AnUnforcedFillEndsOnlyTheRowItsCountIsReachedIn) {
    // Counts the seeds whose fill held, since those that placed nothing are skipped below.
    int stood = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        HeadlessLevel level(modeLevel(PlayMode::BANDIT_BLADE), "fixture", {}, seed);
        auto& mode = rules(level);
        mode.fillBoardSpecialClick(8, false);
        std::vector<int> perRow(static_cast<std::size_t>(level.board().getRows()), 0);
        int placed = 0;
        for (const Hexagon* cell : level.board().getAllHexagons())
            if (cell->isTaken()) {
                ++perRow[static_cast<std::size_t>(cell->getRow())];
                ++placed;
            }
        if (placed == 0) {
            // Every attempt failed: an unforced fill leaves the board without new scales.
            continue;
        }
        ++stood;
        // Nine cells fill the first rows (4, 3 and 2 of row 2's 4); every later row gets one.
        EXPECT_EQ(perRow[0], 4) << seed;
        EXPECT_EQ(perRow[1], 3) << seed;
        EXPECT_EQ(perRow[2], 2) << seed;
        // The ninth cell is the first to pass the count of 8 and ends row 2. In rows 3 to 10 the
        // count is already passed, so each row stops after one scale, giving 17 in all.
        for (std::size_t row = 3; row < perRow.size(); ++row) EXPECT_EQ(perRow[row], 1) << seed << " row " << row;
        level.board().moreChainsFound();
        EXPECT_FALSE(level.board().anyChainFound()) << seed;
        EXPECT_TRUE(mode.allowsSpecialClickCombination(level.board())) << seed;
    }
    // Without this check the test would pass with nothing verified if every seed had been skipped.
    EXPECT_GT(stood, 0);
}

TEST(SpecialClickModes, TheChainClickFillMayFormGroups) {
    // Its candidates take any colour: over a full board of six colours some group stands.
    bool grouped = false;
    // Stops at the first seed that gives a group, so one board out of five is enough.
    for (std::uint64_t seed = 1; seed <= 5 && !grouped; ++seed) {
        HeadlessLevel level(modeLevel(PlayMode::CHAIN_CLICK), "fixture", {}, seed);
        rules(level).fill(1.0f);
        level.board().moreChainsFound();
        grouped = level.board().anyChainFound();
    }
    EXPECT_TRUE(grouped);
}

namespace {

// One replay case: a level file among the fixtures and the player that records the game,
// TurkPlayer when turk is set and RandomPlayer otherwise.
struct PlayedMode {
    const char* fixture;
    bool turk;
};

class SpecialClickModeTraces : public testing::TestWithParam<PlayedMode> {};

} // namespace

// A game recorded on a level with a special play mode, played again from its clicks alone, ends as
// it did: choosing a click must leave the level's random source, which deals the refills, alone.
TEST_P(SpecialClickModeTraces, AGamePlayedAgainFromItsClicksEndsAsItDid) {
    const std::string file =
        (std::filesystem::path(testpaths::sourceDir()) / "tests" / "fixtures" / "levels" / GetParam().fixture).string();
    const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(platform::FileHandle(file));
    int wins = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        tessaria6::levels::LevelTrace trace;
        tessaria6::levels::RunOutcome first;
        {
            // The recording level lives in its own scope. The replay builds another from the same
            // record and seed, so it starts from the same random state and not from one the first
            // game has advanced.
            HeadlessLevel level(record, file, {}, seed);
            std::unique_ptr<tessaria6::levels::LevelPlayer> player;
            if (GetParam().turk) player = std::make_unique<tessaria6::levels::TurkPlayer>(level, seed);
            else player = std::make_unique<tessaria6::levels::RandomPlayer>(seed);
            trace = tessaria6::levels::recordLevel(level, *player, 80, file, static_cast<std::int64_t>(seed), &first);
        }
        // A recording that ends in any other way, such as a loss, fails at once, because the
        // replay is meant to be compared on won games and on games cut off at 80 turns.
        ASSERT_TRUE(first.end == tessaria6::levels::RunOutcome::End::WIN ||
                    first.end == tessaria6::levels::RunOutcome::End::TURN_LIMIT)
            << first.describe();
        wins += first.end == tessaria6::levels::RunOutcome::End::WIN;
        HeadlessLevel level(record, file, {}, seed);
        tessaria6::levels::TracePlayer player(trace);
        // The limit is one turn above the recorded count, so a replay that runs on shows a
        // different number of turns instead of being cut off at the same one.
        const auto again = tessaria6::levels::runLevel(level, player, first.turns + 1);
        EXPECT_TRUE(again.end == first.end) << "played again:\n" << again.describe() << "recorded:\n" << first.describe();
        EXPECT_EQ(again.turns, first.turns);
        EXPECT_EQ(again.clicks, first.clicks);
    }
    // Some win is needed among the four seeds of each case, or only games stopped by the turn
    // limit would have been compared.
    EXPECT_GT(wins, 0) << "no recorded game was won";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SpecialClickModeTraces,
                         testing::Values(PlayedMode{"swap.json", false}, PlayedMode{"swap.json", true},
                                         PlayedMode{"chains.json", false}, PlayedMode{"single.json", false},
                                         PlayedMode{"single.json", true}),
                         [](const testing::TestParamInfo<PlayedMode>& info) {
                             // gtest does not accept a dot in a test name, so the extension is
                             // cut: swap.json becomes swapTurk or swapRandom. The suffix also
                             // keeps the two rows of one file apart.
                             std::string name = info.param.fixture;
                             return name.substr(0, name.find('.')) + (info.param.turk ? "Turk" : "Random");
                         });
