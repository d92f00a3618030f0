/*
 * Decides which achievements a profile has earned and reports the newly earned ones. The
 * constructor copies the stored statuses into a map; a poll then tests the conditions against the
 * live profile and statistics and marks what it reports, so a later poll leaves it out. Nothing is
 * written back to the profile here.
 */
#include "game/campaign/AchievementTracker.h"

#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"

namespace tessaria6::scenes {

namespace {
// These are inclusive minimums: 6999 hexagons fall short, 7000 suffice.
constexpr int HEXAGONS = 7000;
constexpr int MONSTERS = 50;
constexpr int TAVERN_COINS = 30000;
constexpr int POWER_UPS = 30;
constexpr int LUCKY_GOLDEN_FINDS = 2;
constexpr int COIN_BAG_FINDS = 30;
constexpr int COMBOS_IN_A_LEVEL = 10;
constexpr int ROYAL_TIMES = 10;
constexpr int PIT_BATTLES = 10;

// One power below the top is enough to fail: levels 4, 4, 4, 4, 4, 3 give false.
bool allPowersAtTheTop(const AchievementTracker::Profile& user) {
    for (int index = 0; index < AchievementTracker::MAX_POWERS; ++index)
        if (user.getPowerImprovementLevel(index) < AchievementTracker::MAX_POWER_LEVEL) return false;
    return true;
}
} // namespace

bool AchievementTracker::Achievement::got(const Profile& user, const LevelStatistics* statTracker) const {
    using A = Achievement;
    if (*this == A::STARS_100_PCT) return user.getStars() >= Star::getCount();
    if (*this == A::SCALE_HOARDER) return (statTracker ? statTracker->getHexagons() : user.getHexagons()) >= HEXAGONS;
    if (*this == A::MONSTER_HUNTER) return user.getMonstersDestroyed() >= MONSTERS;
    if (*this == A::TAVERN_COIN_HOARDER) return user.getTavernCoins() >= TAVERN_COINS;
    if (*this == A::DOORS_100_PCT) return user.getUnlockedDoorCount() >= LockedDoor::getCount();
    if (*this == A::POWER_UP_USER) return user.getPowerUpUses() >= POWER_UPS;
    if (*this == A::LUCKY_GOLDEN) return user.getFoundLuckyGoldenCount() >= LUCKY_GOLDEN_FINDS;
    if (*this == A::COIN_BAGS) return user.getCoinBagsCount() >= COIN_BAG_FINDS;
    if (*this == A::COMBO_MASTER) return user.getMaxCombosInLevel() >= COMBOS_IN_A_LEVEL;
    if (*this == A::THE_ROYAL) return user.getRoyalTimeCount() >= ROYAL_TIMES;
    if (*this == A::THE_PIT) return user.getCompletedPitBattles() >= PIT_BATTLES;
    if (*this == A::VILLAGE_100_PCT) return allPowersAtTheTop(user);
    if (*this == A::BOSS_1) return user.isLevelCompleted(Level::_1_10);
    if (*this == A::BOSS_7) return user.isLevelCompleted(Level::_7_10);
    if (*this == A::BOSS_12) return user.isLevelCompleted(Level::_12_10);
    // BOSS_13 is what remains after the tests above, so a new achievement without its own line
    // would be judged by this level.
    return user.isLevelCompleted(Level::_13_10);
}

AchievementTracker::AchievementTracker(const LevelStatistics& statTracker, const Profile& user)
    : statTracker(statTracker), user(user) {
    loadUserAchievements();
}

// Overwrites the marks set by track(): calling this again before the profile holds a reported
// achievement lets it be reported twice.
void AchievementTracker::loadUserAchievements() {
    for (const Achievement& achievement : Achievement::values())
        gotAchievement[achievement] = user.getAchievementStatus(achievement) > 0;
}

const std::vector<AchievementTracker::Achievement>& AchievementTracker::track() {
    // The caller holds a reference to this member, so the previous result is lost here unless it
    // was copied.
    newAchievements.clear();
    for (const Achievement& achievement : Achievement::values()) {
        bool& got = gotAchievement[achievement];
        if (achievement.got(user, &statTracker) && !got) {
            got = true;
            newAchievements.push_back(achievement);
        }
    }
    return newAchievements;
}

} // namespace tessaria6::scenes
