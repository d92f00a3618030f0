/*
 * Buys power levels from PowerChamber for small hand-built profiles and checks what is left in the
 * User, in the save callback and, at the end, in the profile file. A purchase checks offer and
 * price first, then changes level, coins and any earned achievement, then calls the save; a failed
 * save puts the old state back. Effects of a level are read through the SceneVillage getters. Row
 * layout, thumb position and the scene chosen on leaving are checked as plain return values.
 */
#include "game/scenes/village/PowerChamber.h"

#include "NoProfileHost.h"

#include "framework/app/users/UserManager.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tessaria6::User;
using tessaria6::scenes::PowerChamber;
using tessaria6::scenes::SceneVillage;
using FPU = SceneVillage::FPU;
using Achievement = tessaria6::scenes::AchievementTracker::Achievement;
using Purchase = PowerChamber::Purchase;

// Counts the saves a purchase asks for and answers them as told.
struct Saver {
    bool succeeds = true;
    int calls = 0;
    // The lambda points to this Saver, which must therefore outlive the returned function. It
    // reads succeeds at the moment of the call, so one Saver can answer true to one purchase and
    // false to a later one while calls goes on counting.
    std::function<bool()> fn() {
        return [this] {
            ++calls;
            return succeeds;
        };
    }
};

// Powers not passed stay locked, except the heroine's, which needs no unlocking. Levels stay at a
// new User's 1, so a test that needs a higher level sets it afterwards.
User withPowers(std::initializer_list<FPU> powers, int coins) {
    User user;
    for (FPU power : powers) user.setFPUAvailable(power);
    user.setCoins(coins);
    return user;
}

// A failed check of a purchase names its end.
TEST(PowerChamber, PurchasesPrintAsTheirNames) {
    EXPECT_EQ(::testing::PrintToString(Purchase::BOUGHT), "BOUGHT");
    EXPECT_EQ(::testing::PrintToString(Purchase::SAVE_FAILED), "SAVE_FAILED");
}

// A row that is not offered takes no place; each offered one stands 154 below the one before,
// starting at 900. With the zap, the mystic and the heroine on offer, rows 1, 4 and 5 land on 900,
// 746 and 592.
TEST(PowerChamber, OfferedRowsStackFromTheTopWithoutGaps) {
    const User heroineOnly = withPowers({}, 0);
    auto rows = PowerChamber::rows(heroineOnly);
    for (int index = 0; index < 5; ++index) EXPECT_FALSE(rows[static_cast<std::size_t>(index)].offered);
    ASSERT_TRUE(rows[5].offered);
    EXPECT_FLOAT_EQ(rows[5].y, 900);

    const User some = withPowers({FPU::ZAP, FPU::MYSTIC}, 0);
    rows = PowerChamber::rows(some);
    EXPECT_FALSE(rows[0].offered);
    EXPECT_FLOAT_EQ(rows[1].y, 900);
    EXPECT_FALSE(rows[2].offered);
    EXPECT_FALSE(rows[3].offered);
    EXPECT_FLOAT_EQ(rows[4].y, 746);
    EXPECT_FLOAT_EQ(rows[5].y, 592);

    const User all = withPowers({FPU::BLADE, FPU::ZAP, FPU::PRESCIENCE, FPU::TIME_WARP, FPU::MYSTIC}, 0);
    rows = PowerChamber::rows(all);
    const float expected[] = {900, 746, 592, 438, 284, 130};
    for (int index = 0; index < 6; ++index) {
        EXPECT_TRUE(rows[static_cast<std::size_t>(index)].offered);
        EXPECT_FLOAT_EQ(rows[static_cast<std::size_t>(index)].y, expected[index]);
    }
}

// The price is an inclusive limit: the blade's first step costs 1000, so a purse of exactly 1000
// buys it and ends at 0.
TEST(PowerChamber, CoinsEqualToThePriceBuyTheStepAndSaveOnce) {
    User user = withPowers({FPU::BLADE}, 1000);
    // The running total is kept apart from the purse. Its own value of 5000 shows that paying
    // lowers only the purse.
    user.accumulateTotalCoins(5000);
    Saver saver;
    ASSERT_TRUE(PowerChamber::canBuy(user, 0));
    EXPECT_EQ(PowerChamber::buy(user, 0, saver.fn()), Purchase::BOUGHT);
    EXPECT_EQ(saver.calls, 1);
    EXPECT_EQ(user.getPowerImprovementLevel(0), 2);
    EXPECT_EQ(user.getCoins(), 0);
    EXPECT_EQ(user.getAccumCoins(), 5000);
    EXPECT_EQ(SceneVillage::getFillRate(user, FPU::BLADE), 2);
}

// The purse is one coin short of 1000. The refusal comes before the save callback, so calls stays
// 0 and neither level nor purse moves.
TEST(PowerChamber, ATooDearStepIsRefusedAndNothingIsSaved) {
    User user = withPowers({FPU::BLADE}, 999);
    Saver saver;
    EXPECT_FALSE(PowerChamber::canBuy(user, 0));
    EXPECT_EQ(PowerChamber::buy(user, 0, saver.fn()), Purchase::REFUSED);
    EXPECT_EQ(saver.calls, 0);
    EXPECT_EQ(user.getPowerImprovementLevel(0), 1);
    EXPECT_EQ(user.getCoins(), 999);
}

TEST(PowerChamber, PowersNotOfferedAndUnknownIndexesAreNeverSold) {
    User user = withPowers({}, 100000);
    Saver saver;
    // Indexes 0 to 4 exist but are locked, while 6 and -1 lie on either side of the table. The
    // large purse rules out the price as the reason for a refusal.
    for (int index : {0, 1, 2, 3, 4, 6, -1}) {
        EXPECT_FALSE(PowerChamber::canBuy(user, index)) << index;
        EXPECT_EQ(PowerChamber::buy(user, index, saver.fn()), Purchase::REFUSED) << index;
    }
    EXPECT_EQ(saver.calls, 0);
    EXPECT_EQ(user.getCoins(), 100000);
    // The heroine's power is always on offer.
    EXPECT_EQ(PowerChamber::buy(user, SceneVillage::ZARYA_POWER_INDEX, saver.fn()), Purchase::BOUGHT);
    EXPECT_EQ(user.getCoins(), 97000);
}

TEST(PowerChamber, ClimbsEveryStepToTheLastLevelAndNeverBeyond) {
    User user = withPowers({FPU::TIME_WARP, FPU::ZAP}, 100000);
    Saver saver;
    // The price belongs to the level being left: 2000 from 1 to 2, 5000 from 2 to 3 and 12000 from
    // 3 to 4. The purse goes to 98000, 93000 and 81000.
    const int prices[] = {2000, 5000, 12000};
    int coins = 100000;
    for (int price : prices) {
        ASSERT_EQ(PowerChamber::buy(user, 3, saver.fn()), Purchase::BOUGHT);
        coins -= price;
        EXPECT_EQ(user.getCoins(), coins);
    }
    EXPECT_EQ(user.getPowerImprovementLevel(3), 4);
    // Only the last level raises the extra turns to 2; the levels below it give 1.
    EXPECT_EQ(SceneVillage::getTimeWarpExtraTurns(user), 2);
    EXPECT_FALSE(PowerChamber::canBuy(user, 3));
    EXPECT_EQ(PowerChamber::buy(user, 3, saver.fn()), Purchase::REFUSED);
    EXPECT_EQ(user.getPowerImprovementLevel(3), 4);
    EXPECT_EQ(user.getCoins(), coins);
    EXPECT_EQ(saver.calls, 3);

    // The effects follow each step of the zap and the heroine.
    const int zap[] = {150, 220, 300};
    for (int value : zap) {
        ASSERT_EQ(PowerChamber::buy(user, 1, saver.fn()), Purchase::BOUGHT);
        EXPECT_EQ(SceneVillage::getZapPower(user), value);
    }
    const int damage[] = {15, 20, 25};
    const float critical[] = {0.12f, 0.14f, 0.16f};
    for (int k = 0; k < 3; ++k) {
        // The purse is filled again before each step, so what the time warp and the zap have cost
        // cannot decide the result here.
        user.setCoins(100000);
        ASSERT_EQ(PowerChamber::buy(user, 5, saver.fn()), Purchase::BOUGHT);
        EXPECT_EQ(SceneVillage::getSingleScaleDamage(user), damage[k]);
        EXPECT_FLOAT_EQ(SceneVillage::getCriticalProb(user), critical[k]);
    }
}

// The rollback happens in memory: after one failed attempt the purse is back at 1500, not 500.
// Otherwise the player would go on with a level that was never stored.
TEST(PowerChamber, AFailedSaveTakesThePurchaseBack) {
    User user = withPowers({FPU::BLADE}, 1500);
    Saver saver;
    saver.succeeds = false;
    EXPECT_EQ(PowerChamber::buy(user, 0, saver.fn()), Purchase::SAVE_FAILED);
    EXPECT_EQ(saver.calls, 1);
    EXPECT_EQ(user.getPowerImprovementLevel(0), 1);
    EXPECT_EQ(user.getCoins(), 1500);
}

TEST(PowerChamber, TheLastPowerAtTheTopGrantsTheVillageAchievementOnce) {
    User user = withPowers({FPU::BLADE, FPU::ZAP, FPU::PRESCIENCE, FPU::TIME_WARP, FPU::MYSTIC}, 100000);
    // Five powers stand at the last level and the heroine one step below it, so a single purchase
    // completes all six.
    for (int index = 0; index < 5; ++index) user.setPowerImprovementLevel(index, 4);
    user.setPowerImprovementLevel(5, 3);
    Saver saver;
    ASSERT_EQ(PowerChamber::buy(user, 5, saver.fn()), Purchase::BOUGHT);
    EXPECT_EQ(user.getAchievementStatus(Achievement::VILLAGE_100_PCT), 1);
    EXPECT_EQ(user.getPendingAchievements(), (std::vector<int>{Achievement::VILLAGE_100_PCT.ordinal()}));
    EXPECT_TRUE(PowerChamber::isAchievementPending(user));

    // A failed save takes the achievement back with the purchase.
    User again = withPowers({FPU::BLADE, FPU::ZAP, FPU::PRESCIENCE, FPU::TIME_WARP, FPU::MYSTIC}, 100000);
    for (int index = 0; index < 5; ++index) again.setPowerImprovementLevel(index, 4);
    again.setPowerImprovementLevel(5, 3);
    saver.succeeds = false;
    ASSERT_EQ(PowerChamber::buy(again, 5, saver.fn()), Purchase::SAVE_FAILED);
    EXPECT_EQ(again.getAchievementStatus(Achievement::VILLAGE_100_PCT), 0);
    EXPECT_TRUE(again.getPendingAchievements().empty());
}

TEST(PowerChamber, ALockedPowerKeepsTheVillageAchievementOutOfReach) {
    User user = withPowers({FPU::BLADE}, 100000);
    // Index 0 starts one step short and the others at 4, until the next line puts the zap back to
    // 1. After the purchase the zap is the only power below 4, and that alone withholds the
    // achievement.
    for (int index = 0; index < 6; ++index) user.setPowerImprovementLevel(index, index == 0 ? 3 : 4);
    user.setPowerImprovementLevel(1, 1); // the zap is not unlocked and stays at its level
    Saver saver;
    ASSERT_EQ(PowerChamber::buy(user, 0, saver.fn()), Purchase::BOUGHT);
    EXPECT_EQ(user.getAchievementStatus(Achievement::VILLAGE_100_PCT), 0);
    EXPECT_TRUE(user.getPendingAchievements().empty());
}

// Both limits are exclusive: 4 victories with 501 coins pass, 3 victories or 500 coins do not. The
// tavern wins over a pending achievement, which leads to the gallery only when the tavern is
// closed and the gallery flag is set.
TEST(PowerChamber, LeavingOpensTheTavernOnlyPastThreeVictoriesAndFiveHundredCoins) {
    struct Case {
        int victories, coins;
        bool pending, gallery;
        PowerChamber::Detour detour;
        std::string_view target;
    };
    using D = PowerChamber::Detour;
    const std::string route = "board3";
    const Case cases[] = {
        {4, 501, false, true, D::TAVERN, tessaria6::SceneNames::TAVERN},
        {4, 501, true, true, D::TAVERN, tessaria6::SceneNames::TAVERN},
        {3, 501, false, true, D::NONE, "board3"},
        {4, 500, false, true, D::NONE, "board3"},
        {3, 5000, true, true, D::GALLERY, tessaria6::SceneNames::ACHIEVEMENTS},
        {3, 5000, true, false, D::NONE, "board3"},
    };
    for (const Case& c : cases) {
        User user;
        user.setCoins(c.coins);
        for (int v = 0; v < c.victories; ++v) user.registerVictoryAfterTavern();
        if (c.pending) user.setPendingAchievement(Achievement::BOSS_1);
        const PowerChamber::Exit exit = PowerChamber::exit(user, route, c.gallery);
        EXPECT_EQ(exit.detour, c.detour) << c.victories << " " << c.coins;
        EXPECT_EQ(exit.target, c.target) << c.victories << " " << c.coins;
        // A detour is given the original route to carry along, as its own target has taken the
        // route's place. Without a detour the route is the target and nothing is handed on.
        EXPECT_EQ(exit.handedOn, c.detour == D::NONE ? "" : route);
    }
}

// The thumb stands 3 left of its level's marker, so 330 gives 327. Level 1 has no marker and
// stands at 118; level 0 is placed like 1, and 9 like 4.
TEST(PowerChamber, TheThumbStandsAtTheMarkersAndTheFillReachesIt) {
    const float x2 = 330, x3 = 560, x4 = 800;
    EXPECT_FLOAT_EQ(PowerChamber::thumbX(1, x2, x3, x4), 118);
    EXPECT_FLOAT_EQ(PowerChamber::thumbX(0, x2, x3, x4), 118);
    EXPECT_FLOAT_EQ(PowerChamber::thumbX(2, x2, x3, x4), 327);
    EXPECT_FLOAT_EQ(PowerChamber::thumbX(3, x2, x3, x4), 557);
    EXPECT_FLOAT_EQ(PowerChamber::thumbX(4, x2, x3, x4), 797);
    EXPECT_FLOAT_EQ(PowerChamber::thumbX(9, x2, x3, x4), 797);
    // The fill is the thumb's x divided by the last marker's: 118 / 800 = 0.1475 at level 1 and
    // 797 / 800 = 0.99625 at level 4.
    EXPECT_FLOAT_EQ(PowerChamber::fillFraction(1, x2, x3, x4), 118.0f / 800);
    EXPECT_FLOAT_EQ(PowerChamber::fillFraction(4, x2, x3, x4), 797.0f / 800);
}

TEST(PowerChamber, AStoredLevelOutsideTheTableIsReadAsTheLastLevel) {
    User user;
    user.setPowerImprovementLevel(0, 7);
    user.setPowerImprovementLevel(5, -2);
    user.setPowerImprovementLevel(1, 3);
    // Levels are repaired in place. A value that is too low is not raised to 1: both 7 and -2
    // become 4, as the SceneVillage getters would read them.
    user.checkValues();
    EXPECT_EQ(user.getPowerImprovementLevel(0), 4);
    EXPECT_EQ(user.getPowerImprovementLevel(5), 4);
    EXPECT_EQ(user.getPowerImprovementLevel(1), 3);
    EXPECT_EQ(user.getPowerImprovementLevel(2), 1);
}

// The profile file as a purchase saves it: a write that breaks off at any point leaves the file
// whole, holding the state either before or after the purchase.
class ChamberFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time out of each other's folder. Leftovers
        // under the same name are cleared before use.
        folder = platform::FileHandle(fs::temp_directory_path() / ("tessaria-chamber-" + std::to_string(::getpid())));
        fs::remove_all(folder.path());
        folder.mkdirs();
    }
    void TearDown() override { fs::remove_all(folder.path()); }

    testsupport::NoProfileHost host;
    platform::FileHandle folder;
};

TEST_F(ChamberFile, ASaveBrokenOffAtAnyByteLeavesTheFileWholeBeforeOrAfterThePurchase) {
    const platform::FileHandle file = folder.child("users.json");
    // The size of the file the purchase writes, to break its write at points along it.
    long long size = 0;
    {
        // This profile gets the values a successful purchase leaves, 600 coins and level 2, so its
        // file is as long as the one the purchase writes and the break points taken from its size
        // fall inside that write.
        zoltra::app::users::UserManager users(host, file, User::userClass());
        ASSERT_EQ(users.createPlayer("Ada"), zoltra::app::users::UserManager::ProfileError::NONE);
        users.setActiveUser("Ada");
        User* ada = User::of(users.getActiveUser());
        ada->setFPUAvailable(FPU::BLADE);
        ada->setCoins(600);
        ada->setPowerImprovementLevel(0, 2);
        ASSERT_TRUE(users.saveAll());
        size = static_cast<long long>(file.readText().size());
    }
    // A size above 10 keeps the break points 0, 1, size / 3, size / 2 and size - 1 distinct; for
    // 11 they are 0, 1, 3, 5 and 10.
    ASSERT_GT(size, 10);
    int failed = 0, bought = 0;
    for (long long failAt : {0LL, 1LL, size / 3, size / 2, size - 1, size + 64}) {
        fs::remove_all(folder.path());
        folder.mkdirs();
        bool tookBack = false;
        {
            zoltra::app::users::UserManager users(host, file, User::userClass());
            ASSERT_EQ(users.createPlayer("Ada"), zoltra::app::users::UserManager::ProfileError::NONE);
            users.setActiveUser("Ada");
            User* ada = User::of(users.getActiveUser());
            ada->setFPUAvailable(FPU::BLADE);
            ada->setCoins(1600);
            ASSERT_TRUE(users.saveAll());
            // The break is set only after the first save, so a whole file with 1600 coins and
            // level 1 exists before the write that is broken off.
            users.setWriteOptions({true, failAt});
            const Purchase result = PowerChamber::buy(*ada, 0, [&] { return users.saveAll(); });
            // The blade is unlocked and 1600 coins cover its 1000, so a refusal would mean that
            // the save was never tried.
            ASSERT_NE(result, Purchase::REFUSED) << failAt;
            tookBack = result == Purchase::SAVE_FAILED;
            (tookBack ? failed : bought)++;
            // What the player sees is what the file holds.
            EXPECT_EQ(ada->getCoins(), tookBack ? 1600 : 600) << failAt;
            EXPECT_EQ(ada->getPowerImprovementLevel(0), tookBack ? 1 : 2) << failAt;
        }
        // A second manager starts from the disk alone, so the checks below cannot be satisfied by
        // what the first one held in memory.
        zoltra::app::users::UserManager users(host, file, User::userClass());
        users.readAll();
        ASSERT_FALSE(users.getReadFailure()) << failAt;
        const User* ada = User::of(users.getUser(0));
        ASSERT_NE(ada, nullptr);
        EXPECT_EQ(ada->getCoins(), tookBack ? 1600 : 600) << failAt;
        EXPECT_EQ(ada->getPowerImprovementLevel(0), tookBack ? 1 : 2) << failAt;
    }
    // The counts guard the test itself: if the breaks stopped working, each round would end as
    // BOUGHT and still pass the checks above. Only size + 64 lies past the end of the write.
    EXPECT_EQ(failed, 5);
    EXPECT_EQ(bought, 1);
}

} // namespace
