// The battle against a column of enemies, played headless through the level builder and the real
// turn controller: the kinds and their attack draws, the column's set-up from its tag and in the
// pit, the turn cycle, the hits of chains, zaps and boss arrows, and the enemies' attacks.

#include "LevelFixtures.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "platform/core/Error.h"
#include "series/boards/GoalEnemies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::levels::HeadlessLevel;
using tessaria6::scenes::EnemyFloater;
using tessaria6::scenes::EnemyFloaterSystem;
using tessaria6::scenes::FloaterAttack;
using tessaria6::scenes::FloaterAttackChance;
using tessaria6::scenes::FloaterAttackSet;
using tessaria6::scenes::FloaterColumnLayout;
using tessaria6::scenes::drawAttack;
using Entry = EnemyFloaterSystem::EnemyFloaterEntry;
using Drawn = tessaria6::scenes::ui::AttackDecorationHeadless::Kind;

namespace {

constexpr std::uint64_t COLUMN_SEED = 7;
// The column these tests stand their floaters in: stage-sized floaters, 192 apart.
constexpr FloaterColumnLayout STAGE_COLUMN{{760.0f, 260.0f}, 170.0f, 22.0f};

tessaria6::LevelQyr columnLevel(const std::string& tag) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.tags = {tag};
    return record;
}

// A level whose column is the tag's; settled and ready for the first click.
struct Column {
    explicit Column(tessaria6::LevelQyr record, tessaria6::levels::LevelPlace place = {},
                    tessaria6::levels::Collected collected = {}, FloaterColumnLayout layout = STAGE_COLUMN)
        : level(record, "levels/column.json", place, COLUMN_SEED, collected, layout) {
        // No critical hit unless a test asks for one: damage is then exact.
        level.floaterBattle().criticalProb = 0.0f;
        EXPECT_TRUE(level.settle());
    }
    explicit Column(const std::string& tag) : Column(columnLevel(tag)) {}

    EnemyFloaterSystem& system() { return *level.enemyFloaterSystem(); }
    Entry& entry(int i) { return system().getFloaters().at(static_cast<std::size_t>(i)); }
    tessaria6::scenes::FloaterBattleHeadless& battle() { return level.floaterBattle(); }
    // How often the attack performer's animations ran that entry point.
    int drawn(Drawn kind) { return level.attackDecoration().getCallCount(kind); }
    Hexagon& cell(int row, int col) { return *level.board().getHexagon(row, col); }
    // A move that conquers nothing: three colours down a column (odd columns hold the odd rows).
    bool plainMove(int col) {
        for (int i = 0; i < 3; ++i)
            level.playChain().setScale(i, i == 0 ? ScaleKind::RED : i == 1 ? ScaleKind::BLUE : ScaleKind::GREEN);
        const int first = col % 2;
        for (int row = first; row < first + 6; row += 2) {
            if (!level.click(cell(row, col))) return false;
        }
        // The cells are freed again so that the board never fills.
        for (int row = first; row < first + 6; row += 2) cell(row, col).release();
        return true;
    }
    // Steps frames until the column's seams are idle.
    void settle() { ASSERT_TRUE(level.settle()); }

    HeadlessLevel level;
};

} // namespace

// ---- kinds and draws

TEST(EnemyFloater, ConvertGivesTheKindOfAnOrdinalAndNoneBeyondTheTable) {
    EXPECT_EQ(EnemyFloater::convert(16), EnemyFloater::BOSS_1);
    EXPECT_EQ(EnemyFloater::convert(0), EnemyFloater::SOLDIER);
    EXPECT_EQ(EnemyFloater::convert(28), EnemyFloater::BOSS_13);
    for (int index : {29, 30, 1000}) EXPECT_EQ(EnemyFloater::convert(index), EnemyFloater::NONE) << index;
    EXPECT_EQ(EnemyFloater::GENERAL_2.getUiImageName(), EnemyFloater::GENERAL_1.getUiImageName());
    EXPECT_EQ(EnemyFloater::NONE.getAttacks().count(), 0);
    EXPECT_TRUE(EnemyFloater::BOSS_3.isArrowSensible());
    EXPECT_FALSE(EnemyFloater::BOSS_3.isZapSensible());
    EXPECT_FALSE(EnemyFloater::BOSS_3.isScalesSensible());
    EXPECT_TRUE(EnemyFloater::SOLDIER_RED.isZapSensible());
    EXPECT_EQ(EnemyFloater::SOLDIER_RED.getScaleSensibility(), ScaleKind::RED);
    EXPECT_EQ(EnemyFloater::MONSTER_C.getAttacks().count(), 2);
}

TEST(EnemyFloater, TheFirstAttackWhoseRunningSumReachesTheDrawIsChosen) {
    const std::vector<FloaterAttackChance> chances{{FloaterAttack::ROCKS, 0.25f}, {FloaterAttack::POTION, 0.5f},
                                                   {FloaterAttack::HEAL_ALL, 0.15f}};
    EXPECT_EQ(drawAttack(chances, 0.0f), FloaterAttack::ROCKS);
    EXPECT_EQ(drawAttack(chances, 0.25f), FloaterAttack::ROCKS);
    EXPECT_EQ(drawAttack(chances, 0.2501f), FloaterAttack::POTION);
    EXPECT_EQ(drawAttack(chances, 0.75f), FloaterAttack::POTION);
    EXPECT_EQ(drawAttack(chances, 0.8f), FloaterAttack::HEAL_ALL);
    // The sums stop at 0.9: a larger draw falls to the last attack.
    EXPECT_EQ(drawAttack(chances, 0.95f), FloaterAttack::HEAL_ALL);
    EXPECT_EQ(drawAttack({}, 0.5f), FloaterAttack::NONE);
    Entry single(EnemyFloater::ROCKBOY);
    for (float r : {0.0f, 0.5f, 0.9999f}) EXPECT_EQ(single.getRandomAttack(r), FloaterAttack::ROCKS);
}

TEST(EnemyFloater, MonsterCDestroysOneScaleTwiceAsOftenAsItGoesBerserk) {
    platform::Random random(COLUMN_SEED);
    Entry monster(EnemyFloater::MONSTER_C);
    ASSERT_EQ(monster.attacks.size(), 2u);
    EXPECT_FLOAT_EQ(monster.attacks[0].probability, 2.0f / 3.0f);
    EXPECT_EQ(monster.getAttackCount(FloaterAttack::DESTROY_SINGLE), 4);
    EXPECT_EQ(monster.getAttackCount(FloaterAttack::DESTROY_BERSERK), 1);
    EXPECT_EQ(monster.getAttackCount(FloaterAttack::ROCKS), 0);
    int single = 0;
    constexpr int DRAWS = 6000;
    for (int i = 0; i < DRAWS; ++i) single += monster.getRandomAttack(random.nextFloat()) == FloaterAttack::DESTROY_SINGLE;
    EXPECT_NEAR(static_cast<double>(single) / DRAWS, 2.0 / 3.0, 0.02);
}

TEST(EnemyFloater, ABackupCallBeyondTheKindsLimitBecomesItsOtherFirstAttack) {
    // The backup call is the second attack: a draw near 1 picks it.
    Entry general(EnemyFloater::GENERAL_1);
    EXPECT_EQ(general.getRandomAttack(0.99f), FloaterAttack::CALL_FOR_BACKUP);
    EXPECT_EQ(general.getRandomAttack(0.99f), FloaterAttack::RANDOM_SCALE);
    EXPECT_EQ(general.getRandomAttack(0.99f), FloaterAttack::RANDOM_SCALE);
    Entry boss(EnemyFloater::BOSS_12);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boss.getRandomAttack(0.1f), FloaterAttack::CALL_FOR_BACKUP) << i;
    EXPECT_EQ(boss.getRandomAttack(0.1f), FloaterAttack::CHAIN_AS_STONE);
    Entry soldier(EnemyFloater::SOLDIER);
    EXPECT_EQ(soldier.getMaxBackupCalls(), 1);
}

// ---- set-up

TEST(EnemyColumn, TheTagBuildsTheColumnItsViewsAndItsGoal) {
    Column column("enemies:3turns;0;3;8");
    EnemyFloaterSystem& system = column.system();
    EXPECT_TRUE(system.isActive());
    EXPECT_EQ(system.getTotalCount(), 3);
    EXPECT_EQ(system.getAliveCount(), 3);
    EXPECT_EQ(system.getMaxPlayerTurns(), 3);
    EXPECT_EQ(system.getTurnsForNextAction(), 3);
    EXPECT_EQ(column.entry(1).type, EnemyFloater::SOLDIER_RED);
    EXPECT_EQ(column.entry(2).energy, 400);
    // The first floater hurt by every colour is targeted.
    EXPECT_EQ(system.getTargetedView(), column.entry(0).visualIndex);
    EXPECT_EQ(column.battle().targetMarker, column.entry(0).visualIndex);
    ASSERT_EQ(column.battle().visuals.size(), 3u);
    EXPECT_TRUE(column.battle().visuals[2].shown);
    bool goal = false;
    for (const auto& g : column.level.models().target.getGoals())
        goal = goal || dynamic_cast<const tessaria::boards::GoalEnemies*>(g.get()) != nullptr;
    EXPECT_TRUE(goal);
    EXPECT_EQ(column.battle().calls("activateActionCounter"), 1);
}

// The floaters stand where the level's layout puts them: centred on its centre, one floater
// height plus the gap apart, the first highest (the stage's y grows upwards).
TEST(EnemyColumn, TheFloatersSpreadOverTheLayoutTheLevelGives) {
    struct Case {
        const char* name;
        FloaterColumnLayout layout;
        float x;
        std::array<float, 3> y;
    };
    const Case cases[] = {
        {"stage", STAGE_COLUMN, 760.0f, {367.0f, 175.0f, -17.0f}},
        {"no gap", {{-40.0f, 0.0f}, 10.0f, 0.0f}, -40.0f, {5.0f, -5.0f, -15.0f}},
        {"gap wider than a floater", {{0.0f, 100.0f}, 4.0f, 16.0f}, 0.0f, {118.0f, 98.0f, 78.0f}},
    };
    for (const Case& c : cases) {
        Column column(columnLevel("enemies:3turns;0;3;8"), {}, {}, c.layout);
        const auto& visuals = column.battle().visuals;
        ASSERT_EQ(visuals.size(), 3u) << c.name;
        for (std::size_t i = 0; i < visuals.size(); ++i) {
            EXPECT_FLOAT_EQ(visuals[i].position.x, c.x) << c.name << " " << i;
            EXPECT_FLOAT_EQ(visuals[i].position.y, c.y[i]) << c.name << " " << i;
        }
    }
}

TEST(EnemyColumn, OnlyColouredSoldiersAreTargetedFirstWhenNoneOtherStands) {
    Column column("enemies:2;3");
    EXPECT_EQ(column.system().getTargetedView(), column.entry(0).visualIndex);
    EXPECT_EQ(column.entry(0).type, EnemyFloater::SOLDIER_BLUE);
}

TEST(EnemyColumn, TagsThatCannotMakeABattleRefuseTheLevel) {
    const std::vector<std::pair<std::string, std::string_view>> cases{
        {"enemies:", "adds no enemy"},
        {"enemies:12turns", "adds no enemy"},
        {"enemies:0;16", "boss-arrow token"},
        {"enemies:0;29", "numbered 0 to 28"},
    };
    for (const auto& [tag, cause] : cases) {
        try {
            HeadlessLevel level(columnLevel(tag), "levels/column.json", {}, COLUMN_SEED);
            ADD_FAILURE() << tag << " was accepted";
        } catch (const platform::Error& error) {
            const std::string text = error.what();
            EXPECT_THAT(text, ::testing::HasSubstr("levels/column.json")) << text;
            EXPECT_THAT(text, ::testing::HasSubstr(cause)) << tag << ": " << text;
        }
    }
    tessaria6::LevelQyr twice = columnLevel("enemies:0");
    twice.tags.push_back("enemies:1");
    EXPECT_THROW(HeadlessLevel(twice, "levels/column.json", {}, COLUMN_SEED), platform::Error);
}

// ---- the turn cycle

TEST(EnemyColumn, TheEnemiesActWhenThePlayersMovesAreSpentAndGiveTheTurnBack) {
    Column column("enemies:3turns;0;0");
    EnemyFloaterSystem& system = column.system();
    ASSERT_TRUE(column.plainMove(0));
    ASSERT_TRUE(column.plainMove(1));
    EXPECT_EQ(system.getPlayerTurnCount(), 2);
    EXPECT_EQ(system.getTurnsForNextAction(), 1);
    EXPECT_EQ(column.battle().calls("startAttack"), 0);
    ASSERT_TRUE(column.plainMove(2));
    EXPECT_EQ(column.battle().calls("startAttack"), 1);
    // A soldier's attack: two random scales fly onto the board.
    EXPECT_EQ(column.drawn(Drawn::SCALE_TO_BOARD), 2);
    EXPECT_EQ(column.battle().calls(std::string(EnemyFloaterSystem::SOUND_ENEMY_TURN)), 1);
    EXPECT_EQ(column.battle().calls(std::string(EnemyFloaterSystem::SOUND_PLAYER_TURN)), 1);
    EXPECT_TRUE(system.inPlayerTurn());
    EXPECT_EQ(system.getPlayerTurnCount(), 0);
    EXPECT_TRUE(column.level.locks().isEmpty());
    // The pass that gave the turn back counted no move.
    ASSERT_TRUE(column.plainMove(3));
    EXPECT_EQ(system.getPlayerTurnCount(), 1);
}

TEST(EnemyColumn, WithoutATurnItemTheEnemiesActAfterEveryMove) {
    Column column("enemies:0");
    for (int col = 0; col < 3; ++col) ASSERT_TRUE(column.plainMove(col));
    EXPECT_EQ(column.battle().calls("startAttack"), 3);
    EXPECT_EQ(column.drawn(Drawn::SCALE_TO_BOARD), 3 * 2);
}

TEST(EnemyColumn, WithoutALimitTheEnemiesNeverAct) {
    Column column("enemies:0");
    column.system().setMaxPlayerTurns(EnemyFloaterSystem::INFINITE_TURNS);
    for (int col = 0; col < 3; ++col) ASSERT_TRUE(column.plainMove(col));
    EXPECT_EQ(column.battle().calls("startAttack"), 0);
    EXPECT_EQ(column.system().getTurnsForNextAction(), -1);
    EXPECT_EQ(column.system().getPlayerTurnCount(), 3);
}

TEST(EnemyColumn, ExtendingTheCounterGivesThePlayerMoreMoves) {
    Column column("enemies:3turns;0");
    ASSERT_TRUE(column.plainMove(0));
    column.system().extendCounter(2);
    EXPECT_EQ(column.system().getPlayerTurnCount(), -1);
    EXPECT_EQ(column.system().getTurnsForNextAction(), 4);
    for (int col = 1; col < 4; ++col) ASSERT_TRUE(column.plainMove(col));
    EXPECT_EQ(column.battle().calls("startAttack"), 0);
    ASSERT_TRUE(column.plainMove(4));
    EXPECT_EQ(column.battle().calls("startAttack"), 1);
}

// ---- the pit

struct PitCase {
    float difficulty;
    int playerTurns;
    int enemyTurns;
    int minEnemies;
    int maxEnemies;
    int maxHoles;
};

class PitDifficulty : public testing::TestWithParam<PitCase> {};

TEST_P(PitDifficulty, TheDifficultySetsTheTurnsTheEnemiesAndTheHoles) {
    const PitCase& pit = GetParam();
    std::set<int> counts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        platform::Random random(seed);
        tessaria::boards::BoardContext context(random);
        Board board(context, 10, 9);
        auto system = EnemyFloaterSystem::createPit(random, pit.difficulty, board);
        EXPECT_EQ(system->getMaxPlayerTurns(), pit.playerTurns);
        EXPECT_EQ(system->getPitEnemyTurns(), pit.enemyTurns);
        const int enemies = system->getTotalCount();
        counts.insert(enemies);
        EXPECT_GE(enemies, pit.minEnemies);
        EXPECT_LE(enemies, pit.maxEnemies);
        std::set<int> coloured;
        for (const Entry& entry : system->getFloaters()) {
            EXPECT_LT(entry.type.ordinal(), EnemyFloater::PIT_KINDS);
            // No coloured soldier twice: a second one came as a big soldier.
            if (EnemyFloaterSystem::isColoredSoldier(entry.type)) {
                EXPECT_TRUE(coloured.insert(entry.type.ordinal()).second) << entry.type.name();
            }
            // A draw up to 0.3 stays within the first five kinds.
            if (pit.difficulty <= 0.3f) {
                EXPECT_LE(entry.type.ordinal(), EnemyFloater::SOLDIER_GREEN.ordinal());
            }
        }
        int holes = 0;
        std::array<Hexagon*, Board::MAX_ADJACENT_HEXAGONS> around{};
        for (Hexagon* cell : board.getAllHexagons()) {
            if (cell->isVisible()) continue;
            ++holes;
            board.getAdjacentHexagons(*cell, around);
            for (const Hexagon* next : around) {
                if (next) {
                    EXPECT_TRUE(next->isVisible()) << "two holes touch at " << cell->toString();
                }
            }
        }
        EXPECT_LE(holes, pit.maxHoles);
        if (pit.maxHoles == 0) {
            EXPECT_EQ(holes, 0);
        }
    }
    EXPECT_EQ(*counts.begin(), pit.minEnemies);
}

INSTANTIATE_TEST_SUITE_P(Pit, PitDifficulty,
                         testing::Values(PitCase{0.0f, 5, 10, 2, 2, 0}, PitCase{0.2f, 5, 10, 2, 2, 0},
                                         PitCase{0.3f, 5, 10, 2, 3, 1}, PitCase{0.7f, 4, 8, 3, 4, 7},
                                         PitCase{1.0f, 3, 6, 4, 4, 12}));

// A cell at the board's edge has fewer than six neighbours; those it has decide alone. On a board
// of two rows every cell is at the edge, and the first cell drawn always becomes a hole.
TEST(EnemyColumn, ThePitDigsHolesAtTheBoardsEdge) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random random(seed);
        tessaria::boards::BoardContext context(random);
        Board board(context, 2, 6);
        ASSERT_FALSE(board.getAllHexagons().empty());
        EnemyFloaterSystem::createPit(random, 1.0f, board);
        int holes = 0;
        for (const Hexagon* cell : board.getAllHexagons()) holes += cell->isVisible() ? 0 : 1;
        EXPECT_GE(holes, 1);
    }
}

// The pit's draws replayed from the same seed: a coloured soldier drawn a second time joins as a big
// soldier, every other draw as the kind it names (at 0.3 only the first five kinds can come).
TEST(EnemyColumn, AColouredSoldierDrawnTwiceInThePitComesAsABigSoldier) {
    constexpr float DIFFICULTY = 0.3f;
    const std::array<EnemyFloater, 5> kinds{EnemyFloater::SOLDIER, EnemyFloater::SOLDIER_BIG,
                                            EnemyFloater::SOLDIER_BLUE, EnemyFloater::SOLDIER_RED,
                                            EnemyFloater::SOLDIER_GREEN};
    const std::array<float, 5> weights{0.10f, 0.09f, 0.05f, 0.05f, 0.05f};
    int duplicates = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random random(seed);
        tessaria::boards::BoardContext context(random);
        Board board(context, 10, 9);
        auto system = EnemyFloaterSystem::createPit(random, DIFFICULTY, board);
        platform::Random twin(seed);
        twin.nextFloat(); // the count's draw
        std::set<int> coloured;
        for (const Entry& entry : system->getFloaters()) {
            const float r = twin.nextFloat() * DIFFICULTY;
            float sum = 0.0f;
            std::size_t drawn = kinds.size() - 1;
            for (std::size_t i = 0; i < weights.size(); ++i) {
                sum += weights[i];
                if (sum >= r) {
                    drawn = i;
                    break;
                }
            }
            EnemyFloater expected = kinds[drawn];
            if (EnemyFloaterSystem::isColoredSoldier(expected) && !coloured.insert(expected.ordinal()).second) {
                expected = EnemyFloater::SOLDIER_BIG;
                ++duplicates;
            }
            EXPECT_EQ(entry.type, expected) << entry.type.name() << " for the draw " << r;
        }
    }
    EXPECT_GT(duplicates, 0) << "no seed drew a coloured soldier twice";
}

TEST(EnemyColumn, ThePitIsLostWhenItsEnemyTurnsRunOut) {
    tessaria6::levels::Collected collected;
    collected.completedPitBattles = 0;
    Column column(fixtures::emptyLevel(), {tessaria6::levels::LevelModels::PIT_CHAPTER, 1}, collected);
    EnemyFloaterSystem& system = column.system();
    EXPECT_EQ(system.getTotalCount(), 2);
    EXPECT_EQ(column.battle().pitCounter, 10);
    int done = 0;
    for (int turn = 0; turn < 10; ++turn) {
        system.enterEnemyTurn([&done] { ++done; });
        column.settle();
        system.enterPlayerTurn();
    }
    EXPECT_EQ(column.battle().pitCounter, 0);
    // The last enemy turn ends the level instead of being played.
    EXPECT_EQ(done, 9);
    EXPECT_EQ(column.battle().calls("startAttack"), 9);
    EXPECT_TRUE(column.level.board().isGameLost());
    EXPECT_EQ(column.level.board().getLostCondition(), Board::LostCondition::PIT_MAX_TURNS_REACHED);
    EXPECT_FLOAT_EQ(tessaria6::levels::LevelModels::getPitDifficulty(3), 0.3f);
    EXPECT_FLOAT_EQ(tessaria6::levels::LevelModels::getPitDifficulty(14), 1.0f);
}

// ---- hits

TEST(EnemyColumn, EveryScaleOfAChainHitsTheTargetForTheDamagePerScaleTimesTheChains) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;0");
    record.initialScaleSet.add(6, 0, ScaleKind::RED).add(8, 0, ScaleKind::RED);
    Column column(std::move(record));
    ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(column.level.host().cellsConquered, 5);
    EXPECT_EQ(column.drawn(Drawn::SCALE_COMBINATION), 5);
    EXPECT_EQ(column.entry(0).energy, 200 - 5 * 10);
    EXPECT_EQ(column.battle().calls(std::string(EnemyFloaterSystem::SOUND_CHAIN_HIT)), 1);
    EXPECT_TRUE(column.level.locks().isEmpty());
}

// A chain of three red scales deals 30: an enemy left with 1 stands, one brought to exactly 0 falls
// as one brought below it does, and the mark moves on to the next enemy.
TEST(EnemyColumn, AnEnemyHitDownToExactlyNoEnergyFalls) {
    struct Case {
        int energyBefore;
        bool falls;
    };
    for (const Case& c : {Case{31, false}, Case{30, true}, Case{29, true}}) {
        SCOPED_TRACE(c.energyBefore);
        Column column("enemies:100turns;0;0");
        column.entry(0).energy = c.energyBefore;
        const int first = column.entry(0).visualIndex, second = column.entry(1).visualIndex;
        ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
        column.settle();
        EXPECT_EQ(column.entry(0).canBeTarget(), !c.falls);
        EXPECT_EQ(column.system().getAliveCount(), c.falls ? 1 : 2);
        EXPECT_EQ(column.battle().visuals.at(static_cast<std::size_t>(first)).exploded, c.falls);
        EXPECT_EQ(column.battle().calls("floaterDestroyed"), c.falls ? 1 : 0);
        EXPECT_EQ(column.system().getTargetedView(), c.falls ? second : first);
        EXPECT_EQ(column.entry(1).energy, 200) << "a plain soldier behind the target is not hit";
    }
}

TEST(EnemyColumn, TwoChainsInOneMoveDoubleTheDamageOfEveryScale) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;1");
    record.initialScaleSet.add(4, 0, ScaleKind::RED).add(6, 0, ScaleKind::RED);
    record.initialScaleSet.add(3, 1, ScaleKind::BLUE).add(5, 1, ScaleKind::BLUE).add(7, 1, ScaleKind::BLUE);
    record.initialScaleSet.add(9, 1, ScaleKind::BLUE);
    Column column(std::move(record));
    column.level.playChain().setScale(0, ScaleKind::RED);
    column.level.playChain().setScale(1, ScaleKind::RED);
    column.level.playChain().setScale(2, ScaleKind::BLUE);
    for (auto [row, col] : {std::pair{0, 0}, {2, 0}, {1, 1}}) ASSERT_TRUE(column.level.click(column.cell(row, col)));
    // One resolution of two chains: four reds and five blues.
    ASSERT_EQ(column.level.host().cellsConquered, 9);
    EXPECT_EQ(column.drawn(Drawn::SCALE_COMBINATION), 9);
    EXPECT_EQ(column.entry(0).energy, 400 - 9 * 20);
    EXPECT_TRUE(column.level.locks().isEmpty());
}

TEST(EnemyColumn, AChainHoldingAZapDealsNoChainDamageButZapsTheTarget) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;0");
    record.triggers.add(2, 0, Trigger::ZAP);
    Column column(std::move(record));
    ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(column.drawn(Drawn::SCALE_COMBINATION), 0);
    EXPECT_EQ(column.drawn(Drawn::ZAP), 1);
    EXPECT_EQ(column.entry(0).energy, 200 - 100);
    EXPECT_TRUE(column.level.locks().isEmpty());
}

TEST(EnemyColumn, ColouredSoldiersAreHitByTheirColourWhetherTargetedOrNot) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;0;3");
    Column column(std::move(record));
    ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(column.entry(0).energy, 200 - 30);
    EXPECT_EQ(column.entry(1).energy, 200 - 30);
    ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::BLUE, {{1, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(column.entry(0).energy, 200 - 60);
    EXPECT_EQ(column.entry(1).energy, 200 - 30);
}

TEST(EnemyColumn, ACriticalHitDoublesTheDamageOfEveryScaleAndShowsOncePerTarget) {
    Column column("enemies:100turns;0;3");
    column.battle().criticalProb = 1.0f;
    ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(column.battle().calls("showCritical"), 2);
    EXPECT_EQ(column.entry(0).energy, 200 - 60);
    EXPECT_EQ(column.entry(1).energy, 200 - 60);
}

// Tokens act for the battle only while an enemy is left to act on: the chain that kills the last
// one leaves the tokens it conquered where they are. A chain that leaves one alive spends them.
TEST(EnemyColumn, TokensInTheChainThatKillsTheLastEnemyDoNotAct) {
    struct Case {
        const char* name;
        int energyBefore;
        bool tokenActs;
    };
    for (const Case& c : {Case{"a survivor", 200, true}, Case{"the last one killed", 30, false}}) {
        SCOPED_TRACE(c.name);
        tessaria6::LevelQyr record = columnLevel("enemies:100turns;0");
        record.hiddenTriggers.add(2, 0, Trigger::CHEST);
        Column column(std::move(record));
        column.entry(0).energy = c.energyBefore;
        ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
        column.settle();
        EXPECT_EQ(column.system().getAliveCount(), c.tokenActs ? 1 : 0);
        EXPECT_EQ(column.cell(2, 0).getHiddenTrigger() == Trigger::CHEST, !c.tokenActs) << "the chest still hidden in its cell";
        EXPECT_EQ(column.level.coins > 0, c.tokenActs) << column.level.coins;
        EXPECT_TRUE(column.level.locks().isEmpty());
    }
}

// The chance of a critical hit is drawn for each enemy a chain hurts, not once for the chain: with
// the chance set between the next two draws, the first target is hit critically and the second
// is not, or the other way round.
TEST(EnemyColumn, EachTargetOfAChainDrawsItsOwnCriticalHit) {
    Column column("enemies:100turns;0;3");
    std::array<Hexagon*, 3> chain{&column.cell(0, 0), &column.cell(2, 0), &column.cell(4, 0)};
    for (Hexagon* cell : chain) cell->take(ScaleKind::RED);
    auto& results = column.level.board().getFindChainResults();
    results.clear();
    results.addChain(chain);

    platform::Random draws = column.level.random();
    const float first = draws.nextFloat();
    const float second = draws.nextFloat();
    ASSERT_NE(first, second);
    column.battle().criticalProb = (first + second) / 2;

    auto& locks = column.level.locks();
    const std::int32_t lock = locks.obtain();
    bool hitsDone = false;
    locks.attach(lock, [&hitsDone] { hitsDone = true; });
    locks.capture(lock);
    column.system().hitEnemyViaCombinations(locks, lock, results);
    column.settle();
    EXPECT_TRUE(hitsDone);
    EXPECT_TRUE(locks.isEmpty());
    results.clear();

    EXPECT_EQ(column.battle().calls("showCritical"), 1);
    const int critical = 200 - 2 * 3 * 10, plain = 200 - 3 * 10;
    EXPECT_EQ(column.entry(0).energy, first < second ? critical : plain);
    EXPECT_EQ(column.entry(1).energy, first < second ? plain : critical);
}

TEST(EnemyColumn, KillingTheTargetMovesTheMarkerOnWrappingAndAnUntargetedKillLeavesIt) {
    // The column is the level's one goal.
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;0;0;0");
    record.goals.clear();
    Column column(std::move(record));
    EnemyFloaterSystem& system = column.system();
    const int views[3] = {column.entry(0).visualIndex, column.entry(1).visualIndex, column.entry(2).visualIndex};
    system.setTarget(views[2]);
    system.hitEnemy(views[0], 500);
    EXPECT_EQ(system.getTargetedView(), views[2]);
    system.hitEnemy(views[2], 500);
    // After the last one the scan wraps to the first alive.
    EXPECT_EQ(system.getTargetedView(), views[1]);
    EXPECT_EQ(column.battle().targetMarker, views[1]);
    EXPECT_EQ(column.battle().calls("floaterDestroyed"), 2);
    EXPECT_TRUE(column.battle().visuals[static_cast<std::size_t>(views[0])].exploded);
    // The survivor takes the one place left, centred on the layout's centre.
    EXPECT_FLOAT_EQ(column.battle().visuals[static_cast<std::size_t>(views[1])].position.y, 175.0f);
    system.hitEnemy(views[1], 500);
    EXPECT_EQ(system.getTargetedView(), -1);
    EXPECT_TRUE(system.isPlayerVictory());
    column.settle();
    EXPECT_TRUE(column.level.isWon());
}

TEST(EnemyColumn, TheBossIsHurtByItsArrowsAloneAndItsEnergyIsTheirCount) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;16");
    record.triggers.add(2, 0, Trigger::ARROW_BOSS_QYR6).add(7, 3, Trigger::ARROW_BOSS_QYR6);
    HeadlessLevel level(record, "levels/boss-column.json", {}, COLUMN_SEED);
    EnemyFloaterSystem& system = *level.enemyFloaterSystem();
    EXPECT_EQ(system.getArrowHitsReceived(), 0);
    // The boss's opening holds the board's clicks until it has played.
    EXPECT_TRUE(system.inStartSequence());
    EXPECT_FALSE(level.floaterBattle().boardClicks);
    ASSERT_TRUE(level.settle());
    EXPECT_FALSE(system.inStartSequence());
    EXPECT_TRUE(level.floaterBattle().boardClicks);
    Entry& boss = system.getFloaters()[0];
    EXPECT_EQ(boss.energy, 2);
    EXPECT_EQ(boss.maxEnergy, 2);
    // The zap does not hurt a boss: the lock is free at once.
    const std::int32_t lock = level.locks().obtain();
    bool freed = false;
    level.locks().attach(lock, [&freed] { freed = true; });
    level.locks().capture(lock);
    system.attackZap(level.locks(), lock);
    EXPECT_EQ(level.locks().getCount(lock), 0);
    level.locks().process();
    EXPECT_TRUE(freed);
    EXPECT_EQ(level.attackDecoration().getCallCount(Drawn::ZAP), 0);
    // Chains pass it by; its arrow hurts it by one.
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(level.attackDecoration().getCallCount(Drawn::SCALE_COMBINATION), 0);
    EXPECT_EQ(level.floaterBattle().calls("fireBossArrow"), 1);
    EXPECT_EQ(boss.energy, 1);
    EXPECT_EQ(level.floaterBattle().visuals[0].arrowImpacts, 1);
    // The tips of the fight count the arrows that struck.
    EXPECT_EQ(system.getArrowHitsReceived(), 1);
    EXPECT_TRUE(level.locks().isEmpty());
}

// A boss-arrow token taken where no enemy can take an arrow, or once the boss has fallen, flies no
// arrow and gives its lock back at once.
TEST(EnemyColumn, AnArrowWithNoBossToStrikeGivesItsLockBackAtOnce) {
    for (const bool bossFallen : {false, true}) {
        SCOPED_TRACE(bossFallen ? "the boss has fallen" : "soldiers only");
        tessaria6::LevelQyr record = columnLevel(bossFallen ? "enemies:100turns;16;0" : "enemies:100turns;0");
        if (bossFallen) record.triggers.add(2, 0, Trigger::ARROW_BOSS_QYR6).add(7, 3, Trigger::ARROW_BOSS_QYR6);
        Column column(std::move(record));
        if (bossFallen) column.entry(0).energy = 0;
        const int soldier = column.entry(bossFallen ? 1 : 0).energy;
        const std::int32_t lock = column.level.locks().obtain();
        bool freed = false;
        column.level.locks().attach(lock, [&freed] { freed = true; });
        column.level.locks().capture(lock);
        column.system().attackArrow(column.cell(4, 2), column.level.locks(), lock);
        EXPECT_EQ(column.level.locks().getCount(lock), 0);
        column.level.locks().process();
        EXPECT_TRUE(freed);
        EXPECT_EQ(column.battle().calls("fireBossArrow"), 0);
        EXPECT_EQ(column.entry(bossFallen ? 1 : 0).energy, soldier);
        EXPECT_EQ(column.system().getArrowHitsReceived(), 0);
        EXPECT_TRUE(column.level.locks().isEmpty());
    }
}

// A hit at a view that shows no floater is logged and changes no one.
TEST(EnemyColumn, AHitAtAViewWithoutAFloaterHurtsNobody) {
    Column column("enemies:100turns;0;1");
    const int first = column.entry(0).energy, second = column.entry(1).energy;
    for (int view : {-1, 2, 29}) column.system().hitEnemy(view, 1000);
    EXPECT_EQ(column.entry(0).energy, first);
    EXPECT_EQ(column.entry(1).energy, second);
    EXPECT_EQ(column.system().getAliveCount(), 2);
    EXPECT_FALSE(column.level.isOver());
}

TEST(EnemyColumn, AnEnemyPotionTakenByThePlayerHealsAFloater) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;0");
    record.triggers.add(3, 1, Trigger::POTION);
    Column column(std::move(record));
    column.entry(0).energy = 100;
    ASSERT_TRUE(fixtures::layChain(column.level, ScaleKind::RED, {{1, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(column.drawn(Drawn::GOT_POTION), 1);
    EXPECT_EQ(column.drawn(Drawn::SCALE_COMBINATION), 0);
    EXPECT_EQ(column.entry(0).energy, 150);
    EXPECT_TRUE(column.level.locks().isEmpty());
}

// ---- enemy attacks

// What an attack left on the board, counted over every cell.
struct BoardCount {
    int scales = 0, invisible = 0, unplayable = 0, rocks = 0, potions = 0;
    explicit BoardCount(Board& board) {
        for (const Hexagon* cell : board.getAllHexagons()) {
            scales += cell->isTaken();
            invisible += !cell->isVisible();
            unplayable += !cell->isPlayable();
            rocks += cell->getTrigger() == Trigger::ROCK_NON_GOAL;
            potions += cell->getTrigger() == Trigger::POTION;
        }
    }
};

struct AttackCase {
    FloaterAttack attack;
    // The entry point of the floater view, or of the performer's animations, that shows it.
    const char* viewCall;
    int drawn;
    // How the board differs afterwards, from one with three scales on it.
    int scales, invisible, unplayable, rocks, potions;
};

constexpr int NOT_DRAWN = -1;

// A case is named by its attack (printed as raw bytes, its padding made every listing differ).
void PrintTo(const AttackCase& c, std::ostream* out) { *out << FloaterAttackSet::name(c.attack); }

class EnemyAttacks : public testing::TestWithParam<AttackCase> {};

// The attacker is a mage beside a hurt soldier, on a board holding three scales; every attack
// reaches the board through the level's attack performer and completes once.
TEST_P(EnemyAttacks, EveryAttackChangesTheBoardAndRunsItsCompletionOnce) {
    const AttackCase& attack = GetParam();
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;8;0");
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(4, 2, ScaleKind::BLUE).add(8, 4, ScaleKind::GREEN);
    Column column(std::move(record));
    column.entry(0).setAttacks(FloaterAttackSet::create({static_cast<int>(attack.attack), 1, 2}));
    // A backup grows the list: the attacker is known by its view.
    const int attacker = column.entry(0).visualIndex;
    column.entry(1).energy = 100;
    const BoardCount before(column.level.board());
    int done = 0;
    column.system().enemyAttack(0, [&done] { ++done; });
    column.settle();
    EXPECT_EQ(done, 1);
    if (attack.drawn != NOT_DRAWN) {
        EXPECT_GE(column.drawn(static_cast<Drawn>(attack.drawn)), 1);
    } else if (*attack.viewCall) {
        EXPECT_GE(column.battle().calls(attack.viewCall), 1) << attack.viewCall;
    }
    const BoardCount after(column.level.board());
    EXPECT_EQ(after.scales - before.scales, attack.scales);
    EXPECT_EQ(after.invisible - before.invisible, attack.invisible);
    EXPECT_EQ(after.unplayable - before.unplayable, attack.unplayable);
    EXPECT_EQ(after.rocks - before.rocks, attack.rocks);
    EXPECT_EQ(after.potions - before.potions, attack.potions);
    EXPECT_TRUE(column.level.locks().isEmpty());
    // The attack's own line, or the line of doing nothing.
    const std::string& line = column.battle().visuals[static_cast<std::size_t>(attacker)].talk;
    EXPECT_EQ(line.rfind("floater.talk.", 0), 0u) << line;
    EXPECT_EQ(line.find(".none.") != std::string::npos, attack.attack == FloaterAttack::NONE) << line;
}

constexpr int D(Drawn kind) { return static_cast<int>(kind); }

INSTANTIATE_TEST_SUITE_P(
    EveryAttack, EnemyAttacks,
    testing::Values(
        // attack, shown by, scales, invisible, unplayable, rocks, potions
        AttackCase{FloaterAttack::CALL_FOR_BACKUP, "", NOT_DRAWN, 0, 0, 0, 0, 0},
        AttackCase{FloaterAttack::HEAL_RANDOM, "", D(Drawn::HEALING), 0, 0, 0, 0, 0},
        AttackCase{FloaterAttack::HEAL_ALL, "", D(Drawn::HEALING), 0, 0, 0, 0, 0},
        AttackCase{FloaterAttack::CHAIN_AS_STONE, "chainStone", NOT_DRAWN, 0, 0, 0, 0, 0},
        AttackCase{FloaterAttack::CHAIN_AS_GRAY, "chainGray", NOT_DRAWN, 0, 0, 0, 0, 0},
        AttackCase{FloaterAttack::ROCKS, "", D(Drawn::TOKEN), 0, 0, 0, 2, 0},
        AttackCase{FloaterAttack::INVISIBLE, "", D(Drawn::INVISIBLE), 0, 2, 0, 0, 0},
        AttackCase{FloaterAttack::INVISIBLE_NON_ACCUMULATIVE, "", D(Drawn::INVISIBLE), 0, 2, 0, 0, 0},
        AttackCase{FloaterAttack::NONPLAYABLE, "", D(Drawn::NON_PLAYABLE), 0, 0, 2, 0, 0},
        AttackCase{FloaterAttack::NONPLAYABLE_NON_ACCUMULATIVE, "", D(Drawn::NON_PLAYABLE), 0, 0, 2, 0, 0},
        AttackCase{FloaterAttack::POTION, "", D(Drawn::TOKEN), 0, 0, 0, 0, 2},
        AttackCase{FloaterAttack::DESTROY_SINGLE, "", D(Drawn::DESTROY_SINGLE), -2, 0, 0, 0, 0},
        // At most five, and here every scale is breakable.
        AttackCase{FloaterAttack::DESTROY_SLAYER, "", D(Drawn::SLAYER), -3, 0, 0, 0, 0},
        AttackCase{FloaterAttack::DESTROY_BERSERK, "", D(Drawn::BERSERK), -3, 0, 0, 0, 0},
        AttackCase{FloaterAttack::RANDOM_SCALE, "", D(Drawn::SCALE_TO_BOARD), 2, 0, 0, 0, 0},
        AttackCase{FloaterAttack::NONE, "", NOT_DRAWN, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<AttackCase>& info) { return std::string(FloaterAttackSet::name(info.param.attack)); });

// With nothing to break the destructions complete at once, and the enemy says it did nothing.
TEST(EnemyColumn, AnAttackThatFindsNothingToDoSaysSoAndCompletesAtOnce) {
    for (FloaterAttack attack : {FloaterAttack::DESTROY_SINGLE, FloaterAttack::DESTROY_SLAYER,
                                 FloaterAttack::DESTROY_BERSERK}) {
        Column column("enemies:100turns;0");
        column.entry(0).setAttacks(FloaterAttackSet::create({static_cast<int>(attack), 1, 2}));
        int done = 0;
        column.system().enemyAttack(0, [&done] { ++done; });
        EXPECT_EQ(done, 1) << FloaterAttackSet::name(attack);
        EXPECT_THAT(column.battle().visuals[0].talk, ::testing::HasSubstr(".none.")) << column.battle().visuals[0].talk;
        EXPECT_TRUE(column.level.attackDecoration().isIdle());
    }
}

// A fault of the battle's own is logged and skipped: the completion still runs once.
TEST(EnemyColumn, AnAttackByAnEnemyOutsideTheColumnIsSkippedAndCompletes) {
    Column column("enemies:100turns;0");
    for (int index : {-1, 1, 7}) {
        int done = 0;
        column.system().enemyAttack(index, [&done] { ++done; });
        EXPECT_EQ(done, 1) << index;
    }
    EXPECT_EQ(column.level.attackDecoration().getCallCount(Drawn::SCALE_TO_BOARD), 0);
}

TEST(EnemyColumn, ABackupJoinsTheColumnUntilFourStand) {
    Column column("enemies:100turns;13;0;0");
    EnemyFloaterSystem& system = column.system();
    int done = 0;
    const auto backup = [&] {
        column.entry(0).setAttacks(FloaterAttackSet::create({static_cast<int>(FloaterAttack::CALL_FOR_BACKUP), 1, 1}));
        column.entry(0).callForBackups = 0;
        system.enemyAttack(0, [&done] { ++done; });
        column.settle();
    };
    backup();
    EXPECT_EQ(system.getTotalCount(), 4);
    EXPECT_EQ(column.entry(3).type, EnemyFloater::SOLDIER);
    EXPECT_EQ(column.battle().visuals.size(), 4u);
    // The others made room: four places about the centre, the newcomer in the lowest.
    EXPECT_FLOAT_EQ(column.battle().visuals[static_cast<std::size_t>(column.entry(0).visualIndex)].position.y, 463.0f);
    EXPECT_FLOAT_EQ(column.battle().visuals[static_cast<std::size_t>(column.entry(3).visualIndex)].position.y, -113.0f);
    backup();
    // Four stand: nobody comes, and the general says a line of doing nothing.
    EXPECT_EQ(system.getTotalCount(), 4);
    EXPECT_EQ(done, 2);
    EXPECT_THAT(column.battle().visuals[0].talk, ::testing::HasSubstr(".none.")) << column.battle().visuals[0].talk;
}

TEST(EnemyColumn, HealingAllWithNobodyHurtHealsNobody) {
    Column column("enemies:100turns;9;0");
    column.entry(0).setAttacks(FloaterAttackSet::create({static_cast<int>(FloaterAttack::HEAL_ALL), 1, 2}));
    column.system().enemyAttack(0, [] {});
    column.settle();
    EXPECT_EQ(column.drawn(Drawn::HEALING), 0);
    column.entry(1).energy = 10;
    column.system().enemyAttack(0, [] {});
    column.settle();
    // Every alive floater, hurt or not, the healer too.
    EXPECT_EQ(column.drawn(Drawn::HEALING), 2);
    EXPECT_EQ(column.entry(1).energy, 200);
}

// A healer's care stops at the boss: a hurt boss alone is nobody to heal, and beside a hurt
// soldier it stays as hurt as it was.
TEST(EnemyColumn, HealingAllLeavesTheBossAsItIs) {
    tessaria6::LevelQyr record = columnLevel("enemies:100turns;9;22;0");
    // The boss's energy is the count of its arrows: two, one of them taken.
    record.triggers.add(2, 0, Trigger::ARROW_BOSS_QYR6).add(7, 3, Trigger::ARROW_BOSS_QYR6);
    Column column(std::move(record));
    ASSERT_TRUE(EnemyFloaterSystem::isBoss(column.entry(1)));
    column.entry(0).setAttacks(FloaterAttackSet::create({static_cast<int>(FloaterAttack::HEAL_ALL), 1, 2}));
    column.entry(1).energy = 1;
    column.system().enemyAttack(0, [] {});
    column.settle();
    EXPECT_EQ(column.entry(1).energy, 1) << "the boss alone is healed";
    EXPECT_EQ(column.drawn(Drawn::HEALING), 0);
    column.entry(2).energy = 10;
    column.system().enemyAttack(0, [] {});
    column.settle();
    EXPECT_EQ(column.entry(1).energy, 1) << "the boss is healed beside the soldier";
    EXPECT_EQ(column.entry(2).energy, 200);
    EXPECT_EQ(column.drawn(Drawn::HEALING), 2) << "the healer and the soldier, not the boss";
}

// The monster's and the rock man's attacks change the chain dealt after the enemies' turn.
TEST(EnemyColumn, TheNextChainTurnsGrayOrToStone) {
    for (const auto& [tag, token] : {std::pair{"enemies:10", Trigger::GRAYBLOCK}, {"enemies:7", Trigger::ROCK_NON_GOAL}}) {
        Column column(tag);
        ASSERT_TRUE(column.plainMove(0));
        EXPECT_EQ(column.battle().calls(token == Trigger::GRAYBLOCK ? "chainGray" : "chainStone"), 1) << tag;
        for (int i = 0; i < column.level.playChain().getChainSize(); ++i) {
            EXPECT_EQ(column.level.playChain().getTrigger(i), token) << tag << " slot " << i;
            EXPECT_EQ(column.level.playChain().getScaleKind(i), ScaleKind::NONE) << tag << " slot " << i;
        }
    }
}

TEST(EnemyColumn, TheSameSeedPlaysTheSameBattle) {
    const auto play = [] {
        tessaria6::LevelQyr record = columnLevel("enemies:2turns;0;3;8;12");
        HeadlessLevel level(record, "levels/column.json", {}, 11);
        EXPECT_TRUE(level.settle());
        for (int col = 0; col < 4; ++col) {
            const int r = col % 2;
            fixtures::layChain(level, r ? ScaleKind::RED : ScaleKind::BLUE, {{r, col}, {r + 2, col}, {r + 4, col}});
        }
        std::vector<int> energies;
        for (const Entry& entry : level.enemyFloaterSystem()->getFloaters()) energies.push_back(entry.energy);
        energies.push_back(level.floaterBattle().calls("startAttack"));
        return energies;
    };
    EXPECT_EQ(play(), play());
}
