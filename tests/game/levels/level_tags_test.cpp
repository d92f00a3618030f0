// The level tags: keyword precedence, what each tag fills in, what is ignored with a log line and
// what refuses the level.

#include "LevelFixtures.h"
#include "game/levels/LevelTags.h"
#include "platform/core/Error.h"
#include "series/generators/GeneratorType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using tessaria::boards::Goal;
using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::LevelModels;
using tessaria6::levels::LevelTags;
using TagKind = LevelTags::Kind;

namespace {

// Builds the level from the fixture's empty record, changed just by the tags and, on request, two
// generators. The path given here is the one the tests look for in log lines and error texts, so
// changing it means changing those expectations too.
HeadlessLevel withTags(std::vector<std::string> tags, bool generators = false) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.tags = std::move(tags);
    if (generators) {
        // The order gives the indexes the tags refer to: Coins is generator 0 and CollectionLoop
        // is generator 1, so an index of 7 or -1 names none.
        record.generators.push_back(tessaria::generators::GeneratorType::Coins);
        record.generators.push_back(tessaria::generators::GeneratorType::CollectionLoop);
    }
    return HeadlessLevel(record, "levels/tags.json", {}, 1);
}

} // namespace

TEST(LevelTags, TheFirstKeywordThatBeginsTheTagDecides) {
    // The keyword must stand at the very start and in lower case: "Gravity" and " boss:3" match
    // nothing. What follows the keyword does not matter to the match, so "gravityflowers:3" is a
    // gravity switch although it also contains "flowers:".
    const std::vector<std::pair<std::string_view, std::optional<TagKind>>> cases{
        {"fill:60;2;4;skull;force", TagKind::SPECIAL_CLICK_FILL},
        {"generator:0;35;3;4", TagKind::GENERATOR_SETTINGS},
        {"loop:0;4;*", TagKind::COLLECTION_LOOP_PATH},
        {"tutorial:4,2,tip", TagKind::CELL_TUTORIAL},
        {"freebox:1,2,tip", TagKind::FREE_BOX},
        {"multibox:a;b", TagKind::MULTI_BOX},
        {"offboard:x", TagKind::OFF_BOARD_BOX},
        {"info:boss:3", TagKind::INFO_BOX},
        {"boss:3", TagKind::BOSS_BATTLE},
        {"enemies:1", TagKind::ENEMY_COLUMN},
        {"gravity", TagKind::GRAVITY_SWITCH},
        {"gravityflowers:3", TagKind::GRAVITY_SWITCH},
        {"flowers:3", TagKind::FLOWER_GOAL},
        {"Gravity", std::nullopt},
        {"", std::nullopt},
        {" boss:3", std::nullopt},
    };
    for (const auto& [tag, kind] : cases) {
        const LevelTags::Keyword* keyword = LevelTags::match(tag);
        // Has to be an ASSERT: if a keyword were found where none is expected, the line below
        // would dereference an empty optional.
        ASSERT_EQ(keyword != nullptr, kind.has_value()) << tag;
        if (keyword) {
            EXPECT_EQ(keyword->kind, *kind) << tag;
        }
    }
}

TEST(LevelTags, EachTagFillsItsPartOfTheLevel) {
    // Good and bad entries are mixed on purpose. Of the four tutorial entries, "broken" and the
    // one at cell 40,2 leave nothing behind; of the three free boxes, the one with "x" as a
    // coordinate is dropped. The neighbours of a bad entry still apply.
    HeadlessLevel level = withTags({"tutorial:4,2,tip.first;6,2,tip.second,3;broken;40,2,tip.nowhere",
                                    "freebox:300,400,tip.free;10,20,tip.styled,2;1,x,bad",
                                    "info:tip.one", "info:tip.two", "info:   ", "multibox:page;2", "offboard:nothing",
                                    "gravity", "flowers:6", "flowers:-1", "nonsense:1"});
    const auto& tips = level.models().tips;
    ASSERT_EQ(tips.tutorialHexagons.size(), 2u);
    EXPECT_EQ(tips.tutorialHexagons[1], level.board().getHexagon(6, 2));
    EXPECT_EQ(tips.tutorialMessages, (std::vector<std::string>{"tip.first", "tip.second"}));
    // The 3 is the optional fourth field of the second tutorial entry.
    EXPECT_EQ(tips.tutorialDependence, 3);
    // Styles, locations and messages are parallel lists, one element per kept box. The first box
    // names no style and gets 0, the second gives 2 as its fourth field.
    EXPECT_EQ(tips.freeStyles, (std::vector<int>{0, 2}));
    EXPECT_EQ(tips.freeLocations, (std::vector<std::pair<int, int>>{{300, 400}, {10, 20}}));
    EXPECT_EQ(tips.freeMessages, (std::vector<std::string>{"tip.free", "tip.styled"}));
    // The last information box tag decides, and a blank one leaves none.
    EXPECT_TRUE(tips.infoMessages.empty());
    // The raw argument is kept even when it yields no entry: "page;2" has two fields where an
    // entry needs ten.
    EXPECT_EQ(tips.multiBoxParameters, "page;2");
    EXPECT_TRUE(tips.multiBoxEntries.empty());
    EXPECT_TRUE(level.models().showGravitySwitch);
    const auto& goals = level.models().target.getGoals();
    // The flower goal from "flowers:6" is the last of the two, so "flowers:-1" has added none
    // after it.
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[1]->getKind(), Goal::Kind::FLOWER);
    EXPECT_EQ(goals[1]->getRequiredScaleCount(), 6);
}

TEST(LevelTags, TheMultiBoxTagKeepsItsReadableEntries) {
    // The middle piece, "bad", is dropped without disturbing the order of the others. In the last
    // piece the looks "0,1" are filled up to 0, 1, 0, and the 1 before the final 0 is the close
    // action.
    HeadlessLevel level = withTags({"multibox:5;0;1;tip.a;1;4;2;0;0;0|bad|0,1;1;0;tip.b;0;-1;-1;1;1;0"});
    const auto& entries = level.models().tips.multiBoxEntries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].messageKey, "tip.a");
    EXPECT_EQ(entries[0].first, 4);
    EXPECT_EQ(entries[1].looks, (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(entries[1].closeAction, 1);
}

// The tip stands with the first value of each enumeration in place of a number that names none,
// and where its location says; every such number, and a key without a text, is logged with the
// file, the tag, the entry and the field.
TEST(LevelTags, MultiBoxNumbersOutOfRangeAndUnknownKeysAreLoggedAndTheTipKept) {
    // The first entry is wholly in range and serves as the control. In the second, the fields
    // after the key are location style 99, then 999 and -999, which are kept as they are and not
    // reported, then three more numbers that name no value.
    const std::string tag = "multibox:0,1;0;0;tip.a;0;0;0;0;0;0|99,-1,99;99;99;no.key;99;999;-999;99;99;99";
    // The tags are read while the level is constructed, so the capture must start before it. It
    // must also be ended before the next one starts, since googletest allows a single stderr
    // capture at a time.
    testing::internal::CaptureStderr();
    HeadlessLevel level = withTags({tag});
    std::string log = testing::internal::GetCapturedStderr();
    const auto& entries = level.models().tips.multiBoxEntries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].outOfRange().empty());
    EXPECT_EQ(entries[1].first, 999);
    EXPECT_EQ(entries[1].second, -999);
    std::vector<std::string> fields;
    // The names are copied into strings so that the whole list can be compared, order included.
    for (const auto& field : entries[1].outOfRange()) fields.emplace_back(field.field);
    const std::vector<std::string> all{"style",          "size",          "picture",      "display style", "update style",
                                       "location style", "close buttons", "close action", "condition"};
    EXPECT_EQ(fields, all);
    for (const std::string& field : all) {
        // The size is the one field given as -1; the others hold 99. The spaces are part of the
        // value, giving for example "the size -1 names no value".
        const std::string value = field == "size" ? " -1 " : " 99 ";
        const std::string line = "levels/tags.json: the tag \"" + tag + "\", entry '" +
                                 "99,-1,99;99;99;no.key;99;999;-999;99;99;99': the " + field + value + "names no value";
        EXPECT_THAT(log, ::testing::HasSubstr(line)) << line << "\n" << log;
    }
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("entry '0,1;"))) << log;

    testing::internal::CaptureStderr();
    // Message keys are checked in a separate call with a lookup supplied by the caller. This one
    // knows just "tip.a", so the second entry's key is reported and the first entry stays out of
    // the log.
    level.models().tips.logUnknownMessageKeys("levels/tags.json", [](std::string_view key) { return key == "tip.a"; });
    log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, ::testing::HasSubstr("levels/tags.json: the tag \"" + tag + "\", entry '99,-1,99;99;99;no.key;99;999;-999;99;99;99': "
                       "the message key \"no.key\" has no text"))
        << log;
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("entry '0,1;"))) << log;
}

// Out of range: a negative count or a percentage beyond 0 to 100. Each is logged with the file and
// the tag and leaves its setting alone; the rest of the tag applies.
TEST(LevelTags, GeneratorSettingsOutOfRangeAreLoggedAndIgnored) {
    testing::internal::CaptureStderr();
    HeadlessLevel level = withTags({"generator:0;-50;-3;2147483647"}, true);
    const std::string log = testing::internal::GetCapturedStderr();
    // A level without tags supplies the expected values, so the test holds whatever the
    // generator's defaults are.
    HeadlessLevel untagged = withTags({}, true);
    const auto& settings = level.models().generators[0]->getSettings();
    const auto& defaults = untagged.models().generators[0]->getSettings();
    EXPECT_EQ(settings.generationProbability, defaults.generationProbability);
    EXPECT_EQ(settings.maxTriggerCount, defaults.maxTriggerCount);
    // The largest 32-bit int is still a valid count, and it is applied although the two numbers
    // before it were refused.
    EXPECT_EQ(settings.maxTurnsWithoutGeneration, 2147483647);
    for (const char* what : {"the percentage -50", "the token count -3"})
        EXPECT_THAT(log, ::testing::HasSubstr(std::string("levels/tags.json: the tag \"generator:0;-50;-3;2147483647\" has ") + what +
                           ", out of range; ignored"))
            << what << "\n" << log;
}

// An entry whose message key is empty is an entry all the same: only its box has no text.
TEST(LevelTags, AnEntryWithAnEmptyMessageKeyIsKept) {
    // The semicolons cut the free box argument into six pieces, of which "29,9,1" and "1,29," are
    // kept. In the first, the 1 is the third field and therefore the message, not a style; in the
    // second, the message is empty.
    HeadlessLevel level = withTags({"tutorial:1,1,", "freebox:29,9,1;0;;force;100;1,29,"});
    const auto& tips = level.models().tips;
    ASSERT_EQ(tips.tutorialHexagons.size(), 1u);
    EXPECT_EQ(tips.tutorialHexagons[0], level.board().getHexagon(1, 1));
    EXPECT_EQ(tips.tutorialMessages, (std::vector<std::string>{""}));
    EXPECT_EQ(tips.freeLocations, (std::vector<std::pair<int, int>>{{29, 9}, {1, 29}}));
    EXPECT_EQ(tips.freeMessages, (std::vector<std::string>{"1", ""}));
}

TEST(LevelTags, TheLastTutorialEntryDecidesTheDependence) {
    // The first entry asks for 5, but the second has no fourth field and sets the value back to 0.
    HeadlessLevel level = withTags({"tutorial:4,2,a,5;6,2,b"});
    EXPECT_EQ(level.models().tips.tutorialDependence, 0);
    HeadlessLevel info = withTags({"info:tip.one", "info:tip.two"});
    EXPECT_EQ(info.models().tips.infoMessages, (std::vector<std::string>{"tip.two"}));
}

TEST(LevelTags, GeneratorTagsReachTheirGeneratorsAndBadIndexesChangeNothing) {
    // Generator 0 takes 35 percent as 0.35, then 3 and 4. The remaining tags name a missing
    // generator or are loop tags aimed at index 0 or -2, and the level must still be built with
    // the values of the first tag intact.
    HeadlessLevel level = withTags({"generator:0;35;3;4", "generator:-1;50;1;1", "generator:7;50;1;1",
                                    "loop:0;4;*", "loop:-2;4;*", "loop:0;*;*"},
                                   true);
    const auto& settings = level.models().generators[0]->getSettings();
    EXPECT_FLOAT_EQ(settings.generationProbability, 0.35f);
    EXPECT_EQ(settings.maxTriggerCount, 3);
    EXPECT_EQ(settings.maxTurnsWithoutGeneration, 4);
    // A probability of 0.5 here would mean that one of the tags with a bad index had reached the
    // last generator.
    EXPECT_FLOAT_EQ(level.models().generators[1]->getSettings().generationProbability, 0);
}

TEST(LevelTags, BattleTagsRefuseTheLevelWithAClearError) {
    // Well-formed tags are refused as well: "boss:3" for being a boss battle, and
    // "enemies:12turns;0;4;28" because the board has no boss-arrow token. The turns part may be
    // left out, as in "enemies:0;29", where the complaint is about enemy 29 and not about turns.
    const std::vector<std::pair<std::string, std::string_view>> cases{
        {"boss:3", "boss battle"},
        {"boss:", "one battle number"},
        {"boss:3;4", "one battle number"},
        {"boss:-1", "one battle number"},
        {"enemies:12turns;0;4;28", "without a boss-arrow token"},
        {"enemies:12turns", "adds no enemy"},
        {"enemies:0;29", "numbered 0 to 28"},
        {"enemies:goblin", "numbered 0 to 28"},
        {"enemies:-1", "numbered 0 to 28"},
        {"enemies:0turns;1", "positive number of turns"},
        {"enemies:xturns;1", "positive number of turns"},
        {"enemies:3turnsx;1", "positive number of turns"},
    };
    for (const auto& [tag, cause] : cases) {
        try {
            HeadlessLevel level = withTags({tag});
            // Reached just when the constructor did not throw. The loop then goes on, so one
            // accepted tag does not hide the results of the others.
            ADD_FAILURE() << tag << " was accepted";
        } catch (const platform::Error& error) {
            const std::string text = error.what();
            EXPECT_THAT(text, ::testing::HasSubstr("levels/tags.json")) << text;
            EXPECT_THAT(text, ::testing::HasSubstr(cause)) << tag << ": " << text;
        }
    }
}
