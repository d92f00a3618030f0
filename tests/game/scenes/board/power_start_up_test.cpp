// The hero powers at the start of a level: what the story gives, what a chapter forbids, what
// starts fully charged.
#include "game/profile/User.h"
#include "game/scenes/board/PowerStartUp.h"

#include <gtest/gtest.h>

using tessaria6::User;
using tessaria6::scenes::PowerStartUp;
using FPU = PowerStartUp::FPU;

namespace {
// Interludes 7, 9 and 11 as the game places them.
std::optional<std::pair<int, int>> interludes(int n) {
    // Stands in for the lookup that the power rules take as an argument: a number maps to its
    // (chapter, sublevel), so 7 stands at 4-3. A number without a place gives nullopt.
    if (n == 7) return std::pair{4, 3};
    if (n == 9) return std::pair{4, 9};
    if (n == 11) return std::pair{5, 1};
    return std::nullopt;
}
} // namespace

TEST(PowerStartUp, ChaptersForbidThePowersTheirStoryTakesAway) {
    struct Case {
        int chapter;
        // Indexed in step with PowerStartUp::POWERS, so a change of order there shifts the meaning
        // of each row below.
        std::array<bool, 5> restricted; // blade, zap, prescience, time warp, mystic
    };
    const std::vector<Case> cases{
        {1, {false, false, false, false, false}}, {4, {true, false, false, false, false}},
        {5, {false, true, false, false, true}},   {6, {false, true, false, false, true}},
        {7, {false, true, true, true, true}},     {8, {false, false, true, true, false}},
        {13, {false, true, false, false, true}},  {100, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < PowerStartUp::POWERS.size(); ++i) {
            EXPECT_EQ(PowerStartUp::restrictedByLevel(PowerStartUp::POWERS[i], c.chapter, false), c.restricted[i])
                << c.chapter << " " << PowerStartUp::POWERS[i].name();
            // The last argument is royal mode. It lifts every restriction, so even chapter 7,
            // which otherwise leaves only the blade, forbids nothing.
            EXPECT_FALSE(PowerStartUp::restrictedByLevel(PowerStartUp::POWERS[i], c.chapter, true)) << "royal mode";
        }
}

TEST(PowerStartUp, TheStoryGivesEachPowerOnceAtItsLevel) {
    User player, active;
    EXPECT_TRUE(PowerStartUp::grant(player, active, 1, 1, interludes));
    EXPECT_TRUE(player.isFPUAvailable(FPU::BLADE));
    EXPECT_TRUE(active.isFPUAvailable(FPU::BLADE));
    EXPECT_FALSE(PowerStartUp::grant(player, active, 1, 2, interludes)) << "nothing new: no save";
    // The place of interlude 11 gives both time powers at once, to both profiles.
    EXPECT_TRUE(PowerStartUp::grant(player, active, 5, 1, interludes));
    for (FPU power : {FPU::PRESCIENCE, FPU::TIME_WARP}) {
        EXPECT_TRUE(player.isFPUAvailable(power));
        EXPECT_TRUE(active.isFPUAvailable(power));
        EXPECT_TRUE(PowerStartUp::fullAtStart(power, 5, 1, interludes));
        // The full charge belongs to the exact place: 5-1 gives it, the next sublevel no longer
        // does.
        EXPECT_FALSE(PowerStartUp::fullAtStart(power, 5, 2, interludes));
    }
    // Granting at 5-1 does not catch up on earlier places. Zap belongs to 4-3 and stays missing
    // until grant is called with exactly those numbers.
    EXPECT_FALSE(player.isFPUAvailable(FPU::ZAP));
    EXPECT_TRUE(PowerStartUp::grant(player, active, 4, 3, interludes));
    EXPECT_TRUE(player.isFPUAvailable(FPU::ZAP));
    // The blade is given at 1-1 yet is also expected full at 1-4, so full charges are not limited
    // to the level that gives the power.
    EXPECT_TRUE(PowerStartUp::fullAtStart(FPU::BLADE, 1, 4, interludes));
    EXPECT_TRUE(PowerStartUp::fullAtStart(FPU::MYSTIC, 4, 9, interludes));
}

TEST(PowerStartUp, APowerIsOfferedWhenOwnedAndNotForbidden) {
    User player;
    for (FPU power : PowerStartUp::POWERS) player.setFPUAvailable(power);
    // All five powers are owned here, so each false comes from the chapter: the result is the
    // inverse of chapter 7's row in the first test.
    EXPECT_EQ(PowerStartUp::available(player, 7), (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(PowerStartUp::available(player, 100), (std::array<bool, 5>{true, true, true, true, true}));
    player.setRoyal();
    EXPECT_EQ(PowerStartUp::available(player, 7), (std::array<bool, 5>{true, true, true, true, true}));
    User beginner;
    // Chapter 1 forbids nothing, so the five false values come from ownership alone.
    EXPECT_EQ(PowerStartUp::available(beginner, 1), (std::array<bool, 5>{}));
}
