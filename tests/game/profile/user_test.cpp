/*
 * Checks the player's profile in three ways: setters and getters on a User in memory, the text a
 * profile is read from and written to, and whole files passed through UserManager. A table with
 * two values for each member drives the test of the file's keys, the copy between two profiles and
 * the pass through a StatTracker. Its rows must stay in the order in which the profile visits its
 * fields, because those tests match the two by position. The copy and tracker tests compare the
 * written text of each field before and after the operation. The file tests each work in a
 * temporary folder that is removed afterwards.
 */
#include "game/profile/User.h"
#include "game/profile/StatTracker.h"

#include "NoProfileHost.h"

#include "framework/app/users/UserManager.h"
#include "platform/core/json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tessaria::powers::CardType;
using tessaria6::User;
using zoltra::app::users::TimeRecord;
using Level = tessaria6::scenes::Level;
using Achievement = tessaria6::scenes::AchievementTracker::Achievement;
using FPU = tessaria6::User::FPU;

namespace {

platform::json::Value toJson(const User& user) { return platform::json::toValue(user); }

// Reads the fields and then runs checkValues, so the tests see a profile that has been through
// both steps. Text that cannot be read is not handled here.
User fromText(std::string_view text) {
    User user;
    platform::json::fromValue(platform::json::parse(text, "test"), user, platform::json::Context("test"));
    user.checkValues();
    return user;
}

TEST(User, StoringATimeGrowsTheTablesToItsPlace) {
    User user;
    // Storing at chapter 2, level 4 has to create chapters 0 to 2 and the five places of chapter
    // 2, all from empty tables.
    user.setFirstTime(2, 4, TimeRecord("Eve", 70));
    EXPECT_EQ(user.getFirstTime(2, 4), TimeRecord("Eve", 70));
    // A place created only to reach a later one holds the value -1, which means no time.
    EXPECT_EQ(user.getFirstTime(2, 3).value, -1);
    EXPECT_EQ(user.getFirstTime(1, 0), TimeRecord::NONE);
    // Reads outside the tables on each side: a negative chapter, a chapter far past the end, the
    // level just after the last stored one and a negative level. None of them may grow the tables
    // or fail.
    for (auto [c, l] : {std::pair{-1, 0}, {20, 0}, {2, 5}, {0, -1}}) EXPECT_EQ(user.getFirstTime(c, l), TimeRecord::NONE);
    // A negative index is refused instead of written out of bounds.
    user.setRoyalTime(-1, 2, TimeRecord("Eve", 5));
    // Looks at the first chapter to show that the refused write did not land there instead.
    EXPECT_EQ(user.getRoyalTime(0, 2), TimeRecord::NONE);
}

// Two of the four royal times count: 90 against a first time of 100, and the one at (1, 3) with no
// first time to meet.
TEST(User, CountsRoyalTimesNotWorseThanTheFirstTimesOfRegularLevels) {
    User user;
    user.setFirstTime(0, 0, TimeRecord("p", 100));
    user.setRoyalTime(0, 0, TimeRecord("p", 90));   // counts
    user.setFirstTime(0, 1, TimeRecord("p", 50));
    user.setRoyalTime(0, 1, TimeRecord("p", 60));   // worse than the first time
    // A missing first time needs its own case. Compared as a plain number, the -1 of an empty
    // place would make 60 look worse.
    user.setRoyalTime(1, 3, TimeRecord("p", 60));   // no first time: counts
    user.setRoyalTime(1, 10, TimeRecord("p", 10));  // past the regular levels
    EXPECT_EQ(user.getRoyalTimeCount(), 2);
}

TEST(User, CardStockStaysWithinItsRangeAndKeepsEmptyEntries) {
    struct Case {
        int start; // -1: absent
        int delta;
        int stored;
    };
    // The stock is held between 0 and 999: 997 + 5 would be 1002 and is stored as 999, 10 - 20 is
    // stored as 0, and an absent card counts from 0, so 1500 gives 999 and -5 gives 0.
    for (const Case& c : {Case{-1, 1500, 999}, Case{-1, -5, 0}, Case{997, 5, 999}, Case{10, -20, 0}, Case{3, 4, 7}}) {
        User user;
        // A start of -1 skips this call, so the card has no entry at all when the delta arrives; a
        // start of 0 would have created one.
        if (c.start >= 0) user.accumCard(CardType::SLAYER, c.start);
        user.accumCard(CardType::SLAYER, c.delta);
        EXPECT_EQ(user.getCardCount(CardType::SLAYER), c.stored);
        EXPECT_TRUE(user.hasCardAvailable(CardType::SLAYER)); // an entry of 0 still counts
        EXPECT_FALSE(user.hasCardAvailable(CardType::BARRIER));
        EXPECT_EQ(user.getCardCount(CardType::BARRIER), 0);
    }
}

TEST(User, TheFarthestLevelMovesOnlyForANewRegularLevelFurtherOn) {
    User user;
    // NONE is not recorded as a visit, so the count stays at 0.
    user.setLevelVisited(Level::NONE);
    EXPECT_EQ(user.getVisitedLevelsCount(), 0);
    user.setLevelVisited(Level::_3_2);
    EXPECT_EQ(user.getFarthestLevelVisited(), Level::_3_2);
    // The chapter is compared before the level number: _2_9 has the higher level but lies before
    // _3_2.
    user.setLevelVisited(Level::_2_9); // an earlier chapter
    EXPECT_EQ(user.getFarthestLevelVisited(), Level::_3_2);
    user.setLevelVisited(Level::_3_4);
    EXPECT_EQ(user.getFarthestLevelVisited(), Level::_3_4);

    User again;
    again.setLevelVisited(Level::_5_1);
    // updateFarthestLevel also refuses to move back, and it ignores NONE, so the value set by the
    // visit to _5_1 survives all three calls.
    again.updateFarthestLevel(Level::_1_1);
    again.setLevelVisited(Level::_1_1);
    again.updateFarthestLevel(Level::NONE);
    EXPECT_EQ(again.getFarthestLevelVisited(), Level::_5_1);
    // Already visited: no effect, even though it lies further on.
    User visited = fromText("{visitedLevels: [_9_1], farthestLevel: _2_1}");
    visited.setLevelVisited(Level::_9_1);
    EXPECT_EQ(visited.getFarthestLevelVisited(), Level::_2_1);
    EXPECT_EQ(visited.getVisitedLevelsCount(), 1);
}

TEST(User, CountersAndMembershipLists) {
    User user;
    // Despite its name the setter adds to the count, so two calls with 2 give 4.
    user.setUsedKeys(2);
    user.setUsedKeys(2);
    EXPECT_EQ(user.getUsedKeys(), 4);
    // Takes places 1 to 13 of the level list. Completing _1_1 again afterwards leaves the count at
    // 13, so a level is counted once.
    for (int i = 0; i < 13; ++i) user.setLevelCompleted(Level::values()[static_cast<std::size_t>(i + 1)]);
    user.setLevelCompleted(Level::_1_1);
    EXPECT_EQ(user.getCompletedLevelsCount(), 13);
    // 13 completed levels make a tenth, so the progress is measured against 130 levels.
    EXPECT_FLOAT_EQ(user.getProgress(), 0.1f);

    user.setGotStar(tessaria6::scenes::Star::_3);
    user.setGotStar(tessaria6::scenes::Star::_3);
    EXPECT_EQ(user.getStars(), 1);
    user.setNewMission(tessaria6::scenes::Mission::YELA);
    user.setNewMission(tessaria6::scenes::Mission::FEAR);
    user.removeNewMission(tessaria6::scenes::Mission::YELA);
    EXPECT_FALSE(user.hasNewMission(tessaria6::scenes::Mission::YELA));
    EXPECT_EQ(user.getNewMissionsCount(), 1);
    user.setLastLevelVisited(Level::_4_3);
    // Visiting a regular level moves the last non-mission level along with the last level visited.
    EXPECT_EQ(user.getLastNonMissionLevelVisited(), Level::_4_3);
}

// A count a profile may hold at the largest value its field reads stops there, whatever is added.
TEST(User, CountsStopAtTheirLargestValue) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        // The member's key in the profile text, used below to build a profile that starts just
        // under the limit.
        std::string field;
        std::function<void(User&, int)> add; // adds the amount given, or 1 when it takes none
        std::function<int(const User&)> count;
        // True for counts whose setter takes an amount; only those are tried with a large step as
        // well.
        bool byAmount;
    };
    // The entries mix member function pointers with lambdas that drop the amount, which
    // std::function lets the loop call in the same way.
    const std::vector<Case> cases{
        {"accumCoins", &User::accumulateTotalCoins, &User::getAccumCoins, true},
        {"usedKeys", &User::setUsedKeys, &User::getUsedKeys, true},
        {"earnedTavernCoins", &User::registerTavernCoins, &User::getTavernCoins, true},
        {"victoriesAfterTavern", [](User& u, int) { u.registerVictoryAfterTavern(); }, &User::getVictoryCountAfterTavern, false},
        {"completedPit", [](User& u, int) { u.setGotCompletedPitBattle(); }, &User::getCompletedPitBattles, false},
        {"monstersDestroyed", [](User& u, int) { u.registerMonsterDestroyed(); }, &User::getMonstersDestroyed, false},
        {"powerUpUses", [](User& u, int) { u.usedPowerUp(); }, &User::getPowerUpUses, false},
        {"luckyGoldenFound", [](User& u, int) { u.registerFoundLuckyGolden(); }, &User::getFoundLuckyGoldenCount, false},
        {"coinBags", [](User& u, int) { u.registerCoinBag(); }, &User::getCoinBagsCount, false},
        {"countCardUsed", [](User& u, int) { u.increaseCountCardUsed(); }, &User::getCountCardUsed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Starting one below the maximum, the first addition reaches it exactly and the second
        // would overflow, which is undefined for a signed int. The setter therefore has to stop
        // before it adds, not repair the sum afterwards.
        User user = fromText("{" + c.field + ": " + std::to_string(MAX - 1) + "}");
        c.add(user, 1);
        EXPECT_EQ(c.count(user), MAX);
        c.add(user, 1);
        EXPECT_EQ(c.count(user), MAX);
        if (c.byAmount) {
            c.add(user, 1'000'000);
            EXPECT_EQ(c.count(user), MAX);
        }
    }
}

TEST(User, PowerListsArePaddedToTheirLengthAndIndexesChecked) {
    User user;
    EXPECT_EQ(user.getFPUFill(FPU::MYSTIC), 0);
    user.setFPUFill(FPU::MYSTIC, 700);
    EXPECT_EQ(user.getFPUFill(FPU::MYSTIC), 700);
    // Setting one power's fill must leave the others at 0, even though the list grows to make
    // room.
    EXPECT_EQ(user.getFPUFill(FPU::BLADE), 0);

    // A file may hold a shorter list than the powers need.
    User read = fromText("{fpuFill: [5], fpuLevel: [3]}");
    read.setFPUFill(FPU::TIME_WARP, 40);
    EXPECT_EQ(read.getFPUFill(FPU::BLADE), 5);
    EXPECT_EQ(read.getFPUFill(FPU::TIME_WARP), 40);
    read.setPowerImprovementLevel(5, 4); // the heroine's own power
    EXPECT_EQ(read.getPowerImprovementLevel(0), 3);
    // A power without a stored level reads as level 1, not 0.
    EXPECT_EQ(read.getPowerImprovementLevel(3), 1);
    EXPECT_EQ(read.getPowerImprovementLevel(5), 4);
    // Index 5 is the last valid one. Writes to 6 and -1 are dropped, and reading those places
    // gives level 1, as for a power never improved.
    read.setPowerImprovementLevel(6, 2);
    read.setPowerImprovementLevel(-1, 2);
    EXPECT_EQ(read.getPowerImprovementLevel(6), 1);
    EXPECT_EQ(read.getPowerImprovementLevel(-1), 1);
}

TEST(User, AchievementStatusesAreKeptPerAchievement) {
    User user;
    for (const Achievement a : Achievement::values()) EXPECT_EQ(user.getAchievementStatus(a), 0);
    user.setGotAchievement(Achievement::BOSS_13);
    user.setPendingAchievement(Achievement::BOSS_13);
    user.setPendingAchievement(Achievement::BOSS_13);
    EXPECT_EQ(user.getAchievementStatus(Achievement::BOSS_13), 1);
    // The pending list stores numbers and keeps repeats: BOSS_13 was added twice and appears twice
    // as 15. The status above stays at 1.
    EXPECT_EQ(user.getPendingAchievements(), (std::vector<int>{15, 15}));

    // A file with fewer statuses is padded when read, so every achievement can be set.
    User read = fromText("{achievements: [1, 0]}");
    EXPECT_EQ(read.getAchievementStatus(Achievement::STARS_100_PCT), 1);
    EXPECT_EQ(read.getAchievementStatus(Achievement::THE_PIT), 0);
    read.setGotAchievement(Achievement::THE_PIT);
    EXPECT_EQ(read.getAchievementStatus(Achievement::THE_PIT), 1);
}

TEST(User, CopyingValuesCopiesTheProgressAndSharesNothing) {
    User source;
    source.setName("working copy");
    source.setCoins(300);
    source.setFirstTime(0, 0, TimeRecord("p", 80));
    source.setRoyalTime(0, 0, TimeRecord("p", 70));
    source.setLevelVisited(Level::_2_3);
    source.accumCard(CardType::BARRIER, 2);
    source.setHeroEquipBow(tessaria6::User::HeroEquipBow::ELVEN);

    User target;
    target.setName("active");
    target.setLevelVisited(Level::_9_9);
    // The copy runs from the object it is called on into its argument, here from the working copy
    // into the active profile.
    source.copyValuesTo(target);

    EXPECT_EQ(target.getName(), "active");
    EXPECT_EQ(target.getFarthestLevelVisited(), Level::_9_9); // not copied
    EXPECT_EQ(target.getCoins(), 300);
    EXPECT_TRUE(target.isLevelVisited(Level::_2_3));
    // The list of visited levels is replaced and not merged. The target can therefore keep _9_9 as
    // its farthest level while no longer listing it as visited.
    EXPECT_FALSE(target.isLevelVisited(Level::_9_9));
    EXPECT_EQ(target.getCardCount(CardType::BARRIER), 2);
    EXPECT_EQ(target.getHeroEquipBow(), tessaria6::User::HeroEquipBow::ELVEN);

    // Later changes of either profile's times stay its own.
    source.setFirstTime(0, 0, TimeRecord("p", 60));
    source.setFirstTime(0, 1, TimeRecord("p", 90));
    target.setRoyalTime(0, 0, TimeRecord("p", 50));
    // Still 80 although the source now holds 60, so the tables of times were copied and not
    // shared. The three writes above cover changing an existing time, adding a place and changing
    // the copy.
    EXPECT_EQ(target.getFirstTime(0, 0).value, 80);
    EXPECT_EQ(target.getFirstTime(0, 1), TimeRecord::NONE);
    EXPECT_EQ(source.getRoyalTime(0, 0).value, 70);
}

TEST(User, ANewProfileIsWrittenWithItsNameAlone) {
    User user;
    user.setName("Bo");
    // Members at their default value are left out of the file, so a fresh profile writes nothing
    // but the name just set.
    EXPECT_EQ(platform::json::write(toJson(user)), "{name:Bo}");
}

TEST(User, EveryFieldRoundTripsThroughTheFile) {
    User user;
    user.setName("Eve");
    user.setActive(true);
    user.setCoins(12);
    user.setFirstTime(1, 2, TimeRecord("Eve", 81));
    user.setRoyalTime(0, 0, TimeRecord("Eve", 40));
    user.setGotStar(tessaria6::scenes::Star::_40);
    user.setGotKey(tessaria6::scenes::Key::_8);
    user.setUnlockedDoor(tessaria6::scenes::LockedDoor::_24);
    user.setFPUAvailable(FPU::ZAP);
    user.setFPUFill(FPU::ZAP, 250);
    user.setPowerImprovementLevel(2, 3);
    user.setGotMission(tessaria6::scenes::Mission::LE_FOU);
    user.setLevelCompleted(Level::_10_10);
    user.setLevelVisited(Level::_13_9);
    user.setLastLevelVisited(Level::_13_9);
    user.setGotAchievement(Achievement::COMBO_MASTER);
    user.accumCard(CardType::PENDANT_RELEASED, 1);
    user.setHeroEquipRing(tessaria6::User::HeroEquipRing::MYSTICAL);
    user.setHeroEquipPendant(tessaria6::User::HeroEquipPendant::DEFENDER);
    user.setShowHoverHighlight(false);

    const std::string text = platform::json::write(toJson(user), {platform::json::OutputType::Minimal, true});
    // Enumerations by constant name; time records tagged.
    for (const char* part : {"_40", "_8", "_24", "ZAP", "LE_FOU", "_10_10", "_13_9", "PENDANT_RELEASED", "MYSTICAL",
                             "DEFENDER", "class: zoltra.app.users.TimeRecord"})
        EXPECT_THAT(text, ::testing::HasSubstr(part)) << part << " in " << text;

    const User back = fromText(text);
    // Compares the written forms, which covers every member that differs from its default without
    // needing equality between profiles.
    EXPECT_EQ(platform::json::write(toJson(back)), platform::json::write(toJson(user)));
    EXPECT_EQ(back.getFirstTime(1, 2), TimeRecord("Eve", 81));
    EXPECT_EQ(back.getCardCount(CardType::PENDANT_RELEASED), 1);
    EXPECT_TRUE(back.hasUnlockedDoor(tessaria6::scenes::LockedDoor::_24));
    EXPECT_EQ(back.getLastLevelVisited(), Level::_13_9);
}

// Every member of a profile file under the names typed afresh here (the base profile's first, then
// the game's, in file order), each with two values: `value` away from its default, `other` away
// from `value` (empty: the default, for members with only two values).
struct Member {
    // The key and both values are kept as text so that one table can describe members of every
    // type. An empty other leaves the member out of the text built from it.
    std::string key, value, other;
};

std::vector<Member> everyMember() {
    std::string achievements, otherAchievements;
    // Both lists have one status for each achievement, so no padding is needed and the written
    // text can equal the text read. The ones fall on places 0, 3, 6 and so on in the first list
    // and on 1, 4, 7 in the second, so the lists differ.
    for (std::size_t i = 0; i < Achievement::values().size(); ++i) {
        achievements += std::string(i == 0 ? "" : ", ") + (i % 3 == 0 ? "1" : "0");
        otherAchievements += std::string(i == 0 ? "" : ", ") + (i % 3 == 1 ? "1" : "0");
    }
    return {
        {"name", "Eve", "Ada"},
        {"active", "true", ""},
        {"soundVolume", "0.25", "0.5"},
        {"musicVolume", "0.75", "0.125"},
        {"fullscreen", "true", ""},
        {"savedWhere", "board3-2", "village"},
        {"winw", "1280", "1024"},
        {"winh", "800", "640"},
        {"coins", "12", "99"},
        {"accumCoins", "340", "41"},
        {"score", "9000", "17"},
        {"firstTimes", "[[{class: zoltra.app.users.TimeRecord, owner: Eve, value: 81}]]", "[[], [], [{class: zoltra.app.users.TimeRecord, owner: Ada, value: 12}]]"},
        {"royalTimes", "[[], [{class: zoltra.app.users.TimeRecord, owner: Eve, value: 40}]]", "[[{class: zoltra.app.users.TimeRecord, owner: Ada, value: 9}]]"},
        {"royal_activated", "true", ""},
        {"hoshi", "[_40]", "[_3, _7]"},
        {"keys", "[_8]", "[_2]"},
        {"unlockedDoors", "[_24]", "[_5]"},
        {"fpuFill", "[250, 0, 0, 0, 0]", "[0, 0, 90, 0, 0]"},
        {"fpuAvailable", "[ZAP]", "[BLADE]"},
        {"fpuLevel", "[1, 1, 3, 1, 1, 1]", "[2, 1, 1, 1, 1, 1]"},
        {"usedKeys", "2", "5"},
        {"victoriesAfterTavern", "3", "1"},
        {"missions", "[LE_FOU]", "[YELA]"},
        {"completedMissions", "[FEAR]", "[LE_FOU]"},
        {"completedColoss", "[2]", "[5]"},
        {"newMissions", "[YELA]", "[FEAR]"},
        {"unveiledMissions", "[FEAR]", "[LE_FOU]"},
        {"announceMissions", "[YELA]", "[FEAR]"},
        {"completedPit", "4", "1"},
        {"completedLevels", "[_10_10]", "[_1_1]"},
        {"visitedLevels", "[_13_9]", "[_1_1, _1_2]"},
        {"farthestLevel", "_13_9", "_1_2"},
        {"lastLevelVisited", "_13_9", "_1_2"},
        {"lastNonMissionLevelVisited", "_12_3", "_1_1"},
        {"achievements", "[" + achievements + "]", "[" + otherAchievements + "]"},
        {"pendingAchievements", "[15]", "[3, 4]"},
        {"preludesSeen", "[1]", "[2]"},
        {"cidisSeen", "[4]", "[7]"},
        {"colosseumAvailable", "[2]", "[5]"},
        {"plays", "50", "3"},
        {"chains", "60", "4"},
        {"hexagons", "700", "30"},
        {"cascades", "8", "1"},
        {"combos", "9", "2"},
        {"triggers", "{BOMB: \"4\"}", "{SKULL_GOAL: \"1\"}"},
        {"triggersPeriphery", "{BOMB: \"2\"}", "{SKULL_GOAL: \"3\"}"},
        {"triggersFallFromBoard", "{SKULL_GOAL: \"1\"}", "{BOMB: \"2\"}"},
        {"showHoverHighlight", "false", ""},
        {"gotAllAchievementsDisplayed", "true", ""},
        {"dragonfanteActive", "true", ""},
        {"dragonfanteStatsTotalFillings", "5", "1"},
        {"dragonfantePendingFillings", "6", "2"},
        {"dragonfantePendingPoints", "7", "3"},
        {"countCardUsed", "11", "4"},
        {"cards", "{SLAYER: \"3\"}", "{BARRIER: \"8\"}"},
        {"morphControlScheme", "1", ""},
        {"morphControlSchemeShowHelp", "0", ""},
        {"heroEquipBow", "ELVEN", ""},
        {"heroEquipPendant", "DEFENDER", ""},
        {"heroEquipRing", "MYSTICAL", ""},
        {"pendingClairvoyance", "2", "5"},
        {"aps", "true", ""},
        {"powerChamberTutorialSeen", "true", ""},
        {"monstersDestroyed", "13", "6"},
        {"earnedTavernCoins", "14", "7"},
        {"powerUpUses", "15", "8"},
        {"luckyGoldenFound", "16", "9"},
        {"coinBags", "17", "10"},
        {"maxCombosInLevel", "18", "11"},
    };
}

// The pointer to member chooses which column of the table to use. A member with an empty text is
// skipped and takes its default on reading, and the size check puts a comma before every member
// but the first written.
std::string profileText(const std::vector<Member>& members, std::string Member::*pick) {
    std::string text = "{";
    for (const Member& m : members)
        if (!(m.*pick).empty()) text += (text.size() > 1 ? ", " : "") + m.key + ": " + m.*pick;
    return text + "}";
}

// A field whose key is misspelt in the code makes this file unreadable, or leaves its member out
// when written.
TEST(User, EveryMemberOfTheFileIsReadAndWrittenBackUnderItsName) {
    const std::vector<Member> members = everyMember();
    // Eight members belong to the base profile and 61 to the game's own. A new member needs a row
    // at its place in the file order and a change to this count.
    ASSERT_EQ(members.size(), 8u + 61u);
    const std::string text = profileText(members, &Member::value);

    const User user = fromText(text);
    const platform::json::Value written = toJson(user);
    std::vector<std::string> writtenKeys;
    for (const auto& member : written.asObject()) writtenKeys.push_back(member.first);
    std::vector<std::string> keys;
    for (const Member& member : members) keys.push_back(member.key);
    // Compares the keys as a sequence, so a changed order fails as well as a missing or misspelt
    // key.
    EXPECT_EQ(writtenKeys, keys) << "every member differs from its default, so every one is written";
    // Equal keys do not prove equal contents, so the whole written value is compared with the
    // parsed input too.
    EXPECT_EQ(written, platform::json::parse(text, "test")) << platform::json::write(written);

    // Each member lands in its own field.
    EXPECT_EQ(user.getCoins(), 12);
    EXPECT_EQ(user.getFirstTime(0, 0), TimeRecord("Eve", 81));
    EXPECT_EQ(user.getRoyalTime(1, 0), TimeRecord("Eve", 40));
    EXPECT_TRUE(user.inRoyal());
    EXPECT_TRUE(user.hasUnlockedDoor(tessaria6::scenes::LockedDoor::_24));
    EXPECT_EQ(user.getFPUFill(FPU::BLADE), 250);
    EXPECT_EQ(user.getPowerImprovementLevel(2), 3);
    EXPECT_EQ(user.getUsedKeys(), 2);
    EXPECT_TRUE(user.hasCompletedMission(tessaria6::scenes::Mission::FEAR));
    EXPECT_EQ(user.getFarthestLevelVisited(), Level::_13_9);
    EXPECT_EQ(user.getLastNonMissionLevelVisited(), Level::_12_3);
    EXPECT_EQ(user.getCardCount(CardType::SLAYER), 3);
    EXPECT_EQ(user.getControlScheme(), 1);
    EXPECT_EQ(user.getHeroEquipPendant(), tessaria6::User::HeroEquipPendant::DEFENDER);
    EXPECT_FALSE(user.isShowingHoverHighlight());
    EXPECT_TRUE(user.isAlreadyPlayedSlot());
    EXPECT_EQ(user.getMaxCombosInLevel(), 18);
    EXPECT_FLOAT_EQ(user.getMusicVolume(), 0.75f);
    EXPECT_EQ(user.getWindowHeight(), 800);
}

// Each field of a profile as written alone, by field name, in the profile's own field order.
struct FieldTexts {
    // A list of pairs and not a map, because the tests match it with the member table by position.
    std::vector<std::pair<std::string, std::string>> texts;
    // A template, because the profile calls it once for each field and the fields have different
    // types. Each one is converted on its own, so a field at its default still gets an entry,
    // unlike in the profile file.
    template <class T> void operator()(std::string_view key, T& member) {
        texts.emplace_back(key, platform::json::write(platform::json::toValue(member)));
    }
};

std::vector<std::pair<std::string, std::string>> fieldTexts(User& user) {
    FieldTexts visitor;
    user.fields(visitor);
    return visitor.texts;
}

// The level's working copy is carried back into the active profile: every field goes across but
// the farthest level and the base profile's own (who the player is, and the machine's settings).
TEST(User, CopyingValuesCarriesEveryFieldButTheFarthestLevelAndTheBaseProfile) {
    // The keys the target must keep: the eight of the base profile and the farthest level. Any
    // other key is expected to be copied, so a new member counts as copied unless it is added
    // here.
    const std::set<std::string> kept{"name",     "active", "soundVolume", "musicVolume",  "fullscreen",
                                     "savedWhere", "winw",  "winh",        "farthestLevel"};
    const std::vector<Member> members = everyMember();
    // Written and read back first, so the copy starts from a profile as the game reads it.
    User read = fromText(platform::json::write(toJson(fromText(profileText(members, &Member::value)))));
    // The target is filled from the other column, so each field starts out different from the
    // source and a copy can be told from an untouched field.
    User target = fromText(profileText(members, &Member::other));
    const auto source = fieldTexts(read);
    const auto before = fieldTexts(target);
    read.copyValuesTo(target);
    const auto after = fieldTexts(target);

    // Has to hold before the loop, which uses one index for the member table and for the fields of
    // both profiles.
    ASSERT_EQ(source.size(), members.size()) << "a field of the profile is missing from the member table";
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::string& key = source[i].first;
        ASSERT_EQ(key, members[i].key);
        // With equal values the check below would pass whether or not the field was copied.
        ASSERT_NE(source[i].second, before[i].second) << key << ": both profiles hold the same value";
        const bool copied = !kept.contains(key);
        EXPECT_EQ(after[i].second, copied ? source[i].second : before[i].second)
            << key << (copied ? " is not carried into the target" : " of the target is overwritten");
    }
}

// A level's statistics start from the profile's counts and go back into it: a tracker set up from
// one profile and given to another carries every count across, and nothing else.
TEST(User, ATrackerCarriesEveryCountOfTheProfileAndNothingElse) {
    // The eight members a tracker may change; the test fails if one of them stays behind or if
    // another one moves.
    const std::set<std::string> counts{"plays",    "chains",            "hexagons",           "cascades",
                                       "combos",   "triggers",          "triggersPeriphery", "triggersFallFromBoard"};
    // The tracker works with a rewarder that can be asked for the combos and told a new number.
    // This one keeps the number it is given so that it can hand it back, and ignores the events.
    struct Rewarder : tessaria6::scenes::StatTracker::Rewarder {
        int combos = 0;
        int getCombos() const override { return combos; }
        void setCombos(int value) override { combos = value; }
        void onChains(const tessaria::boards::FindChainResults&) override {}
        void onCascade(int) override {}
    } rewarder;
    const std::vector<Member> members = everyMember();
    User read = fromText(profileText(members, &Member::value));
    User target = fromText(profileText(members, &Member::other));
    const auto source = fieldTexts(read);
    const auto before = fieldTexts(target);
    tessaria6::scenes::StatTracker tracker(rewarder, {});
    tracker.initFrom(read);
    // The counts travel from the first profile through the tracker into the second, and the two
    // profiles never meet directly.
    target.update(tracker);
    const auto after = fieldTexts(target);

    ASSERT_EQ(source.size(), members.size());
    std::set<std::string> carried;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::string& key = source[i].first;
        ASSERT_NE(source[i].second, before[i].second) << key << ": both profiles hold the same value";
        const bool count = counts.contains(key);
        EXPECT_EQ(after[i].second, count ? source[i].second : before[i].second)
            << key << (count ? " is not carried through the tracker" : " is overwritten by the tracker");
        if (after[i].second == source[i].second) carried.insert(key);
    }
    // Gathered from what really arrived, so an entry in counts that names no field of the profile
    // also fails here.
    EXPECT_EQ(carried, counts);
}

// The profile file as the game reads it: values are checked when the file is read.
class ProfileFile : public testing::Test {
protected:
    using NoHost = testsupport::NoProfileHost;

    void SetUp() override {
        // The process id and the test's name go into the folder name, so tests run at the same
        // time in separate processes do not share a folder. Anything left under that name is
        // deleted first.
        folder = platform::FileHandle(fs::temp_directory_path() /
                                      ("tessaria-user-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder.path());
        folder.mkdirs();
    }
    void TearDown() override { fs::remove_all(folder.path()); }

    NoHost host;
    platform::FileHandle folder;
};

TEST_F(ProfileFile, RefusesCountsThatAreNotDecimalAndUnknownConstants) {
    // A count inside a map must be a quoted, unsigned decimal number that fits an int: 12 without
    // quotes is refused, and so is 99999999999, which is above 2147483647. The remaining texts use
    // constants that do not exist or a time that is not a number.
    const std::vector<std::string> broken{
        R"([{name: A, cards: {SLAYER: "12x"}}])",
        R"([{name: A, cards: {SLAYER: "-3"}}])",
        R"([{name: A, cards: {SLAYER: 12}}])",
        R"([{name: A, triggers: {BOMB: "lots"}}])",
        R"([{name: A, triggersFallFromBoard: {SKULL_GOAL: "99999999999"}}])",
        R"([{name: A, farthestLevel: _14_1}])",
        R"([{name: A, hoshi: [_41]}])",
        R"([{name: A, heroEquipBow: CROSSBOW}])",
        R"([{name: A, firstTimes: [[{class: zoltra.app.users.TimeRecord, value: fast}]]}])",
    };
    for (const std::string& text : broken) {
        const platform::FileHandle file = folder.child("users.json");
        // A refused file is moved aside, so the folder is emptied for each text to keep one case's
        // leftovers from the next.
        fs::remove_all(folder.path());
        folder.mkdirs();
        file.writeText(text);
        zoltra::app::users::UserManager users(host, file, User::userClass());
        users.readAll();
        // Stops the test when no failure was reported, because the last check reads through it.
        ASSERT_TRUE(users.getReadFailure()) << text;
        EXPECT_EQ(users.getSize(), 0);
        // The refused file must survive unchanged under its new name, so the player's data is not
        // lost when it cannot be read.
        EXPECT_EQ(platform::FileHandle(users.getReadFailure()->movedTo).readText(), text);
    }
}

TEST_F(ProfileFile, SavedProfilesReadBackAsTheGamesProfile) {
    const platform::FileHandle file = folder.child("users.json");
    {
        // The first manager is gone before the second is made, so the values checked at the end
        // can only have come from the file.
        zoltra::app::users::UserManager users(host, file, User::userClass());
        ASSERT_EQ(users.createPlayer("Eve"), zoltra::app::users::UserManager::ProfileError::NONE);
        // The pointer leads into a profile held by the manager, so it is used only inside this
        // scope. The null check has to stop the test before the first use.
        User* eve = User::of(users.getUser(0));
        ASSERT_NE(eve, nullptr);
        eve->accumCard(CardType::HEALTH_50, 3);
        eve->setMorphControlScheme(1);
        ASSERT_TRUE(users.saveAll());
    }
    zoltra::app::users::UserManager users(host, file, User::userClass());
    users.readAll();
    ASSERT_FALSE(users.getReadFailure());
    const User* eve = User::of(users.getUser(0));
    ASSERT_NE(eve, nullptr);
    EXPECT_EQ(eve->getCardCount(CardType::HEALTH_50), 3);
    EXPECT_EQ(eve->getControlScheme(), 1);
}

} // namespace
