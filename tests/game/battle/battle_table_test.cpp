/*
 * Checks the table of battles and the BattleSystem objects built from it. A row holds the boss,
 * its energy, the player's turns and two flat lists of numbers: attacks in groups of three (kind,
 * weight, count) and minions in pairs (kind, energy). BattleSystem::create looks a row up by its
 * ordinal and turns it into enemy stats and a list of minions. The rows are written out here a
 * second time, so that a changed number fails a test, and shorter tests cover the limits, the
 * sharing of bosses and malformed lists.
 */
#include "game/battle/BattleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tessaria6::scenes::BattleSystem;
using Table = BattleSystem::BattleTable;
using Attack = BattleSystem::Attack;
using Minion = BattleSystem::Minion;

TEST(BattleTable, NumbersOutsideTheTableGiveNoBattle) {
    // The valid numbers are 1 to 44. 0 is the empty row, and 45 is the first number past the end.
    // None of these throws; the caller gets a battle that answers isNone() and has no energy.
    for (int number : {-1, 0, 45, 1000}) {
        const BattleSystem battle = BattleSystem::create(number);
        EXPECT_TRUE(battle.isNone()) << number;
        EXPECT_EQ(battle.getEnemyStats().maxEnergy, 0) << number;
    }
    EXPECT_TRUE(BattleSystem::NONE.isNone());
    EXPECT_FALSE(BattleSystem::create(44).isNone());
}

TEST(BattleTable, TheFirstBattleIsAWeakBossWithoutMinions) {
    const BattleSystem battle = BattleSystem::create(1);
    EXPECT_FALSE(battle.isNone());
    EXPECT_EQ(battle.getEnemyStats().index, 1);
    EXPECT_EQ(battle.getEnemyStats().maxEnergy, 50);
    // Energy starts at the maximum, so the boss enters the battle at full strength.
    EXPECT_EQ(battle.getEnemyStats().energy, 50);
    EXPECT_EQ(battle.getMaxPlayerTurns(), 3);
    EXPECT_TRUE(battle.getEnemyMinions().empty());
    // One attack of three numbers: the kind by its ordinal, then weight 1 and count 2.
    EXPECT_EQ(battle.getEnemyStats().attacks.set, (std::vector<int>{Attack::RANDOM_SCALE.ordinal(), 1, 2}));
    EXPECT_EQ(battle.getTurnHolder(), BattleSystem::TurnHolder::PLAYER);
    EXPECT_EQ(battle.getPlayerTurnCount(), 0);
    // Creating a battle does not start it: it is inactive, no player turn has been counted, and
    // the player is to move first.
    EXPECT_FALSE(battle.isActive());
    EXPECT_EQ(battle.getHeroStats().maxEnergy, BattleSystem::heroBaseEnergy);
    EXPECT_EQ(battle.getHeroStats().energy, 1000);
}

TEST(BattleTable, EveryMinionPairBecomesAMinionThatHitsTheHero) {
    const BattleSystem battle = BattleSystem::create(Table::_16.ordinal());
    EXPECT_EQ(battle.getEnemyStats().attacks.count(), 4);
    // The row lists eight numbers, four times the pair red and 35, which become four separate
    // minions.
    ASSERT_EQ(battle.getEnemyMinions().size(), 4u);
    for (const auto& minion : battle.getEnemyMinions()) {
        // For a minion, index is the ordinal of its kind. For the boss the same field holds the
        // number of the battle.
        EXPECT_EQ(minion.index, Minion::RED.ordinal());
        EXPECT_EQ(minion.maxEnergy, 35);
        EXPECT_EQ(minion.energy, 35);
        EXPECT_EQ(minion.name, BattleSystem::MINION_NAME);
        EXPECT_EQ(minion.imgAvatarName, Minion::RED.getImgName());
        // This set does not come from the row, which gives a minion only its kind and energy.
        // create adds the one attack, a direct hit with weight 1 and count 1.
        EXPECT_EQ(minion.attacks.set, (std::vector<int>{Attack::DIRECT_HIT_MINION.ordinal(), 1, 1}));
    }
    // Mixed kinds keep their order.
    const BattleSystem mixed = BattleSystem::create(Table::_C12.ordinal());
    // The row reads red 40, red 40, purple 60. The size must be right before the elements are
    // indexed, so a wrong one ends the test here.
    ASSERT_EQ(mixed.getEnemyMinions().size(), 3u);
    EXPECT_EQ(mixed.getEnemyMinions()[0].index, Minion::RED.ordinal());
    EXPECT_EQ(mixed.getEnemyMinions()[0].energy, 40);
    EXPECT_EQ(mixed.getEnemyMinions()[2].index, Minion::PURPLE.ordinal());
    EXPECT_EQ(mixed.getEnemyMinions()[2].energy, 60);
}

TEST(BattleTable, RowsHoldTheirEnergiesTurnsAndSets) {
    // attackTriples and minions count whole groups, not numbers. An empty attacks list means that
    // only the number of attacks is compared for that row.
    struct Case {
        Table entry;
        int maxEnergy, turns, attackTriples, minions;
        std::vector<int> attacks;
    };
    // For _8 the six numbers make two attacks: a potion with weight 1 and count 2, and a monster
    // storm with weight 4 and count 1.
    const Case cases[] = {
        {Table::_8, 600, 3, 2, 0, {Attack::POTION.ordinal(), 1, 2, Attack::SCALE_STORM_MONSTER.ordinal(), 4, 1}},
        {Table::_15, 1200, 4, 2, 3, {Attack::POTION.ordinal(), 1, 3, Attack::NONPLAYABLE_NON_ACCUMULATIVE.ordinal(), 2, 10}},
        {Table::_C9, 1250, 2, 5, 1, {}},
        {Table::_C13, 1600, 4, 2, 4, {Attack::DESTROY_BERSERK.ordinal(), 1, 1, Attack::DIRECT_HIT_BOSS.ordinal(), 1, 1}},
        {Table::_C17, 2000, 2, 5, 0, {}},
        {Table::_C20, 3250, 2, 4, 4, {}},
        {Table::_1000, 100, 3, 1, 1, {Attack::SILENCE.ordinal(), 1, 1}},
    };
    for (const Case& c : cases) {
        // Adds the name of the row to any failure in the loop, which would otherwise show only the
        // numbers.
        SCOPED_TRACE(std::string(c.entry.name()));
        EXPECT_EQ(c.entry.getMaxEnergy(), c.maxEnergy);
        EXPECT_EQ(c.entry.getPlayerTurnsAllowed(), c.turns);
        EXPECT_EQ(c.entry.getAttacks().count(), c.attackTriples);
        EXPECT_EQ(c.entry.getMinions().count(), c.minions);
        if (!c.attacks.empty()) {
            EXPECT_EQ(c.entry.getAttacks().set, c.attacks);
        }
    }
}

// Every battle as the designers wrote it down, row by row; a slip in any number shows up here.
// Attack kinds and minion kinds are written by their ordinals, which the table below names.
TEST(BattleTable, EveryRowHoldsItsBossEnergyTurnsAttacksAndMinions) {
    // A separate copy of the attack order, not taken from the tested code, so that a kind moved or
    // inserted there is noticed. The enum is unscoped so that its names can stand as plain
    // integers in the lists below, and KINDS at the end gives the number of real kinds, 17.
    enum Kind { NONE, INVISIBLE, INVISIBLE_NON_ACCUMULATIVE, NONPLAYABLE, NONPLAYABLE_NON_ACCUMULATIVE, POTION,
        DESTROY_SINGLE, DESTROY_SLAYER, DESTROY_BERSERK, RANDOM_SCALE, ROCKS, DIRECT_HIT_BOSS, DIRECT_HIT_MINION,
        COMBINED_SCALE, SCALE_STORM_MONSTER, SCALE_STORM_HERO, SILENCE, KINDS };
    const char* const kindNames[KINDS] = {"NONE", "INVISIBLE", "INVISIBLE_NON_ACCUMULATIVE", "NONPLAYABLE",
        "NONPLAYABLE_NON_ACCUMULATIVE", "POTION", "DESTROY_SINGLE", "DESTROY_SLAYER", "DESTROY_BERSERK",
        "RANDOM_SCALE", "ROCKS", "DIRECT_HIT_BOSS", "DIRECT_HIT_MINION", "COMBINED_SCALE", "SCALE_STORM_MONSTER",
        "SCALE_STORM_HERO", "SILENCE"};
    // Ties the local names to the real ones position by position. Unless this holds, the lists
    // below would be read with the wrong kinds.
    for (int k = 0; k < KINDS; ++k) EXPECT_EQ(Attack::values()[static_cast<std::size_t>(k)].name(), kindNames[k]);
    // The same arrangement for minions: the three comparisons that follow pin each ordinal.
    enum MinionKind { BLACK, RED, PURPLE };
    EXPECT_EQ(Minion::BLACK.ordinal(), BLACK);
    EXPECT_EQ(Minion::RED.ordinal(), RED);
    EXPECT_EQ(Minion::PURPLE.ordinal(), PURPLE);

    // The expected form of one table entry. ordinal is also used as the position in
    // Table::values(), so it must match the place of the constant there.
    struct Row {
        std::string_view constant;
        int ordinal;
        std::string_view bossOf; // the earlier row whose boss name and avatar it shares; empty: its own
        int maxEnergy, turns;
        std::vector<int> attacks; // kind, weight, count
        std::vector<int> minions; // kind, energy
    };
    // To read a row, take _C1: ordinal 24, the boss of _1, 600 energy, 2 player turns, a scale
    // drop with weight 1 and count 4, a boss hit with weight 3 and count 1, and no minions. A new
    // battle needs a row here as well.
    const Row rows[] = {
        {"_NONE", 0, "", 0, 0, {}, {}},
        {"_1", 1, "", 50, 3, {RANDOM_SCALE, 1, 2}, {}},
        {"_2", 2, "", 100, 3, {RANDOM_SCALE, 1, 4, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_3", 3, "", 150, 3, {RANDOM_SCALE, 1, 5, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_4", 4, "", 300, 2, {RANDOM_SCALE, 1, 3, POTION, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_5", 5, "", 350, 2, {POTION, 1, 1, DESTROY_SINGLE, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {BLACK, 20}},
        {"_6", 6, "", 450, 2, {POTION, 1, 1, DESTROY_SINGLE, 1, 2, DIRECT_HIT_BOSS, 1, 1}, {BLACK, 20, BLACK, 20}},
        {"_7", 7, "", 500, 2, {POTION, 1, 2, DESTROY_SLAYER, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {BLACK, 20, BLACK, 20}},
        {"_8", 8, "", 600, 3, {POTION, 1, 2, SCALE_STORM_MONSTER, 4, 1}, {}},
        {"_9", 9, "", 700, 3, {POTION, 1, 2, DESTROY_BERSERK, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {RED, 35, RED, 35}},
        {"_10", 10, "", 800, 3, {INVISIBLE_NON_ACCUMULATIVE, 1, 7, DESTROY_SLAYER, 1, 1, DIRECT_HIT_BOSS, 2, 1}, {PURPLE, 50}},
        {"_11", 11, "", 900, 3, {RANDOM_SCALE, 1, 5, DESTROY_SLAYER, 1, 1, DIRECT_HIT_BOSS, 3, 1}, {}},
        {"_12", 12, "", 950, 2, {DESTROY_SLAYER, 1, 1, INVISIBLE_NON_ACCUMULATIVE, 1, 7}, {BLACK, 20, RED, 35}},
        {"_13", 13, "", 1000, 3, {NONPLAYABLE_NON_ACCUMULATIVE, 1, 9, DESTROY_SLAYER, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {PURPLE, 50}},
        {"_14", 14, "", 1100, 2, {NONPLAYABLE_NON_ACCUMULATIVE, 1, 15, POTION, 1, 1}, {PURPLE, 50, PURPLE, 50}},
        {"_15", 15, "", 1200, 4, {POTION, 1, 3, NONPLAYABLE_NON_ACCUMULATIVE, 2, 10}, {RED, 35, RED, 35, RED, 35}},
        {"_16", 16, "", 1500, 3, {SCALE_STORM_MONSTER, 1, 1, POTION, 2, 3, NONPLAYABLE_NON_ACCUMULATIVE, 2, 10, RANDOM_SCALE, 2, 8}, {RED, 35, RED, 35, RED, 35, RED, 35}},
        {"_17", 17, "", 1500, 2, {NONPLAYABLE, 1, 1, RANDOM_SCALE, 1, 5, POTION, 1, 1}, {}},
        {"_18", 18, "", 2000, 2, {SCALE_STORM_MONSTER, 2, 1, DESTROY_BERSERK, 1, 1, INVISIBLE_NON_ACCUMULATIVE, 1, 24}, {PURPLE, 50, PURPLE, 50, PURPLE, 50, PURPLE, 50}},
        {"_19", 19, "", 400, 3, {RANDOM_SCALE, 1, 4, POTION, 1, 2, DIRECT_HIT_BOSS, 3, 1}, {}},
        {"_20", 20, "", 1200, 3, {RANDOM_SCALE, 1, 6, POTION, 1, 3, DIRECT_HIT_BOSS, 1, 1}, {RED, 35, RED, 35}},
        {"_21", 21, "", 1600, 3, {NONPLAYABLE_NON_ACCUMULATIVE, 1, 7, POTION, 1, 2, DIRECT_HIT_BOSS, 1, 1}, {RED, 35, RED, 35, RED, 35}},
        {"_22", 22, "", 2000, 3, {INVISIBLE, 1, 1, RANDOM_SCALE, 1, 6, DIRECT_HIT_BOSS, 1, 1}, {PURPLE, 50, PURPLE, 50, PURPLE, 50, PURPLE, 50}},
        {"_23", 23, "", 80, 3, {RANDOM_SCALE, 1, 3, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_C1", 24, "_1", 600, 2, {RANDOM_SCALE, 1, 4, DIRECT_HIT_BOSS, 3, 1}, {}},
        {"_C2", 25, "_23", 650, 2, {RANDOM_SCALE, 1, 5, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_C3", 26, "_2", 700, 2, {RANDOM_SCALE, 1, 6, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_C4", 27, "_3", 750, 2, {RANDOM_SCALE, 1, 3, POTION, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_C5", 28, "_4", 850, 2, {RANDOM_SCALE, 1, 4, POTION, 1, 2, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_C6", 29, "_5", 950, 2, {POTION, 1, 2, DESTROY_SINGLE, 1, 4, DIRECT_HIT_BOSS, 1, 1}, {BLACK, 20, BLACK, 20, BLACK, 20}},
        {"_C7", 30, "_6", 1000, 2, {RANDOM_SCALE, 1, 3, POTION, 1, 1, DESTROY_SINGLE, 1, 3, DIRECT_HIT_BOSS, 3, 1}, {RED, 40, RED, 40}},
        {"_C8", 31, "_7", 1150, 2, {POTION, 1, 1, DESTROY_SLAYER, 1, 1, DESTROY_SINGLE, 1, 2, DIRECT_HIT_BOSS, 1, 1}, {RED, 40, RED, 40, RED, 40}},
        {"_C9", 32, "_8", 1250, 2, {SCALE_STORM_MONSTER, 3, 1, DESTROY_BERSERK, 2, 1, POTION, 1, 2, DESTROY_SLAYER, 1, 1, DESTROY_SINGLE, 1, 2}, {PURPLE, 60}},
        {"_C10", 33, "_9", 1300, 2, {POTION, 1, 3, DESTROY_BERSERK, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {PURPLE, 60, PURPLE, 60, PURPLE, 60}},
        {"_C11", 34, "_10", 1400, 3, {RANDOM_SCALE, 1, 6, POTION, 1, 2, DIRECT_HIT_BOSS, 3, 1}, {RED, 40, RED, 40, PURPLE, 60}},
        {"_C12", 35, "_11", 1500, 3, {RANDOM_SCALE, 1, 3, DESTROY_SLAYER, 1, 1, DIRECT_HIT_BOSS, 2, 1}, {RED, 40, RED, 40, PURPLE, 60}},
        {"_C13", 36, "_12", 1600, 4, {DESTROY_BERSERK, 1, 1, DIRECT_HIT_BOSS, 1, 1}, {RED, 40, RED, 40, RED, 40, RED, 40}},
        {"_C14", 37, "_13", 1700, 2, {NONPLAYABLE_NON_ACCUMULATIVE, 1, 12, DESTROY_SLAYER, 1, 1, DIRECT_HIT_BOSS, 2, 1}, {RED, 40, RED, 40, RED, 40}},
        {"_C15", 38, "_14", 1800, 3, {NONPLAYABLE_NON_ACCUMULATIVE, 2, 14, DESTROY_SINGLE, 1, 7, DIRECT_HIT_BOSS, 2, 1}, {RED, 40, RED, 40, RED, 40}},
        {"_C16", 39, "_15", 1900, 3, {NONPLAYABLE_NON_ACCUMULATIVE, 2, 14, DESTROY_SINGLE, 1, 7, DIRECT_HIT_BOSS, 2, 1}, {RED, 40, RED, 40, PURPLE, 60}},
        {"_C17", 40, "_16", 2000, 2, {SCALE_STORM_MONSTER, 2, 1, RANDOM_SCALE, 1, 9, INVISIBLE_NON_ACCUMULATIVE, 1, 15, DESTROY_SINGLE, 1, 8, DIRECT_HIT_BOSS, 1, 1}, {}},
        {"_C18", 41, "_21", 2200, 3, {RANDOM_SCALE, 2, 9, INVISIBLE_NON_ACCUMULATIVE, 2, 15, DESTROY_SINGLE, 1, 15}, {PURPLE, 60, PURPLE, 60, PURPLE, 60}},
        {"_C19", 42, "_22", 2600, 3, {RANDOM_SCALE, 1, 15, NONPLAYABLE, 1, 1, DESTROY_SINGLE, 1, 8, DIRECT_HIT_BOSS, 3, 1}, {PURPLE, 60, PURPLE, 60, PURPLE, 60}},
        {"_C20", 43, "", 3250, 2, {RANDOM_SCALE, 1, 4, INVISIBLE, 1, 2, DESTROY_SINGLE, 1, 3, DIRECT_HIT_BOSS, 3, 1}, {PURPLE, 60, PURPLE, 60, PURPLE, 60, PURPLE, 60}},
        {"_1000", 44, "_1", 100, 3, {SILENCE, 1, 1}, {BLACK, 20}},
    };
    // The loop below visits only the rows written here, so an entry added to the table alone would
    // go unnoticed without this comparison.
    ASSERT_EQ(std::size(rows), Table::values().size());
    // Collect the names and avatars of bosses that are not shared, across the whole loop. insert
    // reports false for a value already present, which is how a repeated boss is caught.
    std::set<std::string_view> ownNames, ownAvatars;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.constant));
        const Table& entry = Table::values()[static_cast<std::size_t>(row.ordinal)];
        // Confirms that the entry found by position is the one meant, before its numbers are
        // compared.
        EXPECT_EQ(entry.name(), row.constant);
        EXPECT_EQ(entry.getMaxEnergy(), row.maxEnergy);
        EXPECT_EQ(entry.getPlayerTurnsAllowed(), row.turns);
        EXPECT_EQ(entry.getAttacks().set, row.attacks);
        EXPECT_EQ(entry.getMinions().set, row.minions);
        if (row.bossOf.empty()) {
            // A boss of its own: no row before it has its name or its avatar.
            EXPECT_TRUE(ownNames.insert(entry.getName()).second) << entry.getName();
            EXPECT_TRUE(ownAvatars.insert(entry.getImgAvatarName()).second) << entry.getImgAvatarName();
        } else {
            // Looks the shared boss up by the name of its constant, so _C2 leads to _23 and not to
            // the row before it.
            const auto earlier = std::find_if(std::begin(rows), std::end(rows),
                [&](const Row& other) { return other.constant == row.bossOf; });
            // Both assertions come before the iterator is used: the first rejects a misspelt
            // constant, the second a row that points to itself or to a later one.
            ASSERT_NE(earlier, std::end(rows));
            ASSERT_LT(earlier->ordinal, row.ordinal);
            const Table& boss = Table::values()[static_cast<std::size_t>(earlier->ordinal)];
            EXPECT_EQ(entry.getName(), boss.getName());
            EXPECT_EQ(entry.getImgAvatarName(), boss.getImgAvatarName());
        }
        // A battle built from the row fights with the row's numbers.
        if (row.ordinal == 0) continue;
        // The empty row was skipped above, because create(0) gives no battle whose stats could
        // match.
        const BattleSystem battle = BattleSystem::create(row.ordinal);
        EXPECT_EQ(battle.getEnemyStats().index, row.ordinal);
        EXPECT_EQ(battle.getEnemyStats().maxEnergy, row.maxEnergy);
        EXPECT_EQ(battle.getEnemyStats().energy, row.maxEnergy);
        EXPECT_EQ(battle.getMaxPlayerTurns(), row.turns);
        EXPECT_EQ(battle.getEnemyStats().attacks.set, row.attacks);
        // Compares minions with numbers, two for each minion. It must hold before the loop, which
        // uses the size of one list to index the other.
        ASSERT_EQ(battle.getEnemyMinions().size() * 2, row.minions.size());
        for (std::size_t i = 0; i < battle.getEnemyMinions().size(); ++i) {
            // Minion i takes the numbers at 2i and 2i + 1. In _C12 minion 2 reads positions 4 and
            // 5, which are purple and 60.
            EXPECT_EQ(battle.getEnemyMinions()[i].index, row.minions[2 * i]) << "minion " << i;
            EXPECT_EQ(battle.getEnemyMinions()[i].maxEnergy, row.minions[2 * i + 1]) << "minion " << i;
        }
    }
}

// Pins the sizes and a few fixed positions of the three tables. The 45 includes the empty row, so
// 44 battles can be fought.
TEST(BattleTable, FortyFiveBattlesSeventeenAttacksThreeMinionKinds) {
    EXPECT_EQ(Table::getCount(), 45);
    EXPECT_EQ(Table::values().size(), 45u);
    // The empty row and _1 to _23 fill 0 to 23, so the first colosseum row is 24. Twenty of those
    // reach 43, and _1000 closes the table at 44.
    EXPECT_EQ(Table::_C1.ordinal(), 24);
    EXPECT_EQ(Table::_1000.ordinal(), 44);
    EXPECT_EQ(Attack::values().size(), 17u);
    EXPECT_EQ(Attack::SILENCE.ordinal(), 16);
    EXPECT_EQ(Attack::SILENCE.name(), "SILENCE");
    EXPECT_EQ(Minion::BLACK.getEnemyHit(), 100);
    EXPECT_EQ(Minion::RED.getEnemyHit(), 175);
    EXPECT_EQ(Minion::PURPLE.getEnemyHit(), 250);
    // No row names an attack or minion kind outside its table, and only the empty row is empty.
    for (const Table& entry : Table::values()) {
        const auto& attacks = entry.getAttacks();
        for (int i = 0; i < attacks.count(); ++i) {
            // Attack i starts at 3i: its kind must lie in 0 to 16, and the weight after it must be
            // above zero. The count, the third number, is not checked here.
            EXPECT_GE(attacks.set[3 * i], 0);
            EXPECT_LT(attacks.set[3 * i], 17);
            EXPECT_GT(attacks.set[3 * i + 1], 0);
        }
        for (int i = 0; i < entry.getMinions().count(); ++i) EXPECT_LT(entry.getMinions().set[2 * i], 3);
        // Compares two truths, so it fails in both directions: if a real battle has no attacks,
        // and if the empty row has one.
        EXPECT_EQ(entry == Table::_NONE, attacks.count() == 0) << entry.name();
    }
}

TEST(BattleTable, ColosseumRowsReuseTheirBossButTheLastHasItsOwn) {
    EXPECT_EQ(Table::_C1.getName(), Table::_1.getName());
    EXPECT_EQ(Table::_C1.getImgAvatarName(), Table::_1.getImgAvatarName());
    EXPECT_EQ(Table::_C2.getName(), Table::_23.getName());
    EXPECT_EQ(Table::_C18.getName(), Table::_21.getName());
    EXPECT_EQ(Table::_1000.getName(), Table::_1.getName());
    std::set<std::string_view> own;
    for (int i = 0; i <= Table::_23.ordinal(); ++i) own.insert(Table::values()[static_cast<std::size_t>(i)].getName());
    // Entries 0 to 23 are the empty row and twenty-three battles. Twenty-four distinct names mean
    // that no two of them share one, and that the empty row's name is not used by a battle.
    EXPECT_EQ(own.size(), 24u);
    // _C20 is the last colosseum row but not the last of the table; _1000 comes after it and uses
    // the boss of _1 again.
    EXPECT_FALSE(own.contains(Table::_C20.getName()));
}

TEST(BattleStats, EnergyShareAndVictory) {
    BattleSystem::BattleStats boss;
    boss.maxEnergy = 100;
    boss.energy = 25;
    // The share is a fraction from 0 to 1 and not a percentage: 25 of 100 gives 0.25.
    EXPECT_FLOAT_EQ(boss.getEnergyPct(), 0.25f);
    EXPECT_EQ(BattleSystem::AttackSet::EMPTY.count(), 0);
    // Nine numbers make three attacks. A list whose length does not fill its last group is refused
    // with an exception, as the two lines below show for two numbers and for one.
    EXPECT_EQ(BattleSystem::AttackSet::create({1, 1, 1, 2, 1, 1, 3, 1, 1}).count(), 3);
    EXPECT_THROW(BattleSystem::AttackSet::create({1, 1}), std::invalid_argument);
    EXPECT_THROW(BattleSystem::MinionSet::create({1}), std::invalid_argument);
}

TEST(BattleSystem, VictoryOnceTheBossHasNoEnergyLeft) {
    // The empty battle counts as won, having no energy. Code that asks for victory must check
    // isNone() first if it has to tell the two apart.
    EXPECT_TRUE(BattleSystem::NONE.isPlayerVictory());
    EXPECT_FALSE(BattleSystem::create(1).isPlayerVictory());
}

} // namespace
