// The turn controller on small fixture levels, played headless: clicks, cancels and refusals,
// chain resolution, token actions, settling and cascades, the generator step, the end of turn
// and the waits that hold the program.

#include "LevelFixtures.h"
#include "game/levels/LuckyGolden.h"
#include "series/boards/Stabilizer.h"

#include <gtest/gtest.h>

#include <vector>

using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::controllers::LevelHost;
using tessaria::controllers::MainVM;
using tessaria::decorations::DecorationsHeadless;
using tessaria6::levels::HeadlessLevel;
using Kind = DecorationsHeadless::Kind;

namespace {

constexpr std::uint64_t SEED = 17;

using fixtures::cell;

// A gravity board where a red chain laid at (3, 1), (5, 1), (7, 1) conquers the reds of column 0,
// and the greens above them fall beside a third green: one cascade.
tessaria6::LevelQyr cascadeLevel() {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.stabilizer = tessaria::boards::Stabilizer::Type::GRAVITY_DOWN;
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::RED);
    record.initialScaleSet.add(4, 0, ScaleKind::GREEN).add(6, 0, ScaleKind::GREEN);
    record.initialScaleSet.add(1, 1, ScaleKind::GREEN);
    return record;
}

} // namespace

TEST(MainVM, AClickLaysTheNextScaleWhenItsFlightLands) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    level.screen().click(cell(level, 0, 0));
    level.step();
    // The flight is under way: nothing is laid yet, the board takes no second click.
    EXPECT_FALSE(cell(level, 0, 0).isTaken());
    EXPECT_TRUE(level.mainVM().isPaused());
    EXPECT_FALSE(level.screen().isTouchable());
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(cell(level, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(level.playChain().getNext(), 1);
    EXPECT_TRUE(level.screen().isTouchable());
    EXPECT_EQ(level.host().getSoundCount(LevelHost::Sound::PLACE), 1);
    EXPECT_EQ(level.decorations().getCallCount(Kind::CLICK_HIGHLIGHT), 1);
    EXPECT_EQ(&level.mainVM().getHexagonClicked(), &cell(level, 0, 0));
}

TEST(MainVM, AClickOnTheChainTakesItBackToThatCell) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    ASSERT_TRUE(level.click(cell(level, 2, 0)));
    // Plays refused do not stop a cancel.
    level.mainVM().setAllowPlays(false);
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    EXPECT_FALSE(cell(level, 0, 0).isTaken());
    EXPECT_FALSE(cell(level, 2, 0).isTaken());
    EXPECT_EQ(level.playChain().getNext(), 0);
    EXPECT_TRUE(level.board().getAdjacentHexagons().empty());
    EXPECT_EQ(level.decorations().getCallCount(Kind::CANCEL), 2);
    EXPECT_EQ(level.host().getSoundCount(LevelHost::Sound::CANCEL), 1);
}

TEST(MainVM, RefusesOccupiedCellsWithFeedbackAndIgnoresUnreachableOnes) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.triggers.add(4, 0, Trigger::BLOCK);
    HeadlessLevel level(record, "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    ASSERT_TRUE(level.click(cell(level, 4, 0)));
    EXPECT_EQ(level.host().getSoundCount(LevelHost::Sound::REJECT), 1);
    EXPECT_EQ(level.decorations().getCallCount(Kind::NON_CLICKABLE), 1);

    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    // A free cell the chain cannot reach: no sound, no effect, nothing laid.
    ASSERT_TRUE(level.click(cell(level, 8, 4)));
    EXPECT_FALSE(cell(level, 8, 4).isTaken());
    EXPECT_EQ(level.host().getSoundCount(LevelHost::Sound::REJECT), 1);
    EXPECT_EQ(level.playChain().getNext(), 1);
}

// Each level's controller has its own settings: one that lays shaped chains scale by scale
// leaves another, played beside it, laying them whole.
TEST(MainVM, AShapedChainIsLaidWholeByOneClickUnlessItsLevelLaysItScaleByScale) {
    HeadlessLevel whole(fixtures::shapedLevel(), "shaped", {}, SEED);
    HeadlessLevel single(fixtures::shapedLevel(), "shaped", {}, SEED);
    EXPECT_TRUE(whole.mainVM().settings.singlePlayMorphology);
    single.mainVM().settings.singlePlayMorphology = false;
    for (HeadlessLevel* level : {&whole, &single}) {
        ASSERT_TRUE(level->settle());
        level->playChain().setMorphology(fixtures::shapeOf(*level, {0, 0}));
        // Not one colour, so that the laid chain is no group and stays.
        fixtures::dealColour(level->playChain(), ScaleKind::RED);
        level->playChain().setScale(1, ScaleKind::BLUE);
        ASSERT_TRUE(level->click(cell(*level, 0, 0)));
    }
    for (const int row : {0, 2, 4}) EXPECT_TRUE(cell(whole, row, 0).isTaken()) << row;
    EXPECT_TRUE(cell(single, 0, 0).isTaken());
    EXPECT_FALSE(cell(single, 2, 0).isTaken());
    EXPECT_EQ(single.playChain().getNext(), 1);
}

TEST(MainVM, ACompletedChainIsConqueredSettledAndTheNextChainDealt) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    const int dealt = level.playChain().getGenerator().getGenerationCount();
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_FALSE(cell(level, 0, 0).isTaken());
    EXPECT_FALSE(cell(level, 2, 0).isTaken());
    EXPECT_FALSE(cell(level, 4, 0).isTaken());
    EXPECT_EQ(level.host().plays, 1);
    EXPECT_EQ(level.host().chains, 1);
    EXPECT_EQ(level.host().cellsConquered, 3);
    EXPECT_EQ(level.decorations().getCallCount(Kind::HIGHLIGHT_FOUND), 1);
    EXPECT_EQ(level.playChain().getGenerator().getGenerationCount(), dealt + 1);
    EXPECT_EQ(level.playChain().getNext(), 0);
    EXPECT_FALSE(level.mainVM().areGeneratorsLocked());
    EXPECT_FALSE(level.isOver());
}

TEST(MainVM, AChainWithoutAGroupEndsTheTurnWithoutConquest) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    level.playChain().setScale(0, ScaleKind::RED);
    level.playChain().setScale(1, ScaleKind::BLUE);
    level.playChain().setScale(2, ScaleKind::GREEN);
    for (auto [row, col] : {std::pair{0, 0}, {2, 0}, {4, 0}}) ASSERT_TRUE(level.click(cell(level, row, col)));
    EXPECT_TRUE(cell(level, 4, 0).isTaken());
    EXPECT_EQ(level.host().chains, 0);
    EXPECT_EQ(level.playChain().getNext(), 0);
}

// A gravity cascade: the reds conquered, the greens above fall beside a third green.
TEST(MainVM, CascadesAreResolvedInTheSameTurn) {
    HeadlessLevel level(cascadeLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{3, 1}, {5, 1}, {7, 1}}));
    EXPECT_EQ(level.host().chains, 2);
    EXPECT_EQ(level.host().cascades, 1);
    EXPECT_EQ(level.host().cellsConquered, 5 + 3);
    for (const Hexagon* c : level.board().getAllHexagons()) EXPECT_FALSE(c->isTaken()) << c->toString();
    EXPECT_GE(level.decorations().getCallCount(Kind::STABILIZE_FALL), 1);
}

// The cascade count belongs to one turn: a turn that conquers a single chain after a turn that
// cascaded counts no cascade, whatever the turn before it counted.
TEST(MainVM, EachTurnCountsItsCascadesAfresh) {
    HeadlessLevel level(cascadeLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    struct Turn {
        int chains, cascades; // totals once the turn has ended
    };
    // The reds and the fallen greens, then one red chain alone, twice.
    const Turn turns[] = {{2, 1}, {3, 1}, {4, 1}};
    for (std::size_t t = 0; t < std::size(turns); ++t) {
        ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{3, 1}, {5, 1}, {7, 1}})) << "turn " << t + 1;
        EXPECT_EQ(level.host().plays, static_cast<int>(t) + 1);
        EXPECT_EQ(level.host().chains, turns[t].chains) << "turn " << t + 1;
        EXPECT_EQ(level.host().cascades, turns[t].cascades)
            << "turn " << t + 1 << " counts its chain as a cascade of the turn before";
    }
}

// The gravity switch of the HUD may come while a chain is half laid: nothing falls then, or the
// laid scales would leave the chain's path. The board settles once the chain is complete.
TEST(MainVM, AGravitySwitchMidChainWaitsForTheChainToSettleTheBoard) {
    using Type = tessaria::boards::Stabilizer::Type;
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // A green over free cells, which the level's classic rule leaves where it is.
    record.initialScaleSet.add(6, 0, ScaleKind::GREEN);
    HeadlessLevel level(record, "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    ASSERT_EQ(cell(level, 6, 0).getScaleKind(), ScaleKind::GREEN);
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    ASSERT_TRUE(level.click(cell(level, 1, 1)));
    ASSERT_EQ(level.playChain().getNext(), 1);

    level.mainVM().switchGravity(level.board().getContext().getStabilizer(Type::GRAVITY_DOWN));
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(cell(level, 6, 0).getScaleKind(), ScaleKind::GREEN) << "a half-laid chain holds the board";
    EXPECT_FALSE(cell(level, 0, 0).isTaken());
    EXPECT_EQ(level.decorations().getCallCount(Kind::STABILIZE_FALL), 0);
    EXPECT_EQ(cell(level, 1, 1).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(level.playChain().getNext(), 1);

    ASSERT_TRUE(level.click(cell(level, 3, 1)));
    ASSERT_TRUE(level.click(cell(level, 5, 1)));
    EXPECT_EQ(level.host().chains, 1);
    EXPECT_EQ(cell(level, 0, 0).getScaleKind(), ScaleKind::GREEN) << "the complete chain lets the board settle";
    EXPECT_FALSE(cell(level, 6, 0).isTaken());
    EXPECT_GE(level.decorations().getCallCount(Kind::STABILIZE_FALL), 1);
}

// The token a chain conquers acts once, through its own handler.
struct TokenCase {
    const char* name;
    Trigger trigger;
    bool hidden;
};

class TokenActions : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenActions, ATokenActsOnceWhenItsCellIsConquered) {
    const TokenCase& token = GetParam();
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // Places the campaign knows: a star in chapter 2 level 5, a key at (5, 1) of chapter 2 level 1.
    const bool star = token.trigger == Trigger::STAR;
    const tessaria6::levels::LevelPlace place{2, star ? 5 : 1};
    (token.hidden ? record.hiddenTriggers : record.triggers).add(5, 1, token.trigger);
    if (token.trigger == Trigger::BOMB) {
        record.triggers.add(5, 3, Trigger::BLOCK).add(9, 1, Trigger::BLOCK);
        record.hidden.add(9, 1);
    }
    HeadlessLevel level(record, "fixture", place, SEED);
    if (token.trigger == Trigger::LUCKY_GOLDEN) {
        // The set-up hid it on a random free cell; this test wants it back on the chain.
        Hexagon* moved = tessaria6::levels::LuckyGolden::find(level.board());
        ASSERT_NE(moved, nullptr);
        moved->setHiddenTrigger(Trigger::DEFAULT);
        cell(level, 5, 1).setHiddenTrigger(Trigger::LUCKY_GOLDEN);
    }
    ASSERT_TRUE(level.settle());
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{1, 1}, {3, 1}, {5, 1}}));
    const Hexagon& acted = cell(level, 5, 1);
    EXPECT_EQ(acted.getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(acted.getHiddenTrigger(), Trigger::DEFAULT);
    const auto& decorations = level.decorations();
    if (token.trigger == Trigger::STAR) {
        ASSERT_EQ(level.stars.size(), 1u);
        EXPECT_EQ(level.stars[0], tessaria6::scenes::Star::get(2, 5));
    } else if (token.trigger == Trigger::KEY) {
        ASSERT_EQ(level.keys.size(), 1u);
        EXPECT_EQ(level.keys[0], tessaria6::scenes::Key::get(2, 1, 5, 1));
    } else if (token.trigger == Trigger::CHEST) {
        EXPECT_TRUE(level.coins >= 100 && level.coins <= 400 && level.coins % 100 == 0) << level.coins;
        EXPECT_EQ(level.host().lastFloatingScore, std::to_string(level.coins));
    } else if (token.trigger == Trigger::LUCKY_GOLDEN) {
        EXPECT_EQ(level.luckyGoldens, 1);
        EXPECT_EQ(level.chests, 7);
    } else if (token.trigger == Trigger::BOMB) {
        // Blocks in the bomb's row and column break, on hidden cells too.
        EXPECT_EQ(cell(level, 5, 3).getTrigger(), Trigger::DEFAULT);
        EXPECT_EQ(cell(level, 9, 1).getTrigger(), Trigger::DEFAULT);
        EXPECT_EQ(decorations.getCallCount(Kind::EXPLODE_BLOCK), 2);
        EXPECT_EQ(decorations.getCallCount(Kind::EXPLODE_BOMB), 1);
    } else if (token.trigger == Trigger::ARROW_UP) {
        EXPECT_EQ(decorations.getCallCount(Kind::MOVE_COLUMN_UP), 1);
    } else if (token.trigger == Trigger::ARROW_DOWN) {
        EXPECT_EQ(decorations.getCallCount(Kind::MOVE_COLUMN_DOWN), 1);
    } else if (token.trigger == Trigger::ZAP) {
        EXPECT_EQ(decorations.getCallCount(Kind::EXPLODE_BOMB), 1);
    } else if (token.trigger == Trigger::ARROW_BOSS_QYR6) {
        EXPECT_EQ(decorations.getCallCount(Kind::ARROW_FOR_BOSS), 1);
        EXPECT_EQ(level.host().getSoundCount(LevelHost::Sound::BOSS_ARROW), 1);
    }
    // Tokens that find nothing to act on (no bow, no enemies) are spent all the same, and the turn ends.
    EXPECT_FALSE(level.mainVM().isPaused());
    EXPECT_EQ(level.playChain().getNext(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, TokenActions,
    testing::Values(TokenCase{"star", Trigger::STAR, false}, TokenCase{"hiddenStar", Trigger::STAR, true},
                    TokenCase{"key", Trigger::KEY, false}, TokenCase{"chest", Trigger::CHEST, false},
                    TokenCase{"luckyGolden", Trigger::LUCKY_GOLDEN, true}, TokenCase{"bomb", Trigger::BOMB, false},
                    TokenCase{"arrowUp", Trigger::ARROW_UP, false}, TokenCase{"arrowDown", Trigger::ARROW_DOWN, false},
                    TokenCase{"armArrow", Trigger::ARM_ARROW_GOLD, false}, TokenCase{"potion", Trigger::POTION, false},
                    TokenCase{"zap", Trigger::ZAP, false}, TokenCase{"bossArrow", Trigger::ARROW_BOSS_QYR6, false}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST(MainVM, ABombWithAHiddenKeyKeepsTheKey) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.triggers.add(5, 1, Trigger::BOMB);
    record.hiddenTriggers.add(5, 1, Trigger::KEY);
    HeadlessLevel level(record, "fixture", {2, 1}, SEED);
    ASSERT_TRUE(level.settle());
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{1, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(cell(level, 5, 1).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(cell(level, 5, 1).getHiddenTrigger(), Trigger::KEY);
    EXPECT_TRUE(level.keys.empty());
}

// A bomb breaks every block of its row and of its column out to the board's edges, a block on a
// hidden cell among them, and no block elsewhere.
TEST(MainVM, ABombBreaksTheBlocksOfItsRowAndColumnToTheEdges) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.triggers.add(4, 2, Trigger::BOMB);
    const std::vector<std::pair<int, int>> broken{{4, 0}, {4, 4}, {0, 2}, {8, 2}};
    for (const auto& [row, col] : broken) record.triggers.add(row, col, Trigger::BLOCK);
    record.triggers.add(5, 3, Trigger::BLOCK).add(0, 0, Trigger::BLOCK);
    HeadlessLevel level(record, "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    cell(level, 8, 2).setVisible(false);
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{2, 2}, {4, 2}, {6, 2}}));
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.decorations().getCallCount(Kind::EXPLODE_BOMB), 1);
    EXPECT_EQ(level.decorations().getCallCount(Kind::EXPLODE_BLOCK), static_cast<int>(broken.size()));
    for (const auto& [row, col] : broken)
        EXPECT_NE(cell(level, row, col).getTrigger(), Trigger::BLOCK) << row << "," << col;
    EXPECT_EQ(cell(level, 5, 3).getTrigger(), Trigger::BLOCK) << "beside the bomb, in neither line";
    EXPECT_EQ(cell(level, 0, 0).getTrigger(), Trigger::BLOCK) << "in a corner of neither line";
    EXPECT_TRUE(level.locks().isEmpty());
}

TEST(MainVM, TwoTokensActOnePerFrame) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.triggers.add(1, 1, Trigger::CHEST).add(3, 1, Trigger::CHEST);
    HeadlessLevel level(record, "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    ASSERT_TRUE(level.click(cell(level, 1, 1)));
    ASSERT_TRUE(level.click(cell(level, 3, 1)));
    level.screen().click(cell(level, 5, 1));
    int firstCoins = -1;
    for (int frame = 0; frame < 100 && level.decorations().getCallCount(Kind::GOT_COINS) < 2; ++frame) {
        level.step();
        if (level.decorations().getCallCount(Kind::GOT_COINS) == 1 && firstCoins < 0) firstCoins = frame;
        // The second chest waits for the first one's coins to arrive.
        if (level.decorations().getCallCount(Kind::GOT_COINS) == 2) {
            EXPECT_GT(frame, firstCoins + 1);
            EXPECT_GT(level.coins, 0);
        }
    }
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.decorations().getCallCount(Kind::GOT_COINS), 2);
}

TEST(MainVM, AnArrowShiftsTheColumnAndAPendingTokenActsFromItsNewCell) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // The chain's arrow acts first, then the star two cells above it, moved up with the column.
    record.triggers.add(3, 1, Trigger::ARROW_UP).add(5, 1, Trigger::STAR);
    record.hidden.add(9, 1);
    HeadlessLevel level(record, "fixture", {2, 5}, SEED);
    ASSERT_TRUE(level.settle());
    const int rows = level.board().getRows();
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{1, 1}, {3, 1}, {5, 1}}));
    // A hidden cell above the column left room: no row was added.
    EXPECT_EQ(level.board().getRows(), rows);
    EXPECT_EQ(level.stars.size(), 1u);
    // The column's bottom cell is now hidden, the hidden top one took the content below it.
    EXPECT_FALSE(cell(level, 1, 1).isVisible());
    EXPECT_TRUE(cell(level, 9, 1).isVisible());
    EXPECT_EQ(level.screen().getRescales(), 1);
}

TEST(MainVM, AnArrowOnAFullColumnGrowsTheBoard) {
    HeadlessLevel up(
        [] {
            tessaria6::LevelQyr record = fixtures::emptyLevel();
            record.triggers.add(3, 1, Trigger::ARROW_UP);
            return record;
        }(),
        "fixture", {}, SEED);
    ASSERT_TRUE(up.settle());
    ASSERT_TRUE(fixtures::layChain(up, ScaleKind::RED, {{1, 1}, {3, 1}, {5, 1}}));
    // Ten rows and an odd column: the next row up holds no cell of it, so two rows come.
    EXPECT_EQ(up.board().getRows(), 12);
    EXPECT_EQ(up.screen().getRowsAdded(), 2);
    EXPECT_TRUE(up.board().getHexagon(11, 1)->isVisible());
    EXPECT_FALSE(up.board().getHexagon(11, 3)->isVisible());

    HeadlessLevel down(
        [] {
            tessaria6::LevelQyr record = fixtures::emptyLevel();
            record.triggers.add(3, 1, Trigger::ARROW_DOWN);
            return record;
        }(),
        "fixture", {}, SEED);
    ASSERT_TRUE(down.settle());
    ASSERT_TRUE(fixtures::layChain(down, ScaleKind::RED, {{1, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(down.board().getRows(), 12);
    for (int col = 0; col < down.board().getCols(); ++col) {
        const Hexagon* bottom = down.board().getHexagon(col % 2, col);
        EXPECT_EQ(bottom->isVisible(), col == 1) << "column " << col;
    }
}

// Once a column has shifted the board refits to its compact height, but on a level whose chains
// come from a fixed feed: there the strip of the chains still to come keeps its room.
TEST(MainVM, AColumnShiftRefitsTheBoardCompactUnlessTheFeedIsFixed) {
    using tessaria::boards::PlayChainDescription;
    struct Case {
        const char* name;
        PlayChainDescription::Feed feed;
        bool compact;
    };
    for (const Case& c : {Case{"random feed", PlayChainDescription::Feed::RANDOM, true},
                          Case{"fixed feed", PlayChainDescription::Feed::FCL_7, false}}) {
        tessaria6::LevelQyr record = fixtures::emptyLevel();
        record.playChainDescription = PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, c.feed);
        record.triggers.add(3, 1, Trigger::ARROW_UP);
        HeadlessLevel level(record, "fixture", {}, SEED);
        ASSERT_TRUE(level.settle()) << c.name;
        ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{1, 1}, {3, 1}})) << c.name;
        level.screen().click(cell(level, 5, 1));
        for (int frame = 0; frame < 1000 && level.decorations().getCallCount(Kind::MOVE_COLUMN_UP) == 0; ++frame)
            level.step();
        ASSERT_EQ(level.decorations().getCallCount(Kind::MOVE_COLUMN_UP), 1) << c.name;
        // The refit waits for the shift's animation to end.
        EXPECT_EQ(level.screen().getRescales(), 0) << c.name;
        ASSERT_TRUE(level.settle()) << c.name;
        EXPECT_EQ(level.screen().getRescaleCompacts(), std::vector<bool>{c.compact}) << c.name;
    }
}

namespace {

// A generator that records when it ran and acts every other time.
struct ProbeGenerator final : tessaria::boards::Board::Generator {
    ProbeGenerator(std::vector<int>& order, int id, bool acts) : order(order), id(id), acts(acts) {}
    void attach(tessaria::boards::Board&) override {}
    bool generate(std::function<void()> onDone, const Views&) override {
        order.push_back(id);
        if (acts) onDone();
        return acts;
    }
    void dispose() override {}
    std::vector<int>& order;
    int id;
    bool acts;
};

} // namespace

TEST(MainVM, GeneratorsRunLastToFirstOnePerFrameOncePerTurn) {
    // The probes outlive the level, which disposes its generators when it goes.
    std::vector<int> order;
    ProbeGenerator first(order, 1, false), second(order, 2, true), third(order, 3, false);
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    level.board().addGenerator(first);
    level.board().addGenerator(second);
    level.board().addGenerator(third);
    ASSERT_TRUE(level.settle());
    level.playChain().setScale(0, ScaleKind::RED);
    level.playChain().setScale(1, ScaleKind::BLUE);
    level.playChain().setScale(2, ScaleKind::GREEN);
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    ASSERT_TRUE(level.click(cell(level, 2, 0)));
    const int refreshes = level.host().topBarRefreshes;
    level.screen().click(cell(level, 4, 0));
    std::vector<std::size_t> runsByFrame;
    for (int frame = 0; frame < 50; ++frame) {
        level.step();
        runsByFrame.push_back(order.size());
        if (level.isIdle()) break;
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(level.host().topBarRefreshes - refreshes, 3);
    // Never two generators in one frame.
    for (std::size_t i = 1; i < runsByFrame.size(); ++i) EXPECT_LE(runsByFrame[i] - runsByFrame[i - 1], 1u);
}

TEST(MainVM, AnExpiredCounterDealsNoSecondChain) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.initialScaleSet.add(8, 4, ScaleKind::BLUE);
    HeadlessLevel level(record, "fixture", {}, SEED);
    level.board().getHexagon(8, 4)->setUseAutoCounter(true, 1);
    ASSERT_TRUE(level.settle());
    const int dealt = level.playChain().getGenerator().getGenerationCount();
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_FALSE(cell(level, 8, 4).isTaken());
    EXPECT_EQ(level.decorations().getCallCount(Kind::CANCEL_EXPIRED), 1);
    EXPECT_EQ(level.playChain().getGenerator().getGenerationCount(), dealt + 1);
    EXPECT_FALSE(level.mainVM().isSkippingPlayChainGeneration());
}

TEST(MainVM, ALockedDoorOpensWithAKeyAndRefusesWithout) {
    // Chapter 2 level 1 has a door the campaign knows; find it from the table.
    const auto doors = tessaria6::scenes::LockedDoor::get(2, 1);
    tessaria6::LevelQyr record = fixtures::emptyLevel(14, 12);
    ASSERT_FALSE(doors.empty());
    const auto door = doors.front();
    record.triggers.add(door.getRow(), door.getCol(), Trigger::LOCKED_DOOR);
    HeadlessLevel level(record, "fixture", {2, 1}, SEED);
    ASSERT_TRUE(level.settle());
    Hexagon& doorCell = cell(level, door.getRow(), door.getCol());
    ASSERT_TRUE(level.click(doorCell));
    EXPECT_EQ(level.host().lockedDoorMessages, 1);
    EXPECT_EQ(doorCell.getTrigger(), Trigger::LOCKED_DOOR);
    level.host().availableKeys = 1;
    ASSERT_TRUE(level.click(doorCell));
    EXPECT_EQ(doorCell.getTrigger(), Trigger::DEFAULT);
    ASSERT_EQ(level.doors.size(), 1u);
    EXPECT_EQ(level.doors[0], door);
}

// Keys open doors only before the chain's first scale is down: a door clicked in the middle of a
// chain is refused like any taken cell, keys in hand or not, and the chain stays as it was.
TEST(MainVM, ALockedDoorClickedInTheMiddleOfAChainIsRefusedEvenWithAKey) {
    const auto door = tessaria6::scenes::LockedDoor::get(2, 1).front();
    tessaria6::LevelQyr record = fixtures::emptyLevel(14, 12);
    record.triggers.add(door.getRow(), door.getCol(), Trigger::LOCKED_DOOR);
    HeadlessLevel level(record, "fixture", {2, 1}, SEED);
    ASSERT_TRUE(level.settle());
    level.host().availableKeys = 1;
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    Hexagon& doorCell = cell(level, door.getRow(), door.getCol());
    ASSERT_TRUE(level.click(doorCell));
    EXPECT_EQ(doorCell.getTrigger(), Trigger::LOCKED_DOOR);
    EXPECT_TRUE(level.doors.empty());
    EXPECT_EQ(level.decorations().getCallCount(Kind::UNLOCK_DOOR), 0);
    EXPECT_EQ(level.decorations().getCallCount(Kind::NON_CLICKABLE), 1);
    EXPECT_EQ(level.host().lockedDoorMessages, 0) << "the key is there: no box asks for one";
    EXPECT_EQ(level.playChain().getNext(), 1) << "the scale laid stays";
    // Taken back to no scale at all, the same click opens the door.
    ASSERT_TRUE(level.click(cell(level, 0, 0)));
    ASSERT_EQ(level.playChain().getNext(), 0);
    ASSERT_TRUE(level.click(doorCell));
    EXPECT_EQ(doorCell.getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(level.doors.size(), 1u);
}

// A coloured minion beside a chain counts for its goal only when the chain is of its colour; one
// beside a chain of another colour stays on the board and counts nothing.
TEST(MainVM, AColouredMinionBesideAChainCountsOnlyForAChainOfItsColour) {
    struct Case {
        const char* name;
        ScaleKind minion;
        int counted;
    };
    for (const Case& c : {Case{"a red minion", ScaleKind::RED, 1}, Case{"a blue minion", ScaleKind::BLUE, 0}}) {
        SCOPED_TRACE(c.name);
        tessaria6::LevelQyr record = fixtures::emptyLevel();
        // (4, 2) touches (3, 1) and (5, 1) of the chain.
        record.initialScaleSet.add(4, 2, c.minion);
        record.triggers.add(4, 2, Trigger::COLORED_MINION_GOAL);
        HeadlessLevel level(record, "fixture", {}, SEED);
        ASSERT_TRUE(level.settle());
        const tessaria::boards::Goal* goal = nullptr;
        for (const auto& g : level.models().target.getGoals())
            if (g->getKind() == tessaria::boards::Goal::Kind::COLORED_MINION) goal = g.get();
        ASSERT_NE(goal, nullptr);
        ASSERT_EQ(goal->getCollectedScales(), 0);
        ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{3, 1}, {5, 1}, {7, 1}}));
        ASSERT_TRUE(level.settle());
        ASSERT_FALSE(cell(level, 5, 1).isTaken()) << "the chain was conquered";
        EXPECT_EQ(goal->getCollectedScales(), c.counted);
        EXPECT_EQ(cell(level, 4, 2).getTrigger() == Trigger::COLORED_MINION_GOAL, c.counted == 0);
    }
}

// ---- who may resume the program

// A grey block laid with a chain holds its cell for six ends of turn, the turn it was laid in
// counted first, and frees it at the sixth.
TEST(MainVM, AGreyBlockLaidWithAChainExpiresAtTheSixthEndOfTurn) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    const ScaleKind mixed[] = {ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN};
    for (int i = 0; i < 3; ++i) level.playChain().setScale(i, mixed[i]);
    level.playChain().setTrigger(0, Trigger::GRAYBLOCK);
    for (auto [row, col] : {std::pair{0, 4}, {2, 4}, {4, 4}}) ASSERT_TRUE(level.click(cell(level, row, col)));
    const Hexagon& grey = cell(level, 0, 4);
    for (int ends = 1; ends <= 6; ++ends) {
        const bool expired = grey.getTrigger() != Trigger::GRAYBLOCK;
        EXPECT_EQ(expired, ends == 6) << "after " << ends << " ends of turn the grey block is "
                                      << (expired ? "gone" : "still there") << " (counter " << grey.getAutoCounter() << ")";
        if (ends < 6) ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{3, 1}, {5, 1}, {7, 1}})) << "turn " << ends + 1;
    }
    EXPECT_FALSE(grey.isTaken());
    EXPECT_EQ(level.decorations().getCallCount(Kind::CANCEL_EXPIRED), 1);
}

TEST(MainVM, AWaitBelongsToItsLockAndAStaleContinuationDoesNothing) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    MainVM& vm = level.mainVM();
    const std::int32_t first = level.locks().getIndex();
    level.screen().click(cell(level, 0, 0));
    vm.run();
    ASSERT_TRUE(vm.isPaused());
    // The session lets the program go on before the flight lands; it lays a second click.
    vm.forceResume();
    vm.run();
    level.screen().enableTouch();
    level.screen().click(cell(level, 8, 4));
    vm.run();
    ASSERT_TRUE(vm.isPaused());
    // The first flight's lock completes while the second waits: the program stays paused.
    level.locks().release(first);
    level.locks().process();
    EXPECT_TRUE(vm.isPaused());
    EXPECT_FALSE(level.locks().contains(first));
}

TEST(MainVM, ADestroyedEnemyDoesNotResumeAProgramThatWaitsForItsOwnLock) {
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    fixtures::dealColour(level.playChain(), ScaleKind::RED);
    MainVM& vm = level.mainVM();
    level.screen().click(cell(level, 0, 0));
    vm.run();
    // No enemies goal: the enemy's flight ends at once, while the scale still flies.
    vm.onFloaterDestroyed(0, 0);
    level.locks().process();
    EXPECT_TRUE(vm.isPaused());
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(cell(level, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_FALSE(vm.isPaused());
}

TEST(MainVM, AWaitWithNothingCapturedResumesInTheSameFramesLockPass) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.triggers.add(4, 0, Trigger::BLOCK);
    HeadlessLevel level(record, "fixture", {}, SEED);
    ASSERT_TRUE(level.settle());
    level.screen().click(cell(level, 4, 0));
    level.step();
    // The refusal released its lock at once: the program is free again after this frame.
    EXPECT_FALSE(level.mainVM().isPaused());
    EXPECT_EQ(level.mainVM().getCurrentBlock(), MainVM::Block::IDLE);
}

TEST(MainVM, ChestAmountsFollowTheirDistribution) {
    const std::vector<std::pair<float, int>> cases{{0.0f, 100}, {0.12f, 100}, {0.125f, 200}, {0.49f, 200},
                                                   {0.51f, 300}, {0.87f, 300}, {0.875f, 400}, {0.999f, 400}};
    for (const auto& [u, coins] : cases) EXPECT_EQ(MainVM::chestCoins(u), coins) << u;
}
