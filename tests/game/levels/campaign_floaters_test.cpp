// The campaign's enemy-column battles against the campaign table and the battle's rules: each
// battle file names one column of 1 to 4 known enemies after its turn limit, carries no star, key
// or door, and wins by beating the column; a chapter's last level fights that chapter's guardian,
// hurt only by the arrows on its board, and no other level brings a guardian; the columns grow
// stronger along the campaign.

#include "CampaignFiles.h"

#include "game/levels/HeadlessLevel.h"
#include "game/campaign/Level.h"
#include "game/battle/EnemyFloater.h"
#include "game/battle/EnemyFloaterSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::LevelQyr;
using tessaria6::levels::LevelTags;
using tessaria6::scenes::EnemyFloater;
using tessaria6::scenes::FloaterAttack;
using tessaria6::scenes::FloaterAttackSet;
using tessaria6::scenes::Level;
using tessaria6::scenes::LevelKind;

using campaign::LEVEL_NON_COMPLETED;
// A chapter's guardian: BOSS_1 for chapter 1 and on, in table order.
constexpr int FIRST_GUARDIAN_CHAPTER_OFFSET = EnemyFloater::FIRST_BOSS - 1;

bool isBattle(const campaign::LevelFile& file) {
    return Level::get(file.place.chapter, file.place.sublevel).getKind() == LevelKind::Floaters;
}

std::vector<campaign::LevelFile> battleFiles() {
    std::vector<campaign::LevelFile> battles;
    for (const auto& file : campaign::levelFiles())
        if (isBattle(file)) battles.push_back(file);
    return battles;
}

// An enemy-column tag read apart from the level builder: its turn limit (empty without one) and
// its items after it, each an ordinal when it is a plain decimal number.
struct ColumnTag {
    std::optional<int> turns;
    std::vector<std::string> items;
};

std::vector<ColumnTag> columnsOf(const LevelQyr& level) {
    std::vector<ColumnTag> columns;
    for (const std::string& tag : level.tags) {
        const auto* keyword = LevelTags::match(tag);
        if (keyword == nullptr || keyword->kind != LevelTags::Kind::ENEMY_COLUMN) continue;
        ColumnTag column;
        auto fields = campaign::split(std::string_view(tag).substr(keyword->text.size()), LevelTags::FIELD_SEPARATOR);
        const std::string& first = fields.at(0);
        const std::size_t marker = first.find(LevelTags::TURN_MARKER);
        if (marker != std::string::npos && marker > 0 && marker + LevelTags::TURN_MARKER.size() == first.size() &&
            first.find_first_not_of("0123456789") == marker) {
            column.turns = std::stoi(first.substr(0, marker));
            fields.erase(fields.begin());
        }
        column.items = fields;
        columns.push_back(column);
    }
    return columns;
}

std::optional<int> ordinalOf(const std::string& item) {
    if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(item);
}

std::vector<int> enemiesOf(const LevelQyr& level) {
    std::vector<int> enemies;
    for (const auto& column : columnsOf(level))
        for (const auto& item : column.items)
            if (const auto ordinal = ordinalOf(item)) enemies.push_back(*ordinal);
    return enemies;
}

int tokenCount(const LevelQyr& level, Trigger token) {
    int count = 0;
    for (const auto* set : {&level.triggers, &level.hiddenTriggers})
        for (const auto& triplet : *set) count += triplet.getTrigger() == token;
    return count;
}

TEST(CampaignBattles, EveryBattleOfTheTableHasItsFile) {
    std::set<std::string> expected, found;
    for (const Level& level : Level::values())
        if (level != Level::NONE && level.getKind() == LevelKind::Floaters)
            expected.insert(std::to_string(level.getLevel()) + "-" + std::to_string(level.getSublevel()));
    for (const auto& file : battleFiles()) found.insert(file.name);
    EXPECT_EQ(expected.size(), 32u);
    EXPECT_EQ(found, expected);
}

TEST(CampaignBattles, EachNamesOneColumnOfOneToFourKnownEnemiesAfterItsTurnLimit) {
    for (const auto& file : battleFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        EXPECT_EQ(level.kind, LevelKind::Floaters);
        EXPECT_EQ(level.victoryCondition, tessaria::boards::VictoryCondition::STANDARD);
        EXPECT_EQ(level.playMode, tessaria::boards::PlayMode::STANDARD);
        const auto columns = columnsOf(level);
        ASSERT_EQ(columns.size(), 1u);
        EXPECT_TRUE(columns[0].turns && *columns[0].turns >= 1) << "the column has no turn limit";
        EXPECT_GE(columns[0].items.size(), 1u);
        EXPECT_LE(columns[0].items.size(), 4u);
        for (const auto& item : columns[0].items) {
            const auto ordinal = ordinalOf(item);
            EXPECT_TRUE(ordinal && *ordinal >= 0 && *ordinal <= LevelTags::MAX_ENEMY) << "enemy \"" << item << "\"";
        }
    }
}

TEST(CampaignBattles, NoOtherLevelNamesAColumn) {
    for (const auto& file : campaign::levelFiles()) {
        if (isBattle(file)) continue;
        SCOPED_TRACE(file.name);
        EXPECT_TRUE(columnsOf(read(file)).empty());
        EXPECT_EQ(tokenCount(read(file), Trigger::ARROW_BOSS_QYR6), 0);
    }
}

TEST(CampaignBattles, NoBattleCarriesAStarAKeyOrADoor) {
    for (const auto& file : battleFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        for (const Trigger token : {Trigger::STAR, Trigger::KEY, Trigger::LOCKED_DOOR})
            EXPECT_EQ(tokenCount(level, token), 0) << token.name();
    }
}

// A battle's board as a player sees it: the cells its rows and columns make (a cell exists where
// row and column share their parity) and those of them that are hidden.
struct BoardShape {
    std::set<std::pair<int, int>> present;
    std::set<std::pair<int, int>> hidden;
    friend bool operator==(const BoardShape&, const BoardShape&) = default;
};

BoardShape shapeOf(const LevelQyr& level) {
    BoardShape shape;
    for (int row = 0; row < level.rows; ++row)
        for (int col = row % 2; col < level.cols; col += 2) shape.present.insert({row, col});
    for (const auto& cell : level.hidden)
        if (shape.present.count({cell.first, cell.second})) shape.hidden.insert({cell.first, cell.second});
    return shape;
}

LevelQyr battleFrom(std::string_view text) { return LevelQyr::parse(text, "battle.json"); }

// The comparison sees through everything but the board: a copy with other enemies, tokens and
// chain is the same board, while one hidden cell more, or a row more, makes another.
TEST(CampaignBattles, TwoBoardsAreTheSameWhenTheirCellsAndHiddenCellsAre) {
    const LevelQyr original = battleFrom(R"({rows: 9, cols: 7, kind: Floaters,
        hidden: {set: [{first: {class: int, value: 0}, second: {class: int, value: 0}}]},
        tags: ["enemies:4turns;0;1"]})");
    const LevelQyr copy = battleFrom(R"({rows: 9, cols: 7, kind: Floaters,
        playChainDescription: {type: PLAYCHAIN_4_FROM_5, feed: RANDOM, morphology: STANDARD},
        hidden: {set: [{first: {class: int, value: 0}, second: {class: int, value: 0}},
                       {first: {class: int, value: 3}, second: {class: int, value: 0}}]},
        triggers: {hexagons: [{row: 4, col: 2, value: {class: tessaria.boards.Trigger, value: CHEST}}]},
        tags: ["enemies:3turns;8;9;6"]})");
    const LevelQyr oneMoreHidden = battleFrom(R"({rows: 9, cols: 7, kind: Floaters,
        hidden: {set: [{first: {class: int, value: 0}, second: {class: int, value: 0}},
                       {first: {class: int, value: 8}, second: {class: int, value: 6}}]},
        tags: ["enemies:4turns;0;1"]})");
    const LevelQyr oneMoreRow = battleFrom(R"({rows: 10, cols: 7, kind: Floaters,
        hidden: {set: [{first: {class: int, value: 0}, second: {class: int, value: 0}}]},
        tags: ["enemies:4turns;0;1"]})");
    // (3, 0) is no cell of any board: hiding it changes nothing.
    EXPECT_EQ(shapeOf(original), shapeOf(copy));
    EXPECT_NE(shapeOf(original), shapeOf(oneMoreHidden));
    EXPECT_NE(shapeOf(original), shapeOf(oneMoreRow));
    EXPECT_EQ(shapeOf(original).present.size(), 32u);
    EXPECT_EQ(shapeOf(original).hidden.size(), 1u);
}

// The cells a player can lay scales on: those the rows and columns make, less the hidden ones.
std::set<std::pair<int, int>> cellsOf(const BoardShape& shape) {
    std::set<std::pair<int, int>> cells;
    std::set_difference(shape.present.begin(), shape.present.end(), shape.hidden.begin(), shape.hidden.end(),
                        std::inserter(cells, cells.end()));
    return cells;
}

// How far two boards lie apart: the cells one has and the other lacks, counted both ways, and the
// cells of the larger board. Two boards a player would take for one differ in only a few cells.
struct BoardDistance {
    std::size_t differing = 0;
    std::size_t larger = 0;
    bool farEnough() const { return 4 * differing >= larger; }
};

BoardDistance distanceBetween(const BoardShape& first, const BoardShape& second) {
    const auto a = cellsOf(first), b = cellsOf(second);
    std::vector<std::pair<int, int>> differing;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(differing));
    return {differing.size(), std::max(a.size(), b.size())};
}

// A quarter of the larger board's cells is the least two boards may differ in: 8 of the 32 cells
// of a 9 x 7 board are, 7 are not.
TEST(CampaignBattles, TwoBoardsDifferEnoughFromAQuarterOfTheLargerBoardsCells) {
    auto hiding = [](std::initializer_list<std::pair<int, int>> cells) {
        std::string set;
        for (const auto& [row, col] : cells)
            set += std::string(set.empty() ? "" : ", ") + "{first: {class: int, value: " + std::to_string(row) +
                   "}, second: {class: int, value: " + std::to_string(col) + "}}";
        return shapeOf(battleFrom("{rows: 9, cols: 7, kind: Floaters, hidden: {set: [" + set +
                                  "]}, tags: [\"enemies:4turns;0\"]}"));
    };
    const BoardShape field = hiding({});
    // Seven corner and edge cells gone: 7 of 32 differ, short of a quarter.
    const BoardShape seven = hiding({{0, 0}, {0, 6}, {8, 0}, {8, 6}, {4, 0}, {4, 6}, {0, 2}});
    // One more: 8 of 32, a quarter.
    const BoardShape eight = hiding({{0, 0}, {0, 6}, {8, 0}, {8, 6}, {4, 0}, {4, 6}, {0, 2}, {8, 4}});
    EXPECT_EQ(distanceBetween(field, seven).differing, 7u);
    EXPECT_EQ(distanceBetween(field, seven).larger, 32u);
    EXPECT_FALSE(distanceBetween(field, seven).farEnough());
    EXPECT_EQ(distanceBetween(field, eight).differing, 8u);
    EXPECT_TRUE(distanceBetween(field, eight).farEnough());
    EXPECT_TRUE(distanceBetween(eight, field).farEnough());
    // Cells both boards lack count for nothing: the two cut boards differ in one cell.
    EXPECT_EQ(distanceBetween(seven, eight).differing, 1u);
    EXPECT_EQ(distanceBetween(seven, eight).larger, 25u);
    EXPECT_FALSE(distanceBetween(field, field).farEnough());
}

// Every battle is fought on a board of its own: each pair differs in at least a quarter of the
// larger board's cells.
TEST(CampaignBattles, NoTwoBattlesShareABoard) {
    std::vector<std::pair<std::string, BoardShape>> boards;
    for (const auto& file : battleFiles()) boards.emplace_back(file.name, shapeOf(read(file)));
    ASSERT_EQ(boards.size(), 32u);
    for (std::size_t i = 0; i < boards.size(); ++i)
        for (std::size_t j = i + 1; j < boards.size(); ++j) {
            const BoardDistance distance = distanceBetween(boards[i].second, boards[j].second);
            EXPECT_TRUE(distance.farEnough())
                << boards[i].first << " and " << boards[j].first << " differ in only " << distance.differing << " of "
                << distance.larger << " cells, less than a quarter";
        }
}

// From the desert on every battle also fights the board: falling rocks, a flood, a collection
// loop or arrow tokens. A guardian is beaten only by its arrows, which a flood could push off the
// board and an arrow token lift out of it, so a guardian's board has neither.
TEST(CampaignBattles, FromChapterFiveOnEveryBattleCarriesAHazard) {
    using tessaria::generators::GeneratorType;
    constexpr int FIRST_HAZARD_CHAPTER = 5;
    int withHazard = 0;
    for (const auto& file : battleFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        auto has = [&](GeneratorType type) {
            return std::find(level.generators.begin(), level.generators.end(), type) != level.generators.end();
        };
        const bool flood = has(GeneratorType::Flood);
        const bool arrows = tokenCount(level, Trigger::ARROW_UP) + tokenCount(level, Trigger::ARROW_DOWN) > 0;
        const bool hazard = flood || arrows || has(GeneratorType::RocksNonGoal) || has(GeneratorType::CollectionLoop);
        if (file.place.chapter >= FIRST_HAZARD_CHAPTER) {
            EXPECT_TRUE(hazard) << "a battle of chapter " << file.place.chapter << " without a hazard";
            withHazard += hazard;
        }
        // A flood rises only while a skull lies on the board.
        if (flood) EXPECT_TRUE(has(GeneratorType::Skulls));
        if (tokenCount(level, Trigger::ARROW_BOSS_QYR6) > 0) {
            EXPECT_FALSE(flood) << "a flood under a guardian's arrows";
            EXPECT_FALSE(arrows) << "arrow tokens under a guardian's arrows";
        }
    }
    EXPECT_EQ(withHazard, 20);
}

// The last level of a chapter fights that chapter's guardian; every other battle fights none, and
// only a guardian's board carries its arrows.
TEST(CampaignBattles, TheChaptersLastLevelFightsItsGuardianAndNoOtherLevelOne) {
    for (const auto& file : battleFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        std::vector<int> guardians;
        for (const int enemy : enemiesOf(level))
            if (EnemyFloater::convert(enemy).isBoss()) guardians.push_back(enemy);
        const int arrows = tokenCount(level, Trigger::ARROW_BOSS_QYR6);
        if (file.place.sublevel == Level::getMaxRegularSublevel()) {
            EXPECT_EQ(guardians, std::vector<int>{FIRST_GUARDIAN_CHAPTER_OFFSET + file.place.chapter});
            EXPECT_GE(arrows, 1);
            EXPECT_LT(enemiesOf(level).size(), 5u);
            EXPECT_GE(enemiesOf(level).size(), 2u) << "the guardian fights without companions";
        } else {
            EXPECT_TRUE(guardians.empty());
            EXPECT_EQ(arrows, 0);
        }
    }
}

// A guardian's energy is its arrows on the board: each must be on a cell a group can conquer, and
// the built column starts with the guardian at that energy and every other enemy at its kind's.
TEST(CampaignBattles, EachBuildsItsColumnWithTheGuardianAsStrongAsItsArrows) {
    for (const auto& file : battleFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        tessaria6::levels::HeadlessLevel played(level, file.path.string(), file.place, 1);
        auto* column = played.enemyFloaterSystem();
        ASSERT_NE(column, nullptr);
        const std::vector<int> enemies = enemiesOf(level);
        ASSERT_EQ(column->getTotalCount(), static_cast<int>(enemies.size()));
        EXPECT_EQ(column->getAliveCount(), column->getTotalCount());
        EXPECT_FALSE(played.isOver());
        int arrows = 0;
        for (const auto* cell : played.board().getAllHexagons()) {
            if (cell->getTrigger() != Trigger::ARROW_BOSS_QYR6) continue;
            ++arrows;
            EXPECT_TRUE(cell->isVisible() && cell->isPlayable() && !cell->isTaken())
                << "the arrow at (" << cell->getRow() << ", " << cell->getCol() << ") cannot be conquered";
        }
        EXPECT_EQ(arrows, tokenCount(level, Trigger::ARROW_BOSS_QYR6));
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const auto& entry = column->getFloaters()[i];
            EXPECT_EQ(entry.type, EnemyFloater::convert(enemies[i]));
            EXPECT_EQ(entry.maxEnergy, entry.type.isBoss() ? arrows : entry.type.getEnergy()) << entry.type.name();
        }
    }
}

// A coloured soldier is hurt only by groups of its colour: the chains must deal it.
TEST(CampaignBattles, ColouredSoldiersFaceChainsOfTheirColour) {
    for (const auto& file : battleFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        const auto type = level.playChainDescription ? level.playChainDescription->getType()
                                                     : tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4;
        const auto colours = type.getAvailableScaleKinds();
        for (const int enemy : enemiesOf(level)) {
            const ScaleKind colour = EnemyFloater::convert(enemy).getScaleSensibility();
            if (colour == ScaleKind::ANY) continue;
            EXPECT_NE(std::find(colours.begin(), colours.end(), colour), colours.end())
                << EnemyFloater::convert(enemy).name() << " meets chains of " << type.name();
        }
    }
}

// What each enemy attack does is told by a tip of its own at the first battle that brings it.
const std::map<FloaterAttack, std::string> ATTACK_TIPS{
    {FloaterAttack::RANDOM_SCALE, "tip.enemies"},
    {FloaterAttack::DESTROY_SINGLE, "tip.enemyColours"},
    {FloaterAttack::ROCKS, "tip.enemyRocks"},
    {FloaterAttack::HEAL_RANDOM, "tip.enemyHeal"},
    {FloaterAttack::CHAIN_AS_STONE, "tip.enemyStoneChain"},
    {FloaterAttack::DESTROY_SLAYER, "tip.enemySlayer"},
    {FloaterAttack::CHAIN_AS_GRAY, "tip.enemyGreyChain"},
    {FloaterAttack::HEAL_ALL, "tip.enemyHealAll"},
    {FloaterAttack::NONPLAYABLE_NON_ACCUMULATIVE, "tip.enemyClosedCells"},
    {FloaterAttack::DESTROY_BERSERK, "tip.enemyBerserk"},
    {FloaterAttack::CALL_FOR_BACKUP, "tip.enemyReinforcements"},
};

struct BattleSeen {
    std::string name;
    std::vector<int> enemies;
    std::vector<campaign::Tip> tips;
};

// What is wrong with the battles (in campaign order) against the attack tips; empty when nothing is.
std::vector<std::string> untaughtAttacks(const std::vector<BattleSeen>& battles) {
    std::vector<std::string> problems;
    std::set<FloaterAttack> seen;
    for (const auto& battle : battles) {
        for (const int enemy : battle.enemies) {
            const EnemyFloater kind = EnemyFloater::convert(enemy);
            const auto& attacks = kind.getAttacks();
            for (int i = 0; i < attacks.count(); ++i) {
                const FloaterAttack attack = attacks.getAttack(i);
                if (!seen.insert(attack).second) continue;
                const std::string what = std::string(FloaterAttackSet::name(attack)) + " of " + std::string(kind.name());
                const auto tip = ATTACK_TIPS.find(attack);
                if (tip == ATTACK_TIPS.end()) {
                    problems.push_back(battle.name + ": no tip teaches " + what);
                    continue;
                }
                const bool tipped = std::any_of(battle.tips.begin(), battle.tips.end(), [&](const campaign::Tip& shown) {
                    return shown.message == tip->second && shown.dependency == LEVEL_NON_COMPLETED;
                });
                if (!tipped) problems.push_back(battle.name + ": brings " + what + " without its tip " + tip->second);
                else if (!campaign::messages().count(tip->second)) problems.push_back(battle.name + ": the tip " + tip->second + " has no text");
            }
        }
    }
    return problems;
}

TEST(CampaignBattles, EveryEnemyAttackIsTippedAtTheFirstBattleThatBringsIt) {
    std::vector<BattleSeen> battles;
    for (const auto& file : battleFiles()) {
        const LevelQyr level = read(file);
        battles.push_back({file.name, enemiesOf(level), campaign::tipsOf(level)});
    }
    for (const auto& problem : untaughtAttacks(battles)) ADD_FAILURE() << problem;
}

TEST(CampaignBattles, TheAttackCheckCatchesAnAttackBroughtWithoutItsTip) {
    constexpr int SOLDIER = 0, ROCKBOY = 6;
    const campaign::Tip enemies{"tip.enemies", LEVEL_NON_COMPLETED};
    const campaign::Tip rocks{"tip.enemyRocks", LEVEL_NON_COMPLETED};
    // The rock thrower told where it first stands: no problem, and none when it comes back untold.
    EXPECT_TRUE(untaughtAttacks({{"1-5", {SOLDIER}, {enemies}}, {"3-10", {ROCKBOY}, {rocks}}, {"4-1", {ROCKBOY}, {}}}).empty());
    // Untold where it first stands, told only later, or told even once the battle is won.
    EXPECT_EQ(untaughtAttacks({{"1-5", {SOLDIER}, {enemies}}, {"3-10", {ROCKBOY}, {}}, {"4-1", {ROCKBOY}, {rocks}}}),
              std::vector<std::string>{"3-10: brings ROCKS of ROCKBOY without its tip tip.enemyRocks"});
    EXPECT_EQ(untaughtAttacks({{"1-5", {SOLDIER}, {enemies}}, {"3-10", {ROCKBOY}, {{"tip.enemyRocks", 0}}}}).size(), 1u);
    // The first soldier with no tip at all.
    EXPECT_EQ(untaughtAttacks({{"1-5", {SOLDIER}, {}}}).size(), 1u);
}

// Soldiers first, then coloured soldiers, rock throwers, mages, monsters and generals: the
// strongest rung a chapter's columns reach never falls back, and the campaign destroys enough
// enemies for the monster hunter. The generals are one rung, whichever soldiers each calls.
TEST(CampaignBattles, TheColumnsGrowAlongTheCampaignAndHoldFiftyEnemies) {
    std::map<int, int> strongest;
    int enemies = 0;
    for (const auto& file : battleFiles()) {
        for (const int enemy : enemiesOf(read(file))) {
            ++enemies;
            if (!EnemyFloater::convert(enemy).isBoss())
                strongest[file.place.chapter] =
                    std::max(strongest[file.place.chapter], std::min(enemy, EnemyFloater::GENERAL_1.ordinal()));
        }
    }
    EXPECT_GE(enemies, 50);
    int before = 0;
    for (const auto& [chapter, rung] : strongest) {
        EXPECT_GE(rung, before) << "chapter " << chapter << " fights weaker enemies than the chapter before it";
        before = rung;
    }
    // The generals, strongest of all, lead the last chapters' columns.
    EXPECT_EQ(strongest.at(13), EnemyFloater::GENERAL_1.ordinal());
    EXPECT_LE(strongest.at(1), 5) << "chapter 1 fights soldiers";
}

// The zap and the mystic are given fully charged on 4-3 and 4-9: each battle's tip presents its
// power while the level is not won, and each fights enemies the power can strike.
TEST(CampaignBattles, TheZapAndMysticLevelsTipTheirPowerAndFightEnemiesItStrikes) {
    const std::map<std::string, std::string> tips{{"4-3", "tip.zap"}, {"4-9", "tip.mystic"}};
    for (const auto& entry : tips) {
        const std::string& name = entry.first;
        const std::string& message = entry.second;
        SCOPED_TRACE(name);
        const auto files = battleFiles();
        const auto at = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.name == name; });
        ASSERT_NE(at, files.end());
        const LevelQyr level = read(*at);
        const auto found = campaign::tipsOf(level);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const campaign::Tip& tip) {
            return tip.message == message && tip.dependency == LEVEL_NON_COMPLETED;
        }));
        EXPECT_TRUE(campaign::messages().count(message));
        for (const int enemy : enemiesOf(level)) {
            EXPECT_FALSE(EnemyFloater::convert(enemy).isBoss());
            EXPECT_TRUE(EnemyFloater::convert(enemy).isZapSensible());
        }
    }
}

// Two battles speak lines of their own instead of their attacks' lines.
TEST(CampaignBattles, TheLairAndTheKeepHaveTheirOwnEnemyLines) {
    for (const auto& [name, count] : {std::pair("level12-10", 4), {"level13-10", 3}}) {
        for (int n = 1; n <= count; ++n)
            EXPECT_TRUE(campaign::messages().count("floater.talk." + std::string(name) + "." + std::to_string(n))) << name << " " << n;
        EXPECT_FALSE(campaign::messages().count("floater.talk." + std::string(name) + "." + std::to_string(count + 1))) << name;
    }
}

// The table checks themselves: a broken tag is seen as such.
TEST(CampaignBattles, TheColumnReaderSeesTurnLimitsAndBadItems) {
    const LevelQyr level = LevelQyr::parse(R"({rows: 9, cols: 7, tags: ["enemies:4turns;0;x;29", "gravity"]})", "column.json");
    const auto columns = columnsOf(level);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].turns, 4);
    EXPECT_EQ(columns[0].items, (std::vector<std::string>{"0", "x", "29"}));
    EXPECT_EQ(enemiesOf(level), (std::vector<int>{0, 29}));
    const auto noLimit = columnsOf(LevelQyr::parse(R"({rows: 9, cols: 7, tags: ["enemies:0;3"]})", "plain.json"));
    ASSERT_EQ(noLimit.size(), 1u);
    EXPECT_FALSE(noLimit[0].turns);
    EXPECT_EQ(noLimit[0].items.size(), 2u);
}

} // namespace
