/*
 * Holds the table of battles and builds from one row the opening state of a battle: the boss's
 * stats, its minions, the player's turns and the hero's energy. A battle number goes through
 * create, which sends numbers outside the table to the _NONE row, and then to the constructor,
 * which reads the row through BattleTable. The rows' attacks and minions are flattened once into
 * integer lists that are read by position. Battle numbers, ordinals and the cached lists must
 * therefore all follow the order of values().
 */
#include "game/scenes/battle/BattleSystem.h"

#include <cassert>

namespace tessaria6::scenes {

namespace {
using A = BattleSystem::Attack;
using M = BattleSystem::Minion;
} // namespace

// Each row: name, boss name key, avatar, energy, player turns, attacks (kind, weight, count),
// minions (kind, energy). Minion energy belongs to the battle, not the kind: the colosseum's are
// tougher.
constinit const std::array<BattleSystem::BattleTable::Row, 45> BattleSystem::BattleTable::ROWS{{
    {"_NONE", "battle.boss.none", "boss-none", 0, 0,
     {},
     {}},
    {"_1", "battle.boss.1", "boss-1", 50, 3,
     {{A::RANDOM_SCALE, 1, 2}},
     {}},
    {"_2", "battle.boss.2", "boss-2", 100, 3,
     {{A::RANDOM_SCALE, 1, 4}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_3", "battle.boss.3", "boss-3", 150, 3,
     {{A::RANDOM_SCALE, 1, 5}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_4", "battle.boss.4", "boss-4", 300, 2,
     {{A::RANDOM_SCALE, 1, 3}, {A::POTION, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_5", "battle.boss.5", "boss-5", 350, 2,
     {{A::POTION, 1, 1}, {A::DESTROY_SINGLE, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}}},
    {"_6", "battle.boss.6", "boss-6", 450, 2,
     {{A::POTION, 1, 1}, {A::DESTROY_SINGLE, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}, {M::BLACK, 20}}},
    {"_7", "battle.boss.7", "boss-7", 500, 2,
     {{A::POTION, 1, 2}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}, {M::BLACK, 20}}},
    {"_8", "battle.boss.8", "boss-8", 600, 3,
     {{A::POTION, 1, 2}, {A::SCALE_STORM_MONSTER, 4, 1}},
     {}},
    {"_9", "battle.boss.9", "boss-9", 700, 3,
     {{A::POTION, 1, 2}, {A::DESTROY_BERSERK, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 35}, {M::RED, 35}}},
    {"_10", "battle.boss.10", "boss-10", 800, 3,
     {{A::INVISIBLE_NON_ACCUMULATIVE, 1, 7}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::PURPLE, 50}}},
    {"_11", "battle.boss.11", "boss-11", 900, 3,
     {{A::RANDOM_SCALE, 1, 5}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {}},
    {"_12", "battle.boss.12", "boss-12", 950, 2,
     {{A::DESTROY_SLAYER, 1, 1}, {A::INVISIBLE_NON_ACCUMULATIVE, 1, 7}},
     {{M::BLACK, 20}, {M::RED, 35}}},
    {"_13", "battle.boss.13", "boss-13", 1000, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 9}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::PURPLE, 50}}},
    {"_14", "battle.boss.14", "boss-14", 1100, 2,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 15}, {A::POTION, 1, 1}},
     {{M::PURPLE, 50}, {M::PURPLE, 50}}},
    {"_15", "battle.boss.15", "boss-15", 1200, 4,
     {{A::POTION, 1, 3}, {A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 10}},
     {{M::RED, 35}, {M::RED, 35}, {M::RED, 35}}},
    {"_16", "battle.boss.16", "boss-16", 1500, 3,
     {{A::SCALE_STORM_MONSTER, 1, 1}, {A::POTION, 2, 3}, {A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 10}, {A::RANDOM_SCALE, 2, 8}},
     {{M::RED, 35}, {M::RED, 35}, {M::RED, 35}, {M::RED, 35}}},
    {"_17", "battle.boss.17", "boss-17", 1500, 2,
     {{A::NONPLAYABLE, 1, 1}, {A::RANDOM_SCALE, 1, 5}, {A::POTION, 1, 1}},
     {}},
    {"_18", "battle.boss.18", "boss-18", 2000, 2,
     {{A::SCALE_STORM_MONSTER, 2, 1}, {A::DESTROY_BERSERK, 1, 1}, {A::INVISIBLE_NON_ACCUMULATIVE, 1, 24}},
     {{M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}}},
    {"_19", "battle.boss.19", "boss-19", 400, 3,
     {{A::RANDOM_SCALE, 1, 4}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {}},
    {"_20", "battle.boss.20", "boss-20", 1200, 3,
     {{A::RANDOM_SCALE, 1, 6}, {A::POTION, 1, 3}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 35}, {M::RED, 35}}},
    {"_21", "battle.boss.21", "boss-21", 1600, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 7}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 35}, {M::RED, 35}, {M::RED, 35}}},
    {"_22", "battle.boss.22", "boss-22", 2000, 3,
     {{A::INVISIBLE, 1, 1}, {A::RANDOM_SCALE, 1, 6}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}}},
    {"_23", "battle.boss.23", "boss-23", 80, 3,
     {{A::RANDOM_SCALE, 1, 3}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C1", "battle.boss.1", "boss-1", 600, 2,
     {{A::RANDOM_SCALE, 1, 4}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {}},
    {"_C2", "battle.boss.23", "boss-23", 650, 2,
     {{A::RANDOM_SCALE, 1, 5}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C3", "battle.boss.2", "boss-2", 700, 2,
     {{A::RANDOM_SCALE, 1, 6}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C4", "battle.boss.3", "boss-3", 750, 2,
     {{A::RANDOM_SCALE, 1, 3}, {A::POTION, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C5", "battle.boss.4", "boss-4", 850, 2,
     {{A::RANDOM_SCALE, 1, 4}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C6", "battle.boss.5", "boss-5", 950, 2,
     {{A::POTION, 1, 2}, {A::DESTROY_SINGLE, 1, 4}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}, {M::BLACK, 20}, {M::BLACK, 20}}},
    {"_C7", "battle.boss.6", "boss-6", 1000, 2,
     {{A::RANDOM_SCALE, 1, 3}, {A::POTION, 1, 1}, {A::DESTROY_SINGLE, 1, 3}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::RED, 40}, {M::RED, 40}}},
    {"_C8", "battle.boss.7", "boss-7", 1150, 2,
     {{A::POTION, 1, 1}, {A::DESTROY_SLAYER, 1, 1}, {A::DESTROY_SINGLE, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C9", "battle.boss.8", "boss-8", 1250, 2,
     {{A::SCALE_STORM_MONSTER, 3, 1}, {A::DESTROY_BERSERK, 2, 1}, {A::POTION, 1, 2}, {A::DESTROY_SLAYER, 1, 1}, {A::DESTROY_SINGLE, 1, 2}},
     {{M::PURPLE, 60}}},
    {"_C10", "battle.boss.9", "boss-9", 1300, 2,
     {{A::POTION, 1, 3}, {A::DESTROY_BERSERK, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_C11", "battle.boss.10", "boss-10", 1400, 3,
     {{A::RANDOM_SCALE, 1, 6}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::PURPLE, 60}}},
    {"_C12", "battle.boss.11", "boss-11", 1500, 3,
     {{A::RANDOM_SCALE, 1, 3}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::PURPLE, 60}}},
    {"_C13", "battle.boss.12", "boss-12", 1600, 4,
     {{A::DESTROY_BERSERK, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C14", "battle.boss.13", "boss-13", 1700, 2,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 12}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C15", "battle.boss.14", "boss-14", 1800, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 14}, {A::DESTROY_SINGLE, 1, 7}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C16", "battle.boss.15", "boss-15", 1900, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 14}, {A::DESTROY_SINGLE, 1, 7}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::PURPLE, 60}}},
    {"_C17", "battle.boss.16", "boss-16", 2000, 2,
     {{A::SCALE_STORM_MONSTER, 2, 1}, {A::RANDOM_SCALE, 1, 9}, {A::INVISIBLE_NON_ACCUMULATIVE, 1, 15}, {A::DESTROY_SINGLE, 1, 8}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C18", "battle.boss.21", "boss-21", 2200, 3,
     {{A::RANDOM_SCALE, 2, 9}, {A::INVISIBLE_NON_ACCUMULATIVE, 2, 15}, {A::DESTROY_SINGLE, 1, 15}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_C19", "battle.boss.22", "boss-22", 2600, 3,
     {{A::RANDOM_SCALE, 1, 15}, {A::NONPLAYABLE, 1, 1}, {A::DESTROY_SINGLE, 1, 8}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_C20", "battle.boss.c20", "boss-c20", 3250, 2,
     {{A::RANDOM_SCALE, 1, 4}, {A::INVISIBLE, 1, 2}, {A::DESTROY_SINGLE, 1, 3}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_1000", "battle.boss.1", "boss-1", 100, 3,
     {{A::SILENCE, 1, 1}},
     {{M::BLACK, 20}}},
}};

namespace {

// Gives the set built for one table entry. The sets of all entries are built together on the first
// call and kept in a function-local static, so the returned reference stays good for the rest of
// the run and later calls ignore build. The lambdas in getAttacks and getMinions have different
// types, so each gets its own instantiation and its own static.
template <class Set, class Build> const Set& entrySet(int ordinal, Build build) {
    static const std::vector<Set> sets = [&] {
        std::vector<Set> all;
        // A set's place in the vector is its entry's place in values(), which must equal the
        // ordinal for the lookup below to find the right one.
        for (const auto& entry : BattleSystem::BattleTable::values()) all.push_back(build(entry));
        return all;
    }();
    return sets[static_cast<std::size_t>(ordinal)];
}

} // namespace

// Flattens the row's attacks into one list of integers, three per attack: kind ordinal, weight,
// count. Row _2 gives six: RANDOM_SCALE's ordinal, 1, 4, then DIRECT_HIT_BOSS's ordinal, 1, 1. The
// constructor passes AttackSet::create a triple in the same order, so the two must change
// together.
const BattleSystem::AttackSet& BattleSystem::BattleTable::getAttacks() const {
    return entrySet<AttackSet>(ordinal(), [](const BattleTable& entry) {
        AttackSet set;
        const auto& attacks = entry.row().attacks;
        for (std::size_t i = 0; i < attacks.size; ++i)
            set.set.insert(set.set.end(),
                           {attacks.items[i].kind.ordinal(), attacks.items[i].weight, attacks.items[i].count});
        return set;
    });
}

// The same flattening with two integers per minion, kind ordinal and energy. Equal minions stay
// separate: row _6 gives BLACK's ordinal, 20, BLACK's ordinal, 20, and so two minions in battle.
// The constructor walks this list in steps of two and has to follow any change of layout.
const BattleSystem::MinionSet& BattleSystem::BattleTable::getMinions() const {
    return entrySet<MinionSet>(ordinal(), [](const BattleTable& entry) {
        MinionSet set;
        const auto& minions = entry.row().minions;
        for (std::size_t i = 0; i < minions.size; ++i)
            set.set.insert(set.set.end(), {minions.items[i].kind.ordinal(), minions.items[i].energy});
        return set;
    });
}

// Built during static initialisation, which runs the whole constructor and so fills both set
// caches. ROWS is constinit, so the rows are in place by then. A static initialiser in another
// source file cannot count on NONE being built yet.
const BattleSystem BattleSystem::NONE{BattleTable::_NONE.ordinal()};

// Numbers of 0 or less, or from getCount() up, give the _NONE battle instead of an error: no boss
// energy, no player turns, no attacks, no minions. The number is a position in the table, not the
// digits of a row's name, so 1000 falls to _NONE and does not reach row _1000.
BattleSystem BattleSystem::create(int battleNumber) {
    if (battleNumber > 0 && battleNumber < BattleTable::getCount()) return BattleSystem(battleNumber);
    return BattleSystem(BattleTable::_NONE.ordinal());
}

// Expects a number within the table, as create ensures, because values() is indexed with it
// directly. Boss, minions and hero all start with energy equal to maxEnergy. Row _5, for example,
// starts a boss with 350 energy, 2 player turns and one BLACK minion with 20.
BattleSystem::BattleSystem(int battleNumber) {
    assert(battleNumber >= 0 && battleNumber < BattleTable::getCount());
    const BattleTable entry = BattleTable::values()[static_cast<std::size_t>(battleNumber)];
    enemyStats.index = battleNumber;
    enemyStats.name = entry.getName();
    enemyStats.imgAvatarName = entry.getImgAvatarName();
    enemyStats.maxEnergy = entry.getMaxEnergy();
    enemyStats.energy = enemyStats.maxEnergy;
    enemyStats.attacks = entry.getAttacks();
    enemyStats.minions = entry.getMinions();
    maxPlayerTurns = entry.getPlayerTurnsAllowed();

    // Minion i takes two neighbouring integers, the kind at 2 * i and the energy at 2 * i + 1. For
    // row _12 (BLACK 20, RED 35), i = 1 reads places 2 and 3: RED's ordinal and 35.
    const std::vector<int>& pairs = enemyStats.minions.set;
    for (int i = 0; i < enemyStats.minions.count(); ++i) {
        const int kind = pairs[static_cast<std::size_t>(2 * i)];
        BattleStats minion;
        // For a minion the index is its kind, while for the boss it is the battle number. Two
        // minions of one kind have the same index, so it cannot tell them apart.
        minion.index = kind;
        minion.name = MINION_NAME;
        minion.imgAvatarName = Minion::values()[static_cast<std::size_t>(kind)].getImgName();
        minion.maxEnergy = minion.energy = pairs[static_cast<std::size_t>(2 * i + 1)];
        // One triple of kind, weight and count: a minion has this single attack, whatever the
        // boss's row lists.
        minion.attacks = AttackSet::create({Attack::DIRECT_HIT_MINION.ordinal(), 1, 1});
        enemyMinions.push_back(std::move(minion));
    }

    // The hero's start does not depend on the battle number. The constructor does not set
    // heroBaseEnergy, so its value has to come from its declaration.
    heroStats.maxEnergy = heroStats.energy = heroBaseEnergy;
}

} // namespace tessaria6::scenes
