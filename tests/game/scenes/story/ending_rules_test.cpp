// Where the results page leads a profile, and the achievements rating it shows; where a story
// leads when it ends, and what the profile keeps of it.

#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Level.h"
#include "game/scenes/story/SceneCidiVN.h"
#include "game/scenes/story/SceneEnding.h"
#include "game/scenes/story/StoryTexts.h"

#include <gtest/gtest.h>

#include <string>

using tessaria6::SceneNames;
using tessaria6::User;
using tessaria6::scenes::AchievementTracker;
using tessaria6::scenes::Level;
using tessaria6::scenes::SceneCidiVN;
using tessaria6::scenes::SceneEnding;
using tessaria6::scenes::StoryTexts;

namespace {

void completeLevels(User& user, int count) {
    int done = 0;
    for (int chapter = 1; chapter <= 14 && done < count; ++chapter)
        for (int level = 1; level <= 10 && done < count; ++level) {
            const Level l = Level::get(chapter, level);
            if (l == Level::NONE || user.isLevelCompleted(l)) continue;
            user.setLevelCompleted(l);
            ++done;
        }
    ASSERT_EQ(user.getCompletedLevelsCount(), count);
}

TEST(EndingRoutes, TheProfileDecidesWhereTheResultsLead) {
    ASSERT_EQ(SceneEnding::levelCount(), 130);
    {
        User some;
        completeLevels(some, 129);
        const SceneEnding::Leave leave = SceneEnding::applyLeave(some);
        EXPECT_EQ(leave.next, SceneNames::ENDING_3);
        EXPECT_EQ(some.getSavedWhere(), SceneNames::WORLD_MAP);
        EXPECT_FALSE(some.inRoyal());
    }
    User all;
    completeLevels(all, 130);
    SceneEnding::Leave leave = SceneEnding::applyLeave(all);
    EXPECT_EQ(leave.next, SceneNames::ENDING_2);
    EXPECT_TRUE(all.inRoyal());
    EXPECT_EQ(all.getSavedWhere(), SceneNames::MODE_SELECTION);
    // A second ending of the same profile leads straight on.
    leave = SceneEnding::applyLeave(all);
    EXPECT_EQ(leave.next, SceneNames::FINAL_STORY_PREFIX);
    EXPECT_EQ(all.getSavedWhere(), SceneNames::MODE_SELECTION);
    // Royal mode open wins over levels left.
    User royal;
    royal.setRoyal();
    EXPECT_EQ(SceneEnding::leaveFor(royal).next, SceneNames::FINAL_STORY_PREFIX);
}

TEST(EndingRoutes, RatingsAtTheirBounds) {
    struct Case {
        int percent;
        std::string_view key;
    };
    const Case cases[] = {{0, StoryTexts::ENDING_RATING_LOW},  {39, StoryTexts::ENDING_RATING_LOW},
                          {40, StoryTexts::ENDING_RATING_MID}, {99, StoryTexts::ENDING_RATING_MID},
                          {100, StoryTexts::ENDING_RATING_ALL}};
    for (const Case& c : cases) EXPECT_EQ(SceneEnding::ratingKey(c.percent), c.key) << c.percent;
}

TEST(EndingRoutes, ThePercentageIsTruncatedFromTheProfilesAchievements) {
    const auto all = AchievementTracker::Achievement::values();
    User user;
    EXPECT_EQ(SceneEnding::achievementsOf(user).percent, 0);
    // Got until just under 40 %, then at it or past it.
    const int total = static_cast<int>(all.size());
    int got = 0;
    for (const auto& a : all) {
        if ((got + 1) * 100 / total >= 40) break;
        user.setGotAchievement(a);
        ++got;
    }
    SceneEnding::Achievements counted = SceneEnding::achievementsOf(user);
    EXPECT_EQ(counted.achieved, got);
    EXPECT_EQ(counted.total, total);
    EXPECT_LT(counted.percent, 40);
    EXPECT_EQ(counted.ratingKey, StoryTexts::ENDING_RATING_LOW);
    for (const auto& a : all)
        if (user.getAchievementStatus(a) == 0) user.setGotAchievement(a);
    counted = SceneEnding::achievementsOf(user);
    EXPECT_EQ(counted.percent, 100);
    EXPECT_EQ(counted.ratingKey, StoryTexts::ENDING_RATING_ALL);
}

// Every story but the final one is kept as seen when it ends; the final one leads to the closing
// page and stays unseen, so that it plays again at the next ending, and so does a story skipped
// because the script cannot play it.
TEST(StoryEnds, EachStoryLeadsOnAndOnlyTheFinalOneIsNeverKeptAsSeen) {
    struct Case {
        int story, level, sublevel;
        std::string destination;
        bool played; // false: skipped as one the script cannot play
        bool kept;
    };
    const Case cases[] = {
        {1, 1, 2, SceneNames::level(1, 2), true, true},
        {7, 4, 1, SceneNames::level(4, 1), true, true},
        {20, 13, 1, SceneNames::level(13, 1), true, true},
        {21, 1, 1, std::string(SceneNames::ENDING_4), true, false},
        // From the story launcher, with no level to go on to.
        {3, 0, 0, std::string(SceneNames::STORY_LAUNCHER), true, true},
        {21, 0, 0, std::string(SceneNames::STORY_LAUNCHER), true, false},
        // A story the script cannot play still leads on, and stays to be seen once it can.
        {2, 1, 9, SceneNames::level(1, 9), false, false},
        {3, 0, 0, std::string(SceneNames::STORY_LAUNCHER), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story) + " for level " + std::to_string(c.level) +
                     (c.played ? "" : ", unplayable"));
        EXPECT_EQ(SceneCidiVN::destinationAfter(c.story, c.level, c.sublevel), c.destination);
        User user;
        EXPECT_EQ(SceneCidiVN::recordEnd(user, c.story, c.played), c.kept);
        EXPECT_EQ(user.isCidiSeen(c.story), c.kept);
        for (int other = 1; other <= 21; ++other) {
            if (other == c.story) continue;
            EXPECT_FALSE(user.isCidiSeen(other)) << other;
        }
    }
    // A profile that saw every story before still has the final one to see.
    User everything;
    for (int story = 1; story <= 21; ++story) SceneCidiVN::recordEnd(everything, story);
    for (int story = 1; story <= 20; ++story) EXPECT_TRUE(everything.isCidiSeen(story)) << story;
    EXPECT_FALSE(everything.isCidiSeen(SceneCidiVN::FINAL_CIDI));
}

} // namespace
