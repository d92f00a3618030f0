// The level hub's copy of a level record: every field the record lists, the goals as goals of
// their own, and nothing shared with the source.

#include "game/scenes/board/LevelCopy.h"
#include "platform/core/json/Json.h"
#include "series/boards/GoalGenericCollect.h"

#include <gtest/gtest.h>

#include <string_view>

using tessaria6::LevelQyr;
using tessaria6::scenes::LevelCopy;
namespace boards = tessaria::boards;

namespace {

// A visitor for the record's fields function, which calls it with a name and a value for a field.
// The call is a template because the fields differ in type; both arguments are ignored and the
// calls counted.
struct FieldCount {
    std::size_t count = 0;
    template <class F> void operator()(std::string_view, F&) { ++count; }
};

// A record none of whose fields is a new record's.
LevelQyr everyFieldSet() {
    // Every value here must differ from a new record's, since the writer skips equal ones. A field
    // added to the record needs a value here too, or the count in the first test no longer
    // matches.
    LevelQyr level;
    level.rows = 9;
    level.cols = 7;
    level.allowsPowers = false;
    level.kind = tessaria6::scenes::LevelKind::Battle;
    level.hidden.add(8, 6);
    level.nonPlayable.add(4, 2);
    level.initialScaleSet.hexagons.push_back({boards::ScaleKind::RED, 2, 4});
    level.restriction.hexagons.push_back({boards::ScaleKind::BLUE, 3, 3});
    level.combination = boards::Combination(4);
    // Two kinds of goal, so that a copy which lost the concrete class would show.
    level.goals.push_back(std::make_unique<boards::GoalCollect>(boards::ScaleKind::GREEN, 20));
    level.goals.push_back(std::make_unique<boards::GoalCover>(5));
    level.playChainDescription = boards::PlayChainDescription(boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                                              boards::PlayChainDescription::Feed::FCL_2,
                                                              boards::PlayChainDescription::Morphology::FULL_PREALLOC_4);
    level.triggers.hexagons.push_back({boards::Trigger::CHEST, 4, 2});
    level.hiddenTriggers.hexagons.push_back({boards::Trigger::LUCKY_GOLDEN, 1, 1});
    level.generators = {tessaria::generators::GeneratorType::Flood, tessaria::generators::GeneratorType::Coins};
    level.stabilizer = boards::Stabilizer::Type::GRAVITY_DOWN;
    level.victoryCondition = boards::VictoryCondition::COVER;
    level.playMode = boards::PlayMode::SWAP;
    level.tags = {"tutorial 1", "pit 3"};
    return level;
}

} // namespace

TEST(LevelCopy, CopiesEveryFieldTheRecordLists) {
    LevelQyr level = everyFieldSet();
    const std::string text = level.toText();
    // The writer leaves out what a new record has: each field is written, so each is checked.
    FieldCount fields;
    level.fields(fields);
    // Stops the test if a field is not in the text: the comparison below would then pass even if
    // the copy had dropped that field.
    ASSERT_EQ(platform::json::parse(text, "written").size(), fields.count) << text;

    const LevelQyr copy = LevelCopy::of(level);
    EXPECT_EQ(copy.toText(), text);
}

TEST(LevelCopy, OwnsItsGoalsAndSharesNothingWithTheSource) {
    LevelQyr level = everyFieldSet();
    const std::string text = level.toText();
    const LevelQyr copy = LevelCopy::of(level);
    // An assertion that ends the test, because the loop and the look at goals[1] below index by
    // this size.
    ASSERT_EQ(copy.goals.size(), 2u);
    for (std::size_t i = 0; i < copy.goals.size(); ++i) {
        // A different address with equal content means the goal was cloned, neither shared nor
        // left out.
        EXPECT_NE(copy.goals[i].get(), level.goals[i].get()) << i;
        EXPECT_TRUE(copy.goals[i]->equals(*level.goals[i])) << i;
    }
    EXPECT_NE(dynamic_cast<const boards::GoalCover*>(copy.goals[1].get()), nullptr) << "the goal keeps its kind";

    // The source is changed in a plain number, in the goals it owns and in a list of strings. The
    // copy must still write the text taken before any of this.
    level.rows = 3;
    level.goals.clear();
    level.tags.push_back("boss");
    EXPECT_EQ(copy.toText(), text);
}
