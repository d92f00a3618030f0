#pragma once
// The kinds of enemy that stand in a column beside the board, and the weighted sets of attacks
// each kind may make on its turn. Levels name kinds by ordinal; the pit draws from the first
// sixteen rows (the bosses and `NONE` never come out of a pit draw).
//
// A kind's avatar image is named by `getUiImageName`, the name of its portrait in the floater
// template group of the board HUD.

#include "framework/types/NamedConstant.h"
#include "platform/core/Random.h"
#include "series/boards/ScaleKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

class FloaterAttackSet {
public:
    // Everything a floater may do on its turn. `BattleSystem::Attack` shares some names but not
    // the ordinals: the two are matched by name.
    enum class FloaterAttack {
        CALL_FOR_BACKUP,
        HEAL_RANDOM,
        HEAL_ALL,
        CHAIN_AS_STONE,
        CHAIN_AS_GRAY,
        ROCKS,
        INVISIBLE,
        INVISIBLE_NON_ACCUMULATIVE,
        NONPLAYABLE,
        NONPLAYABLE_NON_ACCUMULATIVE,
        POTION,
        DESTROY_SINGLE,
        DESTROY_SLAYER,
        DESTROY_BERSERK,
        RANDOM_SCALE,
        NONE
    };
    static constexpr int ATTACKS = 16;
    static std::string_view name(FloaterAttack attack);
    // By name, so that a failed check or a log line says which attack it was.
    friend std::ostream& operator<<(std::ostream& out, FloaterAttack attack) { return out << name(attack); }

    // Triples of (attack ordinal, weight, count), in order.
    std::vector<int> set;

    static const FloaterAttackSet EMPTY;

    // The list's length must be a multiple of 3.
    static FloaterAttackSet create(std::initializer_list<int> triples);
    static FloaterAttackSet create(const std::vector<int>& triples);
    int count() const { return static_cast<int>(set.size() / 3); }
    FloaterAttack getAttack(int i) const { return static_cast<FloaterAttack>(set[static_cast<std::size_t>(3 * i)]); }
    int getWeight(int i) const { return set[static_cast<std::size_t>(3 * i + 1)]; }
    int getCount(int i) const { return set[static_cast<std::size_t>(3 * i + 2)]; }
};

using FloaterAttack = FloaterAttackSet::FloaterAttack;

// One drawable attack of a floater: its chance among the floater's attacks.
struct FloaterAttackChance {
    FloaterAttack attack = FloaterAttack::NONE;
    float probability = 0.0f;
};

// The draw over a list of chances: the first whose running sum reaches `r` (a uniform float in
// [0, 1)); the last when rounding leaves none; `NONE` for an empty list.
FloaterAttack drawAttack(const std::vector<FloaterAttackChance>& chances, float r);

class EnemyFloater : public zoltra::types::NamedConstant<EnemyFloater> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.EnemyFloater";
    static const EnemyFloater SOLDIER, SOLDIER_BIG, SOLDIER_BLUE, SOLDIER_RED, SOLDIER_GREEN, SOLDIER_PINK, ROCKBOY,
        ROCKMAN, MAGE, MANIAC_MAGE, MONSTER_A, MONSTER_B, MONSTER_C, GENERAL_1, GENERAL_2, GENERAL_3, BOSS_1, BOSS_2,
        BOSS_3, BOSS_4, BOSS_5, BOSS_6, BOSS_7, BOSS_8, BOSS_9, BOSS_10, BOSS_11, BOSS_12, BOSS_13, NONE;

    // What hurts a kind, as bits of its sensibility.
    static constexpr int HIT_SCALES = 1;
    static constexpr int HIT_ARROWS = 2;
    static constexpr int HIT_ZAP = 4;
    // The kinds the pit draws from, and the bosses, as ordinal ranges.
    static constexpr int PIT_KINDS = 16;
    static constexpr int FIRST_BOSS = 16;
    static constexpr int LAST_BOSS = 28;

    constexpr EnemyFloater() = default; // SOLDIER

    // The kind of an ordinal; any index of 30 or more is `NONE`.
    static EnemyFloater convert(int index);

    constexpr int getEnergy() const { return row().energy; }
    constexpr std::string_view getUiImageName() const { return row().uiImageName; }
    constexpr tessaria::boards::ScaleKind getScaleSensibility() const { return row().scaleSensibility; }
    constexpr int getHitSensibility() const { return row().hitSensibility; }
    constexpr bool isScalesSensible() const { return (row().hitSensibility & HIT_SCALES) != 0; }
    constexpr bool isArrowSensible() const { return (row().hitSensibility & HIT_ARROWS) != 0; }
    constexpr bool isZapSensible() const { return (row().hitSensibility & HIT_ZAP) != 0; }
    constexpr bool isBoss() const { return ordinal() >= FIRST_BOSS && ordinal() <= LAST_BOSS; }
    // Built once from the table and kept for the run.
    const FloaterAttackSet& getAttacks() const;

private:
    friend zoltra::types::NamedConstant<EnemyFloater>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        int energy;
        std::string_view uiImageName;
        tessaria::boards::ScaleKind scaleSensibility;
        int hitSensibility;
        std::array<int, 9> attacks;
        int attackValues;
    };
    static const std::array<Row, 30> ROWS;
};

inline constexpr EnemyFloater EnemyFloater::SOLDIER{0}, EnemyFloater::SOLDIER_BIG{1}, EnemyFloater::SOLDIER_BLUE{2},
    EnemyFloater::SOLDIER_RED{3}, EnemyFloater::SOLDIER_GREEN{4}, EnemyFloater::SOLDIER_PINK{5},
    EnemyFloater::ROCKBOY{6}, EnemyFloater::ROCKMAN{7}, EnemyFloater::MAGE{8}, EnemyFloater::MANIAC_MAGE{9},
    EnemyFloater::MONSTER_A{10}, EnemyFloater::MONSTER_B{11}, EnemyFloater::MONSTER_C{12},
    EnemyFloater::GENERAL_1{13}, EnemyFloater::GENERAL_2{14}, EnemyFloater::GENERAL_3{15}, EnemyFloater::BOSS_1{16},
    EnemyFloater::BOSS_2{17}, EnemyFloater::BOSS_3{18}, EnemyFloater::BOSS_4{19}, EnemyFloater::BOSS_5{20},
    EnemyFloater::BOSS_6{21}, EnemyFloater::BOSS_7{22}, EnemyFloater::BOSS_8{23}, EnemyFloater::BOSS_9{24},
    EnemyFloater::BOSS_10{25}, EnemyFloater::BOSS_11{26}, EnemyFloater::BOSS_12{27}, EnemyFloater::BOSS_13{28},
    EnemyFloater::NONE{29};

} // namespace tessaria6::scenes
