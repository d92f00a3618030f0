/*
 * Pins the battle data two ways: by building battles from a row number with BattleSystem::create,
 * and by reading the rows of the table directly. A created battle copies its row into boss stats,
 * a list of minions and a turn limit, and starts idle with the player to move. Attacks and minions
 * are flat integer lists, read three and two values at a time, so a count is the list's length
 * divided by that stride. Rows are addressed by ordinal, which makes their order part of what
 * these tests hold fixed.
 */
#include "game/scenes/battle/BattleSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tessaria6::scenes::BattleSystem;
using Table = BattleSystem::BattleTable;
using Attack = BattleSystem::Attack;
using Minion = BattleSystem::Minion;

TEST(BattleTable, NumbersOutsideTheTableGiveNoBattle) {
    // The edges of the table: 0 is a valid ordinal but still means no battle, and 45 is the first
    // number past the last row, 44, which is checked below to be a real battle.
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
    EXPECT_EQ(battle.getEnemyStats().energy, 50);
    EXPECT_EQ(battle.getMaxPlayerTurns(), 3);
    EXPECT_TRUE(battle.getEnemyMinions().empty());
    // One attack is three integers in a row, led by the attack's ordinal, so this list of three is
    // a single attack.
    EXPECT_EQ(battle.getEnemyStats().attacks.set, (std::vector<int>{Attack::RANDOM_SCALE.ordinal(), 1, 2}));
    EXPECT_EQ(battle.getTurnHolder(), BattleSystem::TurnHolder::PLAYER);
    EXPECT_EQ(battle.getPlayerTurnCount(), 0);
    // Creating a battle does not start it, even though the turn holder is already the player.
    EXPECT_FALSE(battle.isActive());
    EXPECT_EQ(battle.getHeroStats().maxEnergy, BattleSystem::heroBaseEnergy);
    // The literal beside the constant makes a change of heroBaseEnergy fail here instead of
    // passing unnoticed.
    EXPECT_EQ(battle.getHeroStats().energy, 1000);
}

TEST(BattleTable, EveryMinionPairBecomesAMinionThatHitsTheHero) {
    const BattleSystem battle = BattleSystem::create(Table::_16.ordinal());
    EXPECT_EQ(battle.getEnemyStats().attacks.count(), 4);
    // Four pairs in the row give four separate minions. The assertion stops the test on a wrong
    // size, since an empty list would let the loop below pass without checking anything.
    ASSERT_EQ(battle.getEnemyMinions().size(), 4u);
    for (const auto& minion : battle.getEnemyMinions()) {
        EXPECT_EQ(minion.index, Minion::RED.ordinal());
        EXPECT_EQ(minion.maxEnergy, 35);
        EXPECT_EQ(minion.energy, 35);
        EXPECT_EQ(minion.name, BattleSystem::MINION_NAME);
        EXPECT_EQ(minion.imgAvatarName, Minion::RED.getImgName());
        // A minion's attack list is not in the row's pair: each gets the same single triple, which
        // is why its count would be 1.
        EXPECT_EQ(minion.attacks.set, (std::vector<int>{Attack::DIRECT_HIT_MINION.ordinal(), 1, 1}));
    }
    // Mixed kinds keep their order.
    const BattleSystem mixed = BattleSystem::create(Table::_C12.ordinal());
    ASSERT_EQ(mixed.getEnemyMinions().size(), 3u);
    EXPECT_EQ(mixed.getEnemyMinions()[0].index, Minion::RED.ordinal());
    EXPECT_EQ(mixed.getEnemyMinions()[0].energy, 40);
    EXPECT_EQ(mixed.getEnemyMinions()[2].index, Minion::PURPLE.ordinal());
    EXPECT_EQ(mixed.getEnemyMinions()[2].energy, 60);
}

TEST(BattleTable, RowsHoldTheirEnergiesTurnsAndSets) {
    struct Case {
        Table entry;
        int maxEnergy, turns, attackTriples, minions;
        // Left empty when only the number of attacks is checked. It does not mean a row without
        // attacks: _C9 has an empty list here and still expects 5 triples.
        std::vector<int> attacks;
    };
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

TEST(BattleTable, FortyFiveBattlesSeventeenAttacksThreeMinionKinds) {
    EXPECT_EQ(Table::getCount(), 45);
    EXPECT_EQ(Table::values().size(), 45u);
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
            // Attack i starts at index 3 * i, so the second attack has its ordinal at 3 and its
            // next value at 4. Ordinals run from 0 to 16, and the value after them must be
            // positive.
            EXPECT_GE(attacks.set[3 * i], 0);
            EXPECT_LT(attacks.set[3 * i], 17);
            EXPECT_GT(attacks.set[3 * i + 1], 0);
        }
        // Minions come in pairs led by the kind's ordinal, hence the stride of 2 and the limit of
        // 3 kinds.
        for (int i = 0; i < entry.getMinions().count(); ++i) EXPECT_LT(entry.getMinions().set[2 * i], 3);
        // Comparing the two conditions checks both directions: a real row without attacks fails,
        // and so does a _NONE row that has some.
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
    // Ordinals 0 to 23 are 24 rows, the empty one included. The set drops duplicates, so a size of
    // 24 proves that no two of them share a name.
    for (int i = 0; i <= Table::_23.ordinal(); ++i) own.insert(Table::values()[static_cast<std::size_t>(i)].getName());
    EXPECT_EQ(own.size(), 24u);
    EXPECT_FALSE(own.contains(Table::_C20.getName()));
}

TEST(BattleStats, EnergyShareAndVictory) {
    BattleSystem::BattleStats boss;
    boss.maxEnergy = 100;
    boss.energy = 25;
    EXPECT_FLOAT_EQ(boss.getEnergyPct(), 0.25f);
    EXPECT_EQ(BattleSystem::AttackSet::EMPTY.count(), 0);
    EXPECT_EQ(BattleSystem::AttackSet::create({1, 1, 1, 2, 1, 1, 3, 1, 1}).count(), 3);
    // A length that does not divide into whole triples, or whole pairs for minions, is refused on
    // creation, so readers can step through a set without meeting a cut-off entry.
    EXPECT_THROW(BattleSystem::AttackSet::create({1, 1}), std::invalid_argument);
    EXPECT_THROW(BattleSystem::MinionSet::create({1}), std::invalid_argument);
}

TEST(BattleSystem, VictoryOnceTheBossHasNoEnergyLeft) {
    // The empty battle counts as won, so a caller that must tell a real win from no battle has to
    // ask isNone as well.
    EXPECT_TRUE(BattleSystem::NONE.isPlayerVictory());
    EXPECT_FALSE(BattleSystem::create(1).isPlayerVictory());
}

} // namespace
