// The level mutator changes shipped levels as a level author would: every variant is a change,
// nearly all read back as levels, the same seed makes the same variant, and the values come from
// the record's own tables (every feed and victory condition is drawn) and reach what byte
// mutations of the text rarely make: a fixed feed on a goal level, a null goal, a board cut down.

#include "TestPaths.h"
#include "game/levelfile/LevelQyr.h"
#include "platform/core/Files.h"
#include "tools/levelmutate/LevelMutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using tessaria6::LevelQyr;
using tools::levelmutate::LevelMutator;

std::string shipped(const std::string& name) {
    return platform::FileHandle(std::string(testpaths::sourceDir()) + "/resources/levels/" + name + ".json").readText();
}

LevelQyr levelOf(const std::string& text) { return LevelQyr::parse(text, "variant.json"); }

TEST(LevelMutator, EveryVariantOfEveryShippedLevelIsAChangeAndNearlyAllRead) {
    int variants = 0;
    int reading = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(testpaths::sourceDir()) + "/resources/levels")) {
        const std::string text = platform::FileHandle(entry.path().string()).readText();
        const std::string own = LevelQyr::parse(text, entry.path().string()).toText();
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            LevelMutator mutator(seed);
            std::string changes;
            const auto variant = mutator.mutateText(text, &changes);
            ASSERT_TRUE(variant) << entry.path();
            EXPECT_NE(*variant, own) << entry.path() << " seed " << seed << ": " << changes;
            EXPECT_FALSE(changes.empty()) << entry.path() << " seed " << seed;
            ++variants;
            try {
                (void)levelOf(*variant);
                ++reading;
            } catch (const platform::Error&) {
            }
        }
    }
    ASSERT_GT(variants, 600);
    // The reader refuses a few values of their kind on purpose (a combination under 2, a feed that
    // does not divide into the chain); the rest of the variants must reach the builder.
    EXPECT_GE(reading * 100, variants * 90) << reading << " of " << variants;
}

TEST(LevelMutator, TheSameSeedMakesTheSameVariant) {
    const std::string text = shipped("4-5");
    std::set<std::string> different;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        LevelMutator first(seed), second(seed);
        const auto a = first.mutateText(text);
        const auto b = second.mutateText(text);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a, *b) << "seed " << seed;
        different.insert(*a);
    }
    EXPECT_GE(different.size(), 15u);
}

TEST(LevelMutator, ChangesReachWhatByteMutationsMiss) {
    // 1-3: a goal level with a random feed, one goal and six cover marks on a full 9 x 7 board.
    const std::string text = shipped("1-3");
    const int cells = levelOf(text).rows * levelOf(text).cols;
    struct Wanted {
        std::string what;
        std::function<bool(const LevelQyr&)> met;
        bool found = false;
    };
    std::vector<Wanted> wanted = {
        {"a fixed feed on a goal level",
         [](const LevelQyr& l) {
             return l.playChainDescription && l.playChainDescription->getFeed().isFixed() &&
                    l.victoryCondition == tessaria::boards::VictoryCondition::STANDARD;
         }},
        {"a negative goal count",
         [](const LevelQyr& l) {
             for (const auto& g : l.goals)
                 if (g && g->getRequiredScaleCount() < 0) return true;
             return false;
         }},
        {"the board cut to one cell",
         [cells](const LevelQyr& l) { return static_cast<int>(l.hidden.size()) == cells - 1; }},
        {"a token on a cell beside the board",
         [](const LevelQyr& l) {
             for (const auto& t : l.triggers)
                 if (t.row == -1 || t.col == -1 || t.row == l.rows || t.col == l.cols) return true;
             return false;
         }},
        {"a tag number at the largest int",
         [](const LevelQyr& l) { return !l.tags.empty() && l.tags[0].find("2147483647") != std::string::npos; }},
    };
    // The reader refuses a null goal, naming its entry: such a variant reads as no level.
    bool nullGoal = false;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        LevelMutator mutator(seed);
        const auto variant = mutator.mutateText(text);
        ASSERT_TRUE(variant);
        try {
            const LevelQyr level = levelOf(*variant);
            for (auto& w : wanted) w.found = w.found || w.met(level);
        } catch (const platform::Error& e) {
            nullGoal = nullGoal || std::string(e.what()).find("not null (at goals[0])") != std::string::npos;
        }
    }
    for (const auto& w : wanted) EXPECT_TRUE(w.found) << w.what;
    EXPECT_TRUE(nullGoal) << "a null goal";
}

// A file may hold any whole number as the board's size, the ends of the range too: a change of it
// stays in the range (the sanitizer tree aborts on an overflow).
TEST(LevelMutator, CountsAtTheEndsOfTheirRangeAreChangedWithinIt) {
    for (const int end : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(end);
        LevelQyr level = levelOf(shipped("1-3"));
        level.rows = end;
        level.cols = end;
        const std::string text = level.toText();
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            LevelMutator mutator(seed);
            ASSERT_TRUE(mutator.mutateText(text)) << "seed " << seed;
        }
    }
}

TEST(LevelMutator, EveryFeedAndVictoryConditionIsDrawn) {
    const std::string text = shipped("1-1");
    std::set<std::string> feeds, victories;
    for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
        LevelMutator mutator(seed);
        std::string changes;
        (void)mutator.mutateText(text, &changes);
        for (const auto& c : platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Feed>::constants())
            if (changes.find("feed " + std::string(c.name) + ";") != std::string::npos || changes.ends_with("feed " + std::string(c.name)))
                feeds.insert(std::string(c.name));
        for (const auto& c : platform::json::EnumTraits<tessaria::boards::VictoryCondition>::constants())
            if (changes.find("victoryCondition " + std::string(c.name)) != std::string::npos)
                victories.insert(std::string(c.name));
    }
    // 1-1 deals at random and is won by its goals, so every other feed and condition is a change.
    EXPECT_EQ(feeds.size(), platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Feed>::constants().size() - 1);
    EXPECT_EQ(victories.size(), platform::json::EnumTraits<tessaria::boards::VictoryCondition>::constants().size() - 1);
}

TEST(LevelMutator, CrossingTakesAFieldOfTheOtherLevel) {
    const std::string goalLevel = shipped("1-3");
    const std::string battle = shipped("4-5");
    const LevelQyr other = levelOf(battle);
    bool tookTheColumn = false;
    for (std::uint64_t seed = 1; seed <= 200 && !tookTheColumn; ++seed) {
        LevelMutator mutator(seed);
        const auto crossed = mutator.crossOverText(goalLevel, battle);
        ASSERT_TRUE(crossed);
        const LevelQyr level = levelOf(*crossed);
        tookTheColumn = level.tags.size() == 2 && level.tags[1] == other.tags[0];
    }
    EXPECT_TRUE(tookTheColumn) << "no crossing joined 4-5's enemy column to 1-3's tags";
}

TEST(LevelMutator, TextThatIsNoLevelIsLeftAlone) {
    LevelMutator mutator(1);
    EXPECT_FALSE(mutator.mutateText("{rows: 3, cols: 3, colour: RED}"));
    EXPECT_FALSE(mutator.mutateText("{rows: 3,"));
    EXPECT_FALSE(mutator.crossOverText(shipped("1-3"), "[1, 2]"));
}

} // namespace
