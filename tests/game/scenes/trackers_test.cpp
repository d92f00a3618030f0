/*
 * Checks how playing time and play statistics are counted, formatted and handed to the profile.
 * The time tests drive TimeTracker with a clock they move by hand, and the format tests give it
 * patterns that fit and patterns that do not. The statistics tests start a StatTracker from a
 * profile, report plays, falls, chains and settling boards to it and compare its totals, while a
 * fake rewarder and a counting callback record what it passes on. At the end the totals go back
 * into a User.
 */
#include "game/strings/MessageBase.h"
#include "game/strings/StringsTableQyr.h"
#include "game/profile/User.h"
#include "game/profile/StatTracker.h"
#include "game/scenes/TimeTracker.h"

#include "framework/app/assets/custom/StringFiles.h"
#include "platform/core/json/Json.h"

#include "ProfileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using tessaria::boards::Hexagon;
using tessaria::boards::Trigger;
using tessaria6::CountMap;
using tessaria6::MessageBase;
using tessaria6::StringsTableQyr;
using tessaria6::User;
using tessaria6::scenes::StatTracker;
using tessaria6::scenes::TimeTracker;

namespace {

// ---- time tracker

class PlayTime : public testing::Test {
protected:
    // The clock, in milliseconds. It is declared before the tracker, whose lambda reads it, so it
    // is set by the time the tracker is built.
    std::int64_t now = 1'000'000;
    TimeTracker tracker{[this] { return now; }};
    void wait(std::int64_t ms) { now += ms; }
};

// A running pause counts as elapsed time until resume takes it out: 10 + 5 reads as 15, then the 5
// drop out and 2 more give 12.
TEST_F(PlayTime, APauseDropsOutOnResume) {
    tracker.start();
    wait(10'000);
    tracker.pause();
    wait(5'000);
    EXPECT_EQ(tracker.getElapsedTime(), 15); // read during the pause: still growing
    tracker.resume();
    wait(2'000);
    EXPECT_EQ(tracker.getElapsedTime(), 12);
    EXPECT_EQ(tracker.getElapsedTimeInMillisecons(), 12'000);
}

TEST_F(PlayTime, RepeatedPausesAndResumesWithoutAPauseChangeNothing) {
    tracker.start();
    tracker.resume(); // no pause: nothing
    wait(3'000);
    tracker.pause();
    wait(4'000);
    tracker.pause(); // keeps the first pause's amount
    tracker.resume();
    // The pause from 3 s to 7 s is dropped. Had the second pause call started it anew, nothing
    // would drop out and this would read 7'000.
    EXPECT_EQ(tracker.getElapsedTimeInMillisecons(), 3'000);
    EXPECT_FALSE(tracker.isPaused());
    tracker.halt();
    EXPECT_TRUE(tracker.isHalted());
    wait(1'000);
    EXPECT_EQ(tracker.getElapsedTime(), 4); // halting leaves the clock alone
}

TEST_F(PlayTime, ATrackerThatNeverStartedIsNotStarted) {
    EXPECT_FALSE(tracker.isStarted());
    tracker.start();
    EXPECT_TRUE(tracker.isStarted());
    EXPECT_EQ(tracker.getStartTime(), 1'000'000);
}

// Times below 3600 seconds use the minutes pattern, 3600 and above the hours pattern. Hours do not
// wrap into days: 90061 is 25 * 3600 + 61, so 25:01:01.
TEST(TimeFormat, FillsTheMessagePatternsThroughTheCheckedFormatter) {
    StringsTableQyr strings;
    zoltra::app::assets::custom::StringFiles::readStringsTable("time.hours=%d:%02d:%02d\ntime.minutes=%d:%02d", strings);
    MessageBase messages;
    messages.init(&strings, "messages");
    struct Case {
        std::int64_t seconds;
        std::string text;
    };
    for (const Case& c : {Case{59, "0:59"}, Case{3600, "1:00:00"}, Case{3599, "59:59"}, Case{0, "0:00"},
                          Case{90061, "25:01:01"}})
        EXPECT_EQ(TimeTracker::format(messages, c.seconds), c.text) << c.seconds;
}

// The first pattern wants four strings where three numbers are given, and printf would read those
// numbers as pointers; the second has room for one number of two. Both give way to a built-in
// layout: 3725 is 3600 + 2 * 60 + 5, so 1:02:05.
TEST(TimeFormat, APatternThatDoesNotFitIsNeverExecuted) {
    StringsTableQyr strings;
    zoltra::app::assets::custom::StringFiles::readStringsTable("time.hours=%s %s %s %s\ntime.minutes=%d min", strings);
    MessageBase messages;
    messages.init(&strings, "messages");
    EXPECT_EQ(TimeTracker::format(messages, 3725), "1:02:05");
    EXPECT_EQ(TimeTracker::format(messages, 65), "1:05");
}

// ---- statistics tracker

class FakeRewarder : public StatTracker::Rewarder {
public:
    // The combo count lives in the rewarder: the tracker's initFrom sets it here, and getCombos
    // and the profile update read it back.
    int combos = 0;
    std::vector<int> cascades;
    int chainResults = 0;
    int getCombos() const override { return combos; }
    void setCombos(int n) override { combos = n; }
    void onChains(const tessaria::boards::FindChainResults&) override { ++chainResults; }
    void onCascade(int count) override { cascades.push_back(count); }
};

using testsupport::profileFrom;

// Entries stand in the order in which their names were first counted, so comparing them with a
// vector checks that order too.
std::vector<CountMap::Entry> entries(const CountMap& map) { return map.entries(); }

class Statistics : public testing::Test {
protected:
    FakeRewarder rewarder;
    int updates = 0;
    StatTracker tracker{rewarder, [this] { ++updates; }};

    // Cells carrying the given tokens.
    std::vector<Hexagon> cells(std::initializer_list<Trigger> tokens) {
        std::vector<Hexagon> out(tokens.size());
        std::size_t i = 0;
        for (Trigger t : tokens) out[i++].setTrigger(t);
        return out;
    }
    // The pointers lead into list, so it must outlive them and must not grow. The non-const
    // reference keeps a temporary from being passed.
    static std::vector<Hexagon*> pointers(std::vector<Hexagon>& list) {
        std::vector<Hexagon*> out;
        for (Hexagon& h : list) out.push_back(&h);
        return out;
    }
};

// initFrom replaces earlier counts instead of adding to them, as the empty profile shows, and does
// not run the update callback.
TEST_F(Statistics, StartsFromTheProfilesTotals) {
    const User user = profileFrom(
        R"({plays: 5, chains: 3, hexagons: 12, cascades: 1, combos: 4, triggers: {BOMB: "2", STAR: "1"}})");
    tracker.initFrom(user);
    EXPECT_EQ(tracker.getPlays(), 5);
    EXPECT_EQ(tracker.getChains(), 3);
    EXPECT_EQ(tracker.getHexagons(), 12);
    EXPECT_EQ(tracker.getCascades(), 1);
    EXPECT_EQ(tracker.getCombos(), 4);
    EXPECT_EQ(entries(tracker.getTriggers()), (std::vector<CountMap::Entry>{{"BOMB", 2}, {"STAR", 1}}));
    EXPECT_TRUE(tracker.getTriggersPeriphery().empty());
    EXPECT_EQ(updates, 0);

    const User empty;
    tracker.initFrom(empty);
    EXPECT_TRUE(tracker.getTriggers().empty());
    EXPECT_EQ(rewarder.combos, 0);
}

// DEFAULT marks a cell without a token and stays out of the map. The update callback runs even
// when nothing was counted, which makes three calls with the play and the first fall.
TEST_F(Statistics, CountsTokensByNameAndSkipsCellsWithout) {
    tracker.trackPlay();
    EXPECT_EQ(tracker.getPlays(), 1);
    auto fallen = cells({Trigger::SKULL_GOAL, Trigger::DEFAULT, Trigger::SKULL_GOAL, Trigger::CHEST});
    tracker.trackFallFromBoard(pointers(fallen));
    EXPECT_EQ(entries(tracker.getTriggersFallFromBoard()), (std::vector<CountMap::Entry>{{"SKULL_GOAL", 2}, {"CHEST", 1}}));
    auto none = cells({Trigger::DEFAULT});
    tracker.trackFallFromBoard(pointers(none));
    EXPECT_EQ(tracker.getTriggersFallFromBoard().size(), 2u);
    EXPECT_EQ(updates, 3);
}

// One result with two chains adds 2 chains and 3 + 4 = 7 cells, with or without tokens, but
// reaches the rewarder and the update callback once.
TEST_F(Statistics, ChainResultsCountChainsCellsAndTokens) {
    tessaria::boards::HexagonPool pool;
    tessaria::boards::FindChainResults results(pool);
    auto first = cells({Trigger::BOMB, Trigger::DEFAULT, Trigger::BOMB});
    auto second = cells({Trigger::DEFAULT, Trigger::STAR, Trigger::DEFAULT, Trigger::DEFAULT});
    results.addChain(pointers(first));
    results.addChain(pointers(second));
    tracker.trackChains(results);
    EXPECT_EQ(tracker.getChains(), 2);
    EXPECT_EQ(tracker.getHexagons(), 7);
    EXPECT_EQ(entries(tracker.getTriggers()), (std::vector<CountMap::Entry>{{"BOMB", 2}, {"STAR", 1}}));
    EXPECT_EQ(rewarder.chainResults, 1);
    EXPECT_EQ(updates, 1);

    // Cells without tokens change the counts and not the token map.
    tessaria::boards::FindChainResults plain(pool);
    auto bare = cells({Trigger::DEFAULT, Trigger::DEFAULT, Trigger::DEFAULT});
    plain.addChain(pointers(bare));
    tracker.trackChains(plain);
    EXPECT_EQ(tracker.getHexagons(), 10);
    EXPECT_EQ(tracker.getTriggers().size(), 2u);
    tracker.trackPeriphery(plain); // a search without periphery counts nothing there
    EXPECT_TRUE(tracker.getTriggersPeriphery().empty());
}

// trackStabilize opens a cascade. The first result after it goes to the rewarder as 1 but leaves
// the total alone; the second and third raise the total to 1 and 2. resetCascade closes it, and
// results add no cascade until the next settling, when the rewarder hears 1 again.
TEST_F(Statistics, CascadesCountFromTheSecondResultAfterTheBoardSettled) {
    tessaria::boards::HexagonPool pool;
    tessaria::boards::FindChainResults results(pool);
    auto group = cells({Trigger::DEFAULT, Trigger::DEFAULT, Trigger::DEFAULT});
    results.addChain(pointers(group));

    tracker.trackChains(results); // no settling yet: never a cascade
    tracker.trackChains(results);
    EXPECT_EQ(tracker.getCascades(), 0);
    EXPECT_TRUE(rewarder.cascades.empty());

    std::vector<int> cascadesAfter;
    tracker.trackStabilize();
    for (int i = 0; i < 3; ++i) {
        tracker.trackChains(results);
        tracker.trackStabilize(); // within the same cascade it does not start over
        cascadesAfter.push_back(tracker.getCascades());
    }
    EXPECT_EQ(cascadesAfter, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rewarder.cascades, (std::vector<int>{1, 2, 3}));

    tracker.resetCascade();
    tracker.trackChains(results);
    EXPECT_EQ(tracker.getCascades(), 2);
    tracker.trackStabilize();
    tracker.trackChains(results);
    EXPECT_EQ(rewarder.cascades, (std::vector<int>{1, 2, 3, 1}));
}

// Plays, chains, cells and tokens are added up, so BOMB becomes 2 + 1 = 3, and a name new to the
// tracker goes to the end. Cascades are not summed: 7 and 3 leave 7, not 10.
TEST_F(Statistics, AccumulatingMergesTheOtherTrackersCounts) {
    tracker.initFrom(profileFrom(R"({plays: 1, cascades: 7, triggers: {BOMB: "2", STAR: "1"}})"));
    FakeRewarder otherRewarder;
    StatTracker other(otherRewarder, {});
    other.initFrom(profileFrom(R"({plays: 2, chains: 4, hexagons: 9, cascades: 3, triggers: {KEY: "5", BOMB: "1"}})"));
    updates = 0;
    tracker.accumulate(other);
    EXPECT_EQ(tracker.getPlays(), 3);
    EXPECT_EQ(tracker.getChains(), 4);
    EXPECT_EQ(tracker.getHexagons(), 9);
    EXPECT_EQ(tracker.getCascades(), 7);
    EXPECT_EQ(entries(tracker.getTriggers()), (std::vector<CountMap::Entry>{{"BOMB", 3}, {"STAR", 1}, {"KEY", 5}}));
    EXPECT_EQ(updates, 4); // once per map, and once at the end
}

// From a profile whose counts stand one below their largest value: a play, a chain and a merge
// each bring them to it and no further.
TEST_F(Statistics, CountsStopAtTheirLargestValue) {
    constexpr int MAX = std::numeric_limits<int>::max();
    const std::string below = std::to_string(MAX - 1);
    tracker.initFrom(profileFrom("{plays: " + below + ", chains: " + below + ", hexagons: " + below +
                                 ", cascades: " + below + ", triggers: {BOMB: \"" + below + "\"}}"));
    tessaria::boards::HexagonPool pool;
    tessaria::boards::FindChainResults results(pool);
    // Three cells with two bombs step past the limit from one below it, where a plain int addition
    // would overflow, so the sums must be capped and not just stop at an exact hit.
    auto chain = cells({Trigger::BOMB, Trigger::DEFAULT, Trigger::BOMB});
    results.addChain(pointers(chain));
    tracker.trackStabilize();
    for (int i = 0; i < 3; ++i) {
        tracker.trackPlay();
        tracker.trackChains(results);
        SCOPED_TRACE(i);
        EXPECT_EQ(tracker.getPlays(), MAX);
        EXPECT_EQ(tracker.getChains(), MAX);
        EXPECT_EQ(tracker.getHexagons(), MAX);
        EXPECT_EQ(tracker.getCascades(), i == 0 ? MAX - 1 : MAX); // from the second result on
        EXPECT_EQ(entries(tracker.getTriggers()), (std::vector<CountMap::Entry>{{"BOMB", MAX}}));
    }
    FakeRewarder otherRewarder;
    StatTracker other(otherRewarder, {});
    other.initFrom(profileFrom("{plays: " + std::to_string(MAX) + ", chains: 5, hexagons: " + std::to_string(MAX) +
                               ", triggers: {BOMB: \"" + std::to_string(MAX) + "\"}}"));
    tracker.accumulate(other);
    EXPECT_EQ(tracker.getPlays(), MAX);
    EXPECT_EQ(tracker.getChains(), MAX);
    EXPECT_EQ(tracker.getHexagons(), MAX);
    EXPECT_EQ(entries(tracker.getTriggers()), (std::vector<CountMap::Entry>{{"BOMB", MAX}}));
}

// update overwrites the user's numbers, as the tracker has already started from a profile's totals
// and adding would count them twice. Plays become 5 + 1 = 6, not 7, and the old BOMB entry goes.
TEST_F(Statistics, TheProfileTakesTheLevelsStatistics) {
    tracker.initFrom(profileFrom(R"({plays: 5, combos: 2, triggersPeriphery: {ROCK_GOAL: "1"}})"));
    tracker.trackPlay();
    auto fallen = cells({Trigger::SKULL_GOAL});
    tracker.trackFallFromBoard(pointers(fallen));
    rewarder.combos = 6;

    User user = profileFrom(R"({plays: 1, triggers: {BOMB: "9"}})");
    user.update(tracker);
    EXPECT_EQ(user.getPlays(), 6);
    EXPECT_EQ(user.getCombos(), 6);
    EXPECT_TRUE(user.getTriggers().empty());
    EXPECT_EQ(user.getTriggersPeriphery().get("ROCK_GOAL"), 1);
    EXPECT_EQ(user.getTriggersFallFromBoard().get("SKULL_GOAL"), 1);
    // Written back as decimal text.
    const std::string text = platform::json::write(platform::json::toValue(user));
    EXPECT_THAT(text, ::testing::HasSubstr(R"(SKULL_GOAL:"1")")) << text;
}

} // namespace
