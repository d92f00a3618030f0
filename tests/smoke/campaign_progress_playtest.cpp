// The campaign's first three chapters won by one new player in the real game (board scene, level
// hub, session, the saved profile file), each level from its stored solution: after every level
// the saved profile holds what the campaign ledger says it leaves (stars, keys, spent keys, doors,
// completed levels, each by name), and coins of the chests plus those of the caskets picked in the
// victory windows, which the windows' own figures tell. The window is not looked at here. The
// debug tree plays the first chapter only.

#include "game/levels/CampaignLedger.h"
#include "game/scenes/Level.h"

#include "PlayCount.h"
#include "SmokeTraces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tessaria6;
using Game = smoke::TracedGame;

namespace {

const int LAST_CHAPTER = static_cast<int>(playtests::count(1, 3));

template <class T> std::vector<std::string> namesOf(const std::vector<T>& constants) {
    std::vector<std::string> out;
    for (const T& constant : constants) out.emplace_back(constant.name());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(CampaignProgress, TheSavedProfileFollowsTheLedgerThroughTheFirstThreeChapters) {
    const levels::CampaignLedger ledger =
        levels::CampaignLedger::read(platform::FileHandle(smoke::FIXTURES / "campaign" / "profile-ledger.txt"));
    Game g("campaign-progress");
    smoke::activePlayer(g.game, "Sela");
    std::vector<scenes::Star> stars;
    std::vector<scenes::Key> keys;
    std::vector<scenes::LockedDoor> doors;
    std::vector<std::string> completed;
    int caskets = 0;
    int played = 0;
    for (const levels::LedgerLine& line : ledger.lines) {
        if (line.place.chapter > LAST_CHAPTER) break;
        SCOPED_TRACE(line.levelName());
        const levels::LevelTrace trace = Game::traceOf(line.levelName());
        scenes::SceneBoard* scene = g.enter(line.place.chapter, line.place.sublevel, trace.seed);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
        g.play(*scene, trace);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        caskets += g.pickCasket(g.victoryWindow(*scene));
        ++played;

        stars.insert(stars.end(), line.tookStars.begin(), line.tookStars.end());
        keys.insert(keys.end(), line.tookKeys.begin(), line.tookKeys.end());
        doors.insert(doors.end(), line.tookDoors.begin(), line.tookDoors.end());
        completed.emplace_back(scenes::Level::get(line.place.chapter, line.place.sublevel).name());
        const platform::json::Value saved = g.data.profile("Sela");
        EXPECT_EQ(sorted(smoke::storedNames(saved, "hoshi")), namesOf(stars));
        EXPECT_EQ(sorted(smoke::storedNames(saved, "keys")), namesOf(keys));
        EXPECT_EQ(sorted(smoke::storedNames(saved, "unlockedDoors")), namesOf(doors));
        EXPECT_EQ(smoke::storedCount(saved, "usedKeys"), line.usedKeys);
        EXPECT_EQ(static_cast<int>(smoke::storedNames(saved, "hoshi").size()), line.stars);
        EXPECT_EQ(static_cast<int>(smoke::storedNames(saved, "keys").size()), line.keys);
        EXPECT_EQ(static_cast<int>(smoke::storedNames(saved, "unlockedDoors").size()), line.doors);
        EXPECT_EQ(smoke::storedCount(saved, "coins"), line.chestCoins + caskets);
        EXPECT_EQ(sorted(smoke::storedNames(saved, "completedLevels")), sorted(completed));
        EXPECT_EQ(static_cast<int>(completed.size()), line.completed);
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(played, LAST_CHAPTER * 10);
    if (LAST_CHAPTER < 3) return;
    const User& player = g.active();
    EXPECT_EQ(player.getStars(), 6);
    EXPECT_EQ(player.getKeys(), 19);
    EXPECT_EQ(player.getUnlockedDoorCount(), 16);
}

// 2-4 on its own, in every tree: its enemies' portraits are put back in their column while a
// chain's hit still shakes one of them, and the board must wait for the next click all the same.
TEST(CampaignProgress, TwoFourIsWonWhileAPortraitShakesAsAnEnemyFalls) {
    Game g("campaign-progress-2-4");
    smoke::activePlayer(g.game, "Sela");
    const levels::LevelTrace trace = Game::traceOf("2-4");
    scenes::SceneBoard* scene = g.enter(2, 4, trace.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    g.play(*scene, trace);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(scene->getBoardHub()->isWon());
}
