// The campaign's stored solutions played in campaign order by one player: each level is entered
// holding the keys left from the levels before it and owning what they gave, each ends in a win,
// and at the end every star, key and door of the shipped chapters has been taken or opened. Then
// every level replayed with all of that owned (its star, keys and doors left off) is won again.
// The debug and sanitizer trees play the first levels only.

#include "CampaignFiles.h"
#include "PlayCount.h"

#include "game/levels/LevelRun.h"
#include "game/levels/LevelTrace.h"
#include "game/levels/OwnedTokens.h"
#include "game/campaign/Star.h"

#include <gtest/gtest.h>

namespace {

using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::LevelTrace;
using tessaria6::levels::OwnedTokens;
using tessaria6::levels::RunOutcome;

constexpr int LAST_CHAPTER = 13;

std::filesystem::path solutionsDir() { return campaign::fixturesDir() / "solutions" / "campaign"; }

LevelTrace traceOf(const std::string& name, bool replayed) {
    return LevelTrace::read(platform::FileHandle(solutionsDir() / (name + (replayed ? "-replayed" : "") + "-trace.json")));
}

// Plays the trace on its level holding `keys` spare keys and owning `owned`; the level's record.
RunOutcome play(const campaign::LevelFile& file, const LevelTrace& trace, const OwnedTokens& owned, int keys,
                OwnedTokens* taken = nullptr, int* keysLeft = nullptr) {
    const auto record = tessaria6::LevelQyr::read(platform::FileHandle(file.path));
    HeadlessLevel level(record, file.path.string(), file.place, static_cast<std::uint64_t>(trace.seed), owned.collected());
    level.host().availableKeys = keys;
    tessaria6::levels::TracePlayer player(trace);
    const RunOutcome outcome = tessaria6::levels::runLevel(level, player, trace.turns + 1);
    if (taken) *taken = {level.stars, level.keys, level.doors};
    if (keysLeft) *keysLeft = level.host().availableKeys;
    return outcome;
}

TEST(CampaignSolutions, PlayedInOrderByOnePlayerTheyTakeEveryStarKeyAndDoor) {
    const auto files = campaign::levelFiles();
    const auto played = std::min(files.size(), static_cast<std::size_t>(playtests::count(5, static_cast<long long>(files.size()))));
    OwnedTokens owned;
    int keys = 0;
    for (std::size_t i = 0; i < played; ++i) {
        const auto& file = files[i];
        SCOPED_TRACE(file.name);
        // After a chapter not shipped yet, the player holds what the tables leave, not what the
        // files played so far left.
        if (i > 0 && file.place.chapter > files[i - 1].place.chapter + 1)
            keys = campaign::tableBalanceBefore(file.place.chapter, file.place.sublevel);
        const LevelTrace trace = traceOf(file.name, false);
        ASSERT_FALSE(trace.replayed);
        EXPECT_EQ(trace.keys, keys) << "the solution is played holding other spare keys than the campaign leaves";
        OwnedTokens taken;
        int left = 0;
        const RunOutcome outcome = play(file, trace, owned, keys, &taken, &left);
        ASSERT_EQ(outcome.end, RunOutcome::End::WIN);
        EXPECT_EQ(outcome.turns, trace.turns);
        // Everything the level places is taken, and only that.
        const auto record = tessaria6::LevelQyr::read(platform::FileHandle(file.path));
        const OwnedTokens placed = OwnedTokens::of(record, file.place);
        EXPECT_EQ(taken.stars, placed.stars);
        EXPECT_EQ(std::set(taken.keys.begin(), taken.keys.end()), std::set(placed.keys.begin(), placed.keys.end()));
        EXPECT_EQ(std::set(taken.doors.begin(), taken.doors.end()), std::set(placed.doors.begin(), placed.doors.end()));
        EXPECT_GE(left, 0);
        keys = left;
        owned.add(taken);
    }
    if (played < files.size()) return;
    // The table's stars, keys and doors of the chapters shipped so far.
    const auto shipped = campaign::shippedChapters();
    const auto inShipped = [&](int chapter) { return chapter <= LAST_CHAPTER && shipped.count(chapter) > 0; };
    int stars = 0, tableKeys = 0, tableDoors = 0;
    for (const auto& star : tessaria6::scenes::Star::values()) stars += star != tessaria6::scenes::Star::NONE && inShipped(star.getLevel());
    for (const auto& key : tessaria6::scenes::Key::values()) tableKeys += key != tessaria6::scenes::Key::NONE && inShipped(key.getLevel());
    for (const auto& door : tessaria6::scenes::LockedDoor::values())
        tableDoors += door != tessaria6::scenes::LockedDoor::NONE && inShipped(door.getLevel());
    EXPECT_EQ(static_cast<int>(owned.stars.size()), stars);
    EXPECT_EQ(static_cast<int>(owned.keys.size()), tableKeys);
    EXPECT_EQ(static_cast<int>(owned.doors.size()), tableDoors);
    EXPECT_EQ(keys, campaign::tableBalanceBefore(files.back().place.chapter + 1, 0));
}

TEST(CampaignSolutions, EveryLevelReplayedWithWhatItGaveOwnedIsWonAgain) {
    const auto files = campaign::levelFiles();
    const auto played = std::min(files.size(), static_cast<std::size_t>(playtests::count(5, static_cast<long long>(files.size()))));
    for (std::size_t i = 0; i < played; ++i) {
        const auto& file = files[i];
        SCOPED_TRACE(file.name);
        const LevelTrace trace = traceOf(file.name, true);
        ASSERT_TRUE(trace.replayed);
        const auto record = tessaria6::LevelQyr::read(platform::FileHandle(file.path));
        OwnedTokens taken;
        const RunOutcome outcome = play(file, trace, OwnedTokens::of(record, file.place), trace.keys, &taken);
        ASSERT_EQ(outcome.end, RunOutcome::End::WIN);
        EXPECT_EQ(outcome.turns, trace.turns);
        EXPECT_TRUE(taken.stars.empty() && taken.keys.empty() && taken.doors.empty());
    }
}

} // namespace
