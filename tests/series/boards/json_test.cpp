// The level-file form of the board's types: what a level file holds is read back as written, and a
// broken file is refused with its name and the cause.

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/HexagonTripletSet.h"
#include "series/boards/PairSet.h"
#include "series/boards/PlayChainDescription.h"
#include "series/boards/PlayMode.h"
#include "series/boards/Stabilizer.h"
#include "series/boards/VictoryCondition.h"
#include "series/boards/Combination.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace tessaria::boards {
namespace {

// The board's part of a level record, laid out as the level file lays it out.
struct BoardPart {
    PairSet hidden;
    HexagonTripletSet initialScaleSet;
    HexagonTripletSet triggers;
    Combination combination = Combination::_3;
    std::vector<std::unique_ptr<Goal>> goals;
    std::optional<PlayChainDescription> playChainDescription;
    Stabilizer::Type stabilizer = Stabilizer::Type::CLASSIC;
    VictoryCondition victoryCondition = VictoryCondition::STANDARD;
    PlayMode playMode = PlayMode::STANDARD;

    template <class V> void fields(V& v) {
        v("hidden", hidden);
        v("initialScaleSet", initialScaleSet);
        v("triggers", triggers);
        v("combination", combination);
        v("goals", goals);
        v("playChainDescription", playChainDescription);
        v("stabilizer", stabilizer);
        v("victoryCondition", victoryCondition);
        v("playMode", playMode);
    }
};

BoardPart read(std::string_view text) { return platform::json::readRecord<BoardPart>(text, "levels/1_1.json"); }

std::string write(const BoardPart& part) { return platform::json::writeRecord(part); }

constexpr std::string_view LEVEL = R"({
    hidden: {set: [{first: {class: int, value: 2}, second: {class: int, value: 4}}]},
    initialScaleSet: {hexagons: [{row: 1, col: 1, value: {class: tessaria.boards.ScaleKind, value: RED}}]},
    triggers: {hexagons: [{row: 0, col: 2, value: {class: tessaria.boards.Trigger, value: CAPTURE_GOAL}}]},
    combination: {length: 4},
    goals: [{class: tessaria.boards.GoalCover, kind: COVER, scaleKind: ANY, trigger: COVER_GOAL, requiredCount: 5},
            {class: tessaria.boards.GoalCollect, scaleKind: BLUE, requiredCount: 12}],
    playChainDescription: {type: PLAYCHAIN_4_FROM_5, feed: FCL_7},
    stabilizer: GRAVITY_GROUP_DOWN,
    victoryCondition: COVER,
    playMode: SWAP
})";

TEST(LevelJson, ReadsEveryBoardTypeInItsFileForm) {
    const BoardPart part = read(LEVEL);
    EXPECT_TRUE(part.hidden.contains(2, 4));
    ASSERT_EQ(part.initialScaleSet.size(), 1u);
    EXPECT_EQ(part.initialScaleSet.hexagons[0].getScaleKind(), ScaleKind::RED);
    EXPECT_FALSE(part.initialScaleSet.hexagons[0].getTrigger().has_value());
    EXPECT_EQ(part.triggers.hexagons[0].getTrigger(), Trigger::CAPTURE_GOAL);
    EXPECT_EQ(part.combination.length, 4);
    ASSERT_EQ(part.goals.size(), 2u);
    EXPECT_NE(dynamic_cast<const GoalCover*>(part.goals[0].get()), nullptr);
    EXPECT_EQ(part.goals[0]->getKind(), Goal::Kind::COVER);
    EXPECT_EQ(part.goals[0]->getRequiredScaleCount(), 5);
    EXPECT_EQ(part.goals[1]->getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(part.goals[1]->getKind(), Goal::Kind::COLLECT);
    ASSERT_TRUE(part.playChainDescription.has_value());
    EXPECT_EQ(part.playChainDescription->getType(), PlayChainDescription::Type::PLAYCHAIN_4_FROM_5);
    EXPECT_EQ(part.playChainDescription->getFeed(), PlayChainDescription::Feed::FCL_7);
    EXPECT_EQ(part.playChainDescription->getMorphology(), PlayChainDescription::Morphology::STANDARD);
    EXPECT_EQ(part.stabilizer, Stabilizer::Type::GRAVITY_GROUP_DOWN);
    EXPECT_EQ(part.victoryCondition, VictoryCondition::COVER);
    EXPECT_EQ(part.playMode, PlayMode::SWAP);
}

TEST(LevelJson, WritesWhatItReadsBackTheSame) {
    const BoardPart part = read(LEVEL);
    const std::string text = write(part);
    const BoardPart again = read(text);
    EXPECT_EQ(write(again), text);
    EXPECT_TRUE(platform::json::equalValues(part.goals, again.goals));
    EXPECT_TRUE(again.hidden.equals(part.hidden));
    EXPECT_TRUE(again.initialScaleSet.equals(part.initialScaleSet));
    // Goals carry their type tag first, and pair members are tagged with their type.
    EXPECT_THAT(text, ::testing::HasSubstr("class:tessaria.boards.GoalCover")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("first:{class:int,value:2}")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("value:{class:tessaria.boards.ScaleKind,value:RED}")) << text;
}

TEST(LevelJson, EveryPairIsWrittenWithBothMembersWhateverTheirValues) {
    BoardPart part;
    part.hidden.add(0, 0);
    part.hidden.add(0, 4);
    part.hidden.add(2, 0);
    const std::string text = write(part);
    EXPECT_EQ(text, "{hidden:{set:["
                    "{first:{class:int,value:0},second:{class:int,value:0}},"
                    "{first:{class:int,value:0},second:{class:int,value:4}},"
                    "{first:{class:int,value:2},second:{class:int,value:0}}]}}");
    EXPECT_TRUE(read(text).hidden.equals(part.hidden));
}

TEST(LevelJson, ANewRecordWritesNothingAndAShortDescriptionKeepsItsDefaults) {
    EXPECT_EQ(write(BoardPart{}), "{}");
    BoardPart part;
    part.combination = Combination(3);
    EXPECT_EQ(write(part), "{}");
    const BoardPart fiveScales = read("{playChainDescription: {type: PLAYCHAIN_5_FROM_6}}");
    EXPECT_EQ(fiveScales.playChainDescription->getFeed(), PlayChainDescription::Feed::RANDOM);
    EXPECT_EQ(fiveScales.playChainDescription->getMorphology(), PlayChainDescription::Morphology::STANDARD);
}

TEST(LevelJson, BrokenFilesAreRefusedWithTheirNameAndCause) {
    struct Case {
        const char* what;
        const char* text;
        const char* cause;
    };
    const Case cases[] = {
        {"a combination without length", "{combination: {}}", "length"},
        {"a combination of one", "{combination: {length: 1}}", "at least 2"},
        {"a goal without its type", "{goals: [{kind: COVER}]}", "type tag"},
        {"a goal of no known type", "{goals: [{class: tessaria.boards.GoalBoss}]}", "unknown type"},
        {"a token that does not exist", "{triggers: {hexagons: [{row: 0, col: 0, value: {class: "
                                        "tessaria.boards.Trigger, value: DRAGON}}]}}",
         "DRAGON"},
        {"a triplet value of another type", "{triggers: {hexagons: [{value: {class: int, value: 3}}]}}", "int"},
        {"a feed that does not divide into chains", "{playChainDescription: {type: PLAYCHAIN_4_FROM_5, feed: FCL_3}}",
         "does not divide"},
        {"an unknown rule", "{stabilizer: SIDEWAYS}", "SIDEWAYS"},
        {"an unknown key in a combination", "{combination: {length: 3, size: 3}}", "size"},
        {"a combination tagged with another type", "{combination: {class: tessaria.boards.GoalCover, length: 4}}",
         "GoalCover"},
        {"an unknown key in a pair", "{hidden: {set: [{first: {class: int, value: 1}, third: 2}]}}", "third"},
    };
    for (const Case& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << c.what << " was read";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), "levels/1_1.json") << c.what;
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.cause)) << c.what << ": " << e.what();
        }
    }
}

TEST(LevelJson, EnumerationsStandAsTheirConstantNames) {
    EXPECT_EQ(platform::json::enumName(Goal::Kind::COLORED_MINION), "COLORED_MINION");
    EXPECT_EQ(platform::json::enumByName<PlayChainDescription::Feed>("TUTORIAL_7"),
              PlayChainDescription::Feed::TUTORIAL_7);
    EXPECT_EQ(platform::json::enumByName<ScaleKind>("MAGENTA"), ScaleKind::MAGENTA);
    EXPECT_EQ(platform::json::EnumTraits<PlayChainDescription::Feed>::constants().size(), 28u);
    EXPECT_EQ(platform::json::EnumTraits<Trigger>::constants().size(), 29u);
}

} // namespace
} // namespace tessaria::boards
