/*
 * Holds the fixed table of enemy kinds and turns it into weighted attack sets that a battle can
 * draw from. An ordinal becomes a kind through convert, and that ordinal then picks the kind's row
 * in ROWS and its set in getAttacks. The sets are cut from the rows once, on first use, and handed
 * out by reference. drawAttack works on probabilities, so its caller must have divided the weights
 * by their total beforehand. Positions carry the meaning: rows must follow the kinds' ordinals,
 * and attack names the order of the enum.
 */
#include "game/battle/EnemyFloater.h"

#include <cassert>

namespace tessaria6::scenes {

namespace {
using S = tessaria::boards::ScaleKind;
constexpr int code(FloaterAttack attack) { return static_cast<int>(attack); }
using F = FloaterAttack;

// Indexed by attack ordinal, so the strings must stay in the enum's order. One string too few
// would still compile and leave an empty name at the end, because the size is fixed separately.
constexpr std::array<std::string_view, FloaterAttackSet::ATTACKS> ATTACK_NAMES{
    "CALL_FOR_BACKUP", "HEAL_RANDOM", "HEAL_ALL", "CHAIN_AS_STONE", "CHAIN_AS_GRAY", "ROCKS",
    "INVISIBLE", "INVISIBLE_NON_ACCUMULATIVE", "NONPLAYABLE", "NONPLAYABLE_NON_ACCUMULATIVE", "POTION",
    "DESTROY_SINGLE", "DESTROY_SLAYER", "DESTROY_BERSERK", "RANDOM_SCALE", "NONE"};
} // namespace

const FloaterAttackSet FloaterAttackSet::EMPTY{};

std::string_view FloaterAttackSet::name(FloaterAttack attack) {
    return ATTACK_NAMES[static_cast<std::size_t>(attack)];
}

FloaterAttackSet FloaterAttackSet::create(std::initializer_list<int> triples) {
    return create(std::vector<int>(triples));
}

FloaterAttackSet FloaterAttackSet::create(const std::vector<int>& triples) {
    assert(triples.size() % 3 == 0 && "an attack set is read in triples");
    FloaterAttackSet attacks;
    attacks.set = triples;
    // With asserts compiled out, an incomplete last triple is dropped: seven values become six, so
    // count() gives 2 and the getters find whole triples.
    attacks.set.resize(triples.size() - triples.size() % 3);
    return attacks;
}

// Walks the running sum of the probabilities. With chances of 2/3 and 1/3, r = 0.5 gives the first
// attack, while r = 0.8 lies beyond 0.67 and gives the second.
FloaterAttack drawAttack(const std::vector<FloaterAttackChance>& chances, float r) {
    if (chances.empty()) return FloaterAttack::NONE;
    float sum = 0.0f;
    for (const FloaterAttackChance& chance : chances) {
        sum += chance.probability;
        if (sum >= r) return chance.attack;
    }
    // Reached when the float probabilities add up to slightly less than 1 and r lies above that
    // sum.
    return chances.back().attack;
}

// Each row: name, energy, avatar image, colour that hurts it, what hurts it (bits), attacks as
// (attack, weight, count) triples and how many of the nine numbers are used.
constinit const std::array<EnemyFloater::Row, 30> EnemyFloater::ROWS{{
    {"SOLDIER", 200, "floater-soldier", S::ANY, 5, {code(F::RANDOM_SCALE), 1, 2}, 3},
    {"SOLDIER_BIG", 400, "floater-soldier-big", S::ANY, 5, {code(F::RANDOM_SCALE), 1, 3}, 3},
    {"SOLDIER_BLUE", 200, "floater-soldier-blue", S::BLUE, 5, {code(F::DESTROY_SINGLE), 1, 2}, 3},
    {"SOLDIER_RED", 200, "floater-soldier-red", S::RED, 5, {code(F::DESTROY_SINGLE), 1, 2}, 3},
    {"SOLDIER_GREEN", 200, "floater-soldier-green", S::GREEN, 5, {code(F::DESTROY_SINGLE), 1, 2}, 3},
    {"SOLDIER_PINK", 200, "floater-soldier-pink", S::PINK, 5, {code(F::DESTROY_SINGLE), 1, 2}, 3},
    {"ROCKBOY", 400, "floater-rockboy", S::ANY, 5, {code(F::ROCKS), 1, 3}, 3},
    {"ROCKMAN", 600, "floater-rockman", S::ANY, 5, {code(F::CHAIN_AS_STONE), 1, 1}, 3},
    {"MAGE", 400, "floater-mage", S::ANY, 5, {code(F::HEAL_RANDOM), 1, 1}, 3},
    {"MANIAC_MAGE", 600, "floater-maniac-mage", S::ANY, 5, {code(F::HEAL_ALL), 1, 2, code(F::DESTROY_SINGLE), 1, 4}, 6},
    {"MONSTER_A", 500, "floater-monster-a", S::ANY, 5, {code(F::CHAIN_AS_GRAY), 1, 3}, 3},
    {"MONSTER_B", 600, "floater-monster-b", S::ANY, 5, {code(F::DESTROY_SLAYER), 1, 1}, 3},
    {"MONSTER_C", 700, "floater-monster-c", S::ANY, 5, {code(F::DESTROY_SINGLE), 2, 4, code(F::DESTROY_BERSERK), 1, 1}, 6},
    {"GENERAL_1", 600, "floater-general", S::ANY, 5, {code(F::RANDOM_SCALE), 1, 4, code(F::CALL_FOR_BACKUP), 1, 1}, 6},
    {"GENERAL_2", 800, "floater-general", S::ANY, 5, {code(F::RANDOM_SCALE), 1, 4, code(F::CALL_FOR_BACKUP), 1, 1}, 6},
    {"GENERAL_3", 1000, "floater-general", S::ANY, 5, {code(F::RANDOM_SCALE), 1, 4, code(F::CALL_FOR_BACKUP), 1, 1}, 6},
    {"BOSS_1", 100, "floater-boss-1", S::ANY, 2, {code(F::RANDOM_SCALE), 1, 3}, 3},
    {"BOSS_2", 100, "floater-boss-2", S::ANY, 2, {code(F::DESTROY_SINGLE), 1, 2}, 3},
    {"BOSS_3", 100, "floater-boss-3", S::ANY, 2, {code(F::DESTROY_SINGLE), 1, 3}, 3},
    {"BOSS_4", 100, "floater-boss-4", S::ANY, 2, {code(F::DESTROY_SLAYER), 1, 1, code(F::RANDOM_SCALE), 1, 3}, 6},
    {"BOSS_5", 100, "floater-boss-5", S::ANY, 2, {code(F::DESTROY_SINGLE), 1, 3, code(F::RANDOM_SCALE), 1, 3}, 6},
    {"BOSS_6", 100, "floater-boss-6", S::ANY, 2,
     {code(F::NONPLAYABLE_NON_ACCUMULATIVE), 1, 4, code(F::RANDOM_SCALE), 1, 3}, 6},
    {"BOSS_7", 100, "floater-boss-7", S::ANY, 2, {code(F::DESTROY_SINGLE), 1, 3, code(F::CHAIN_AS_GRAY), 1, 1}, 6},
    {"BOSS_8", 100, "floater-boss-8", S::ANY, 2, {code(F::RANDOM_SCALE), 3, 4, code(F::DESTROY_BERSERK), 1, 1}, 6},
    {"BOSS_9", 100, "floater-boss-9", S::ANY, 2, {code(F::DESTROY_SINGLE), 1, 2}, 3},
    {"BOSS_10", 100, "floater-boss-10", S::ANY, 2,
     {code(F::RANDOM_SCALE), 1, 3, code(F::NONPLAYABLE_NON_ACCUMULATIVE), 1, 4}, 6},
    {"BOSS_11", 100, "floater-boss-11", S::ANY, 2, {code(F::DESTROY_SINGLE), 1, 3, code(F::CHAIN_AS_STONE), 1, 1}, 6},
    {"BOSS_12", 100, "floater-boss-12", S::ANY, 2,
     {code(F::CALL_FOR_BACKUP), 1, 3, code(F::CHAIN_AS_STONE), 1, 1, code(F::CHAIN_AS_GRAY), 1, 1}, 9},
    {"BOSS_13", 100, "floater-boss-13", S::ANY, 2,
     {code(F::DESTROY_SINGLE), 3, 4, code(F::RANDOM_SCALE), 2, 4, code(F::DESTROY_BERSERK), 1, 1}, 9},
    {"NONE", 0, "floater-none", S::NONE, 0, {}, 0},
}};

EnemyFloater EnemyFloater::convert(int index) {
    assert(index >= 0 && "an enemy ordinal is never negative");
    // Without asserts a negative index still ends as NONE here, before the cast below could turn
    // it into a huge offset.
    if (index < 0 || index >= static_cast<int>(ROWS.size())) return NONE;
    return values()[static_cast<std::size_t>(index)];
}

const FloaterAttackSet& EnemyFloater::getAttacks() const {
    // The lambda runs on the first call and its result lives until the program ends, so references
    // handed out stay valid.
    static const std::array<FloaterAttackSet, 30> sets = [] {
        std::array<FloaterAttackSet, 30> built;
        for (std::size_t i = 0; i < ROWS.size(); ++i) {
            const Row& row = ROWS[i];
            // A row without attacks keeps its default empty set, whose count() is 0.
            if (row.attackValues == 0) continue;
            // Copies just the used part of the nine numbers. The rest are zeros, and a triple of
            // zeros would read as CALL_FOR_BACKUP with weight 0 and count 0.
            built[i] = FloaterAttackSet::create(
                std::vector<int>(row.attacks.begin(), row.attacks.begin() + row.attackValues));
        }
        return built;
    }();
    return sets[static_cast<std::size_t>(ordinal())];
}

} // namespace tessaria6::scenes
