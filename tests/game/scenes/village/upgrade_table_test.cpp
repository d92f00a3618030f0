/*
 * Pins down the price table of the village powers and the functions that read it for a User's
 * stored levels. A level selects both the next step for sale and the current effect, but the two
 * treat an unknown level differently: the step lookup answers null, while the effect getters read
 * it as the last level. Offer and price are separate questions, joined only in the form of
 * isFpuUpgradable that takes no index.
 */
#include "game/scenes/village/SceneVillage.h"

#include "game/profile/User.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tessaria6::User;
using tessaria6::scenes::SceneVillage;
using FPU = SceneVillage::FPU;

TEST(UpgradeTable, SixPowersOfFourEntriesCosting104000InAll) {
    const auto& table = SceneVillage::improvementTable();
    ASSERT_EQ(table.size(), 6u);
    int total = 0;
    std::set<std::string_view> keys;
    for (int index = 0; index < SceneVillage::MAX_POWERS; ++index) {
        // The entry at position k is the step sold at level k + 1 and leads to level k + 2. The
        // fourth entry, with price and level 0, marks the end, so its description can be shown but
        // nothing is sold.
        const auto& steps = table.at(index);
        ASSERT_EQ(steps.size(), 4u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(steps[static_cast<std::size_t>(k)].improvementLevel, k + 2);
            EXPECT_GT(steps[static_cast<std::size_t>(k)].cost, 0);
            total += steps[static_cast<std::size_t>(k)].cost;
        }
        EXPECT_EQ(steps[3].cost, 0);
        EXPECT_EQ(steps[3].improvementLevel, 0);
        for (const auto& step : steps) keys.insert(step.descriptionID);
    }
    EXPECT_EQ(total, 104000);
    // Six powers with four entries each give 24 descriptions; a smaller set would mean that two
    // entries share one.
    EXPECT_EQ(keys.size(), 24u);
    EXPECT_EQ(SceneVillage::ZARYA_POWER_INDEX, 5);
    EXPECT_EQ(table.at(3)[2].cost, 12000);
    EXPECT_EQ(table.at(4)[1].cost, 8000);
}

TEST(UpgradeTable, ANewProfileStartsEveryPowerAtItsFirstStep) {
    const User user;
    // The loop below reads each step without a null check, which holds because a new User has
    // level 1 for every power.
    int firstSteps[SceneVillage::MAX_POWERS];
    for (int index = 0; index < SceneVillage::MAX_POWERS; ++index)
        firstSteps[index] = SceneVillage::currentStep(index, user.getPowerImprovementLevel(index))->cost;
    EXPECT_EQ((std::vector<int>(firstSteps, firstSteps + 6)), (std::vector<int>{1000, 2000, 2000, 2000, 4000, 3000}));
    // A power index outside 0 to 5 or a level past 4 has no step and gives null, so callers must
    // test the result before reading a price.
    EXPECT_EQ(SceneVillage::currentStep(6, 1), nullptr);
    EXPECT_EQ(SceneVillage::currentStep(0, 5), nullptr);
    EXPECT_EQ(SceneVillage::currentStep(-1, 1), nullptr);
}

// Levels 0, 5 and -3 give the same row as level 4: fill 4, zap 300, 2 extra turns, damage 25 and
// critical 0.16.
TEST(UpgradeTable, GettersByLevelWithEveryOtherLevelReadAsTheLast) {
    struct Row {
        int level;
        int fill, zap, extraTurns, damage;
        float critical;
    };
    const Row rows[] = {
        {0, 4, 300, 2, 25, 0.16f}, {1, 1, 100, 1, 10, 0.10f}, {2, 2, 150, 1, 15, 0.12f},
        {3, 3, 220, 1, 20, 0.14f}, {4, 4, 300, 2, 25, 0.16f}, {5, 4, 300, 2, 25, 0.16f},
        {-3, 4, 300, 2, 25, 0.16f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        User user;
        // All powers get the same level, so one row can hold the expected result of every getter.
        for (int index = 0; index < SceneVillage::MAX_POWERS; ++index) user.setPowerImprovementLevel(index, row.level);
        for (const FPU& fpu : FPU::values()) EXPECT_EQ(SceneVillage::getFillRate(user, fpu), row.fill);
        EXPECT_EQ(SceneVillage::getZapPower(user), row.zap);
        EXPECT_EQ(SceneVillage::getTimeWarpExtraTurns(user), row.extraTurns);
        EXPECT_EQ(SceneVillage::getSingleScaleDamage(user), row.damage);
        EXPECT_FLOAT_EQ(SceneVillage::getCriticalProb(user), row.critical);
    }
}

// Only one power is raised at a time. A getter that read the wrong index would show a changed
// value where the level 1 value is expected, or the reverse.
TEST(UpgradeTable, EachGetterReadsItsOwnPower) {
    User user;
    user.setPowerImprovementLevel(FPU::ZAP.ordinal(), 3);
    EXPECT_EQ(SceneVillage::getZapPower(user), 220);
    EXPECT_EQ(SceneVillage::getFillRate(user, FPU::ZAP), 3);
    EXPECT_EQ(SceneVillage::getFillRate(user, FPU::BLADE), 1);
    EXPECT_EQ(SceneVillage::getTimeWarpExtraTurns(user), 1);
    EXPECT_EQ(SceneVillage::getSingleScaleDamage(user), 10);
    user.setPowerImprovementLevel(SceneVillage::ZARYA_POWER_INDEX, 2);
    EXPECT_EQ(SceneVillage::getSingleScaleDamage(user), 15);
    EXPECT_EQ(SceneVillage::getZapPower(user), 220);
}

TEST(UpgradeTable, OfferedAndAffordablePowers) {
    User user;
    // Only the heroine's power is offered to a new player; it costs 3000.
    EXPECT_TRUE(SceneVillage::isFpuAvailable(user, SceneVillage::ZARYA_POWER_INDEX));
    EXPECT_FALSE(SceneVillage::isFpuAvailable(user, FPU::BLADE.ordinal()));
    user.setCoins(2999);
    // With an index the question is about price alone: 2999 covers the blade's 1000 although the
    // blade is locked, and misses the heroine's 3000 by one.
    EXPECT_TRUE(SceneVillage::isFpuUpgradable(user, FPU::BLADE.ordinal()));
    EXPECT_FALSE(SceneVillage::isFpuUpgradable(user, SceneVillage::ZARYA_POWER_INDEX));
    // The blade is affordable but not offered: skipped.
    EXPECT_FALSE(SceneVillage::isFpuUpgradable(user));
    user.setCoins(3000);
    EXPECT_TRUE(SceneVillage::isFpuUpgradable(user));
    // The same 1000 coins answer no while the blade is locked and yes once it is unlocked, so the
    // offer makes the difference.
    user.setCoins(1000);
    EXPECT_FALSE(SceneVillage::isFpuUpgradable(user));
    user.setFPUAvailable(FPU::BLADE);
    EXPECT_TRUE(SceneVillage::isFpuUpgradable(user));

    // At the last level, or at a level only an edited file holds, nothing more is sold.
    user.setCoins(1000000);
    // Level 4 has only the end entry, and 7 and 0 have no step at all. A million coins rule out
    // the price as the reason.
    for (int level : {4, 7, 0}) {
        user.setPowerImprovementLevel(FPU::BLADE.ordinal(), level);
        EXPECT_FALSE(SceneVillage::isFpuUpgradable(user, FPU::BLADE.ordinal())) << level;
    }
    EXPECT_FALSE(SceneVillage::isFpuAvailable(user, -1));
}

} // namespace
