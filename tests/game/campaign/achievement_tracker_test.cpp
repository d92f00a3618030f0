/*
 * Checks which achievements a poll reports, given a player's profile and the counts of the level
 * being played. The tracker reads both live: a test changes the user or the stats after the
 * tracker is built, and the next poll sees it. A poll returns the achievements newly met and
 * leaves out those the profile already had or an earlier poll reported. Conditions can also be
 * asked of a profile directly, without a tracker, and then the level's own counts play no part.
 */
#include "game/campaign/AchievementTracker.h"

#include "game/profile/User.h"
#include "game/profile/StatTracker.h"

#include "ProfileText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tessaria6::User;
using tessaria6::scenes::AchievementTracker;
using tessaria6::scenes::Level;
using tessaria6::scenes::Star;
using tessaria6::scenes::StatTracker;
using Achievement = AchievementTracker::Achievement;
using List = std::vector<Achievement>;

// Stands in for the rewards the stat tracker reports to: it holds no combos and ignores every
// event, so only the counts matter.
struct NoRewards final : StatTracker::Rewarder {
    int getCombos() const override { return 0; }
    void setCombos(int) override {}
    void onChains(const tessaria::boards::FindChainResults&) override {}
    void onCascade(int) override {}
};

using testsupport::profileFrom;

class Achievements : public testing::Test {
protected:
    // Declared before the stats, which are built from it.
    NoRewards rewards;
    StatTracker stats{rewards, [] {}};
};

TEST_F(Achievements, APollAnswersOnlyWhatTheLevelEarned) {
    User user;
    user.setLevelCompleted(Level::_1_10);
    user.setGotAchievement(Achievement::BOSS_1);
    AchievementTracker tracker(stats, user);
    // Got before the level: its condition holds, and it is not new.
    EXPECT_TRUE(Achievement::BOSS_1.got(user));
    EXPECT_TRUE(tracker.track().empty());

    // The session records the completion before it polls.
    user.setLevelCompleted(Level::_7_10);
    // The poll hands out a reference to a list that it uses again. After the next poll this name
    // refers to the emptied list, so a caller that wants to keep the result must copy it.
    const List& first = tracker.track();
    EXPECT_EQ(first, List{Achievement::BOSS_7});
    // Nothing changed: the same list, now empty.
    const List& second = tracker.track();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.empty());
}

TEST_F(Achievements, TwoAtOnceComeInDeclarationOrder) {
    User user;
    AchievementTracker tracker(stats, user);
    user.setLevelCompleted(Level::_13_10);
    for (int i = 0; i < 50; ++i) user.registerMonsterDestroyed();
    // The level was completed before the monsters were counted, yet the monster achievement comes
    // first: the order is that of the declarations, not of the events.
    EXPECT_EQ(tracker.track(), (List{Achievement::MONSTER_HUNTER, Achievement::BOSS_13}));
}

TEST_F(Achievements, ThresholdsAreInclusive) {
    User user;
    // Gives every star but the last, to stand exactly one short of the condition.
    for (const Star& star : Star::values())
        if (star != Star::NONE && star != Star::_40) user.setGotStar(star);
    EXPECT_FALSE(Achievement::STARS_100_PCT.got(user));
    user.setGotStar(Star::_40);
    EXPECT_TRUE(Achievement::STARS_100_PCT.got(user));

    // Every power at the top but the heroine's; an index without a level counts as level 1.
    for (int index = 0; index < 5; ++index) user.setPowerImprovementLevel(index, 4);
    EXPECT_FALSE(Achievement::VILLAGE_100_PCT.got(user));
    // Level 3 is one short of the top, so the condition still fails. Only level 4 at all six
    // indexes meets it.
    user.setPowerImprovementLevel(5, 3);
    EXPECT_FALSE(Achievement::VILLAGE_100_PCT.got(user));
    user.setPowerImprovementLevel(5, 4);
    EXPECT_TRUE(Achievement::VILLAGE_100_PCT.got(user));
}

TEST_F(Achievements, TheLevelsConqueredCellsCountFromTheProfilesTotal) {
    const User user = profileFrom(R"({"hexagons": 6999})");
    // The profile's total has to be loaded into the stats first. The single cell of the chain then
    // makes 6999 + 1 = 7000, just enough.
    stats.initFrom(user);
    AchievementTracker tracker(stats, user);
    EXPECT_TRUE(tracker.track().empty());
    tessaria::boards::HexagonPool pool;
    tessaria::boards::FindChainResults results(pool);
    tessaria::boards::Hexagon cell;
    tessaria::boards::Hexagon* cells[] = {&cell};
    results.addChain(cells);
    stats.trackChains(results);
    EXPECT_EQ(stats.getHexagons(), 7000);
    EXPECT_EQ(tracker.track(), List{Achievement::SCALE_HOARDER});
    // Asked without a level, the profile's own total counts.
    EXPECT_FALSE(Achievement::SCALE_HOARDER.got(user));
}

TEST_F(Achievements, ProfileCountsBehindEachCondition) {
    const User user = profileFrom(R"({"earnedTavernCoins": 30000, "powerUpUses": 30, "luckyGoldenFound": 2,
        "coinBags": 30, "maxCombosInLevel": 10, "completedPit": 10})");
    // The stats are not loaded from the profile here, so these six conditions are met from the
    // profile's own counts.
    AchievementTracker tracker(stats, user);
    EXPECT_EQ(tracker.track(), (List{Achievement::TAVERN_COIN_HOARDER, Achievement::POWER_UP_USER,
                                     Achievement::LUCKY_GOLDEN, Achievement::COIN_BAGS, Achievement::COMBO_MASTER,
                                     Achievement::THE_PIT}));
    // Each count is one below the value that was enough above, which fixes all six thresholds
    // exactly.
    const User fewer = profileFrom(R"({"earnedTavernCoins": 29999, "powerUpUses": 29, "luckyGoldenFound": 1,
        "coinBags": 29, "maxCombosInLevel": 9, "completedPit": 9})");
    AchievementTracker none(stats, fewer);
    EXPECT_TRUE(none.track().empty());
}

TEST_F(Achievements, PositionsOutsideTheTableNameNoAchievement) {
    // Positions 0 to 15 are valid. One past the end and a negative one give an empty optional.
    EXPECT_EQ(AchievementTracker::getByIndex(0), Achievement::STARS_100_PCT);
    EXPECT_EQ(AchievementTracker::getByIndex(15), Achievement::BOSS_13);
    EXPECT_EQ(AchievementTracker::getByIndex(16), std::nullopt);
    EXPECT_EQ(AchievementTracker::getByIndex(-1), std::nullopt);
    // A profile whose status list is short reads the missing statuses as not got.
    const User user = profileFrom(R"({"achievements": [1]})");
    EXPECT_EQ(user.getAchievementStatus(Achievement::STARS_100_PCT), 1);
    EXPECT_EQ(user.getAchievementStatus(Achievement::BOSS_13), 0);
}

} // namespace
