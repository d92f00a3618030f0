// Level files: what a new record reads and writes as, the fields the writer leaves out, tagged
// values, and reading that never writes.

#include "framework/app/AppFixture.h"
#include "game/levelfile/LevelQyr.h"
#include "platform/core/json/Json.h"
#include "series/boards/GoalGenericCollect.h"

#include <gtest/gtest.h>

using tessaria6::LevelQyr;
namespace boards = tessaria::boards;

namespace {

// Goes through the text form, so it exercises both the writer and the parser. The second argument
// is the label an error would report as its file.
LevelQyr roundTrip(const LevelQyr& level) { return LevelQyr::parse(level.toText(), "round trip"); }

} // namespace

// Fixes the defaults a level file may rely on. Changing one changes the meaning of every file that
// leaves that field out, because the writer omits fields that equal the default.
TEST(LevelFile, AnEmptyObjectIsANewLevelAndANewLevelWritesAsAnEmptyObject) {
    const LevelQyr level = LevelQyr::parse("{}", "empty");
    EXPECT_EQ(level.rows, 0);
    EXPECT_EQ(level.cols, 0);
    EXPECT_TRUE(level.allowsPowers);
    EXPECT_EQ(level.kind, tessaria6::scenes::LevelKind::Normal);
    EXPECT_EQ(level.combination, boards::Combination::_3);
    EXPECT_EQ(level.stabilizer, boards::Stabilizer::Type::CLASSIC);
    EXPECT_EQ(level.victoryCondition, boards::VictoryCondition::STANDARD);
    EXPECT_EQ(level.playMode, boards::PlayMode::STANDARD);
    EXPECT_FALSE(level.playChainDescription.has_value());
    EXPECT_TRUE(level.hidden.isEmpty() && level.goals.empty() && level.generators.empty() && level.tags.empty());
    EXPECT_EQ(level.toText(), "{}");
    EXPECT_EQ(LevelQyr::NONE.toText(), "{}");
}

TEST(LevelFile, WritesOnlyWhatDiffersFromANewLevel) {
    LevelQyr level;
    level.allowsPowers = false;
    const platform::json::Value written = platform::json::parse(level.toText(), "written");
    // Fatal, so that the member looked up next through a pointer is known to be the only one
    // there.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FALSE(written.find("allowsPowers")->asBool());
    // A combination of length 3 is the new level's.
    level.combination = boards::Combination(3);
    // The writer compares by value: a separately built combination equal to the default is still
    // left out, and allowsPowers remains the single member.
    EXPECT_EQ(platform::json::parse(level.toText(), "written").size(), 1u);
}

TEST(LevelFile, ReadsACombinationAsItsLength) {
    // Member names may stand without quotes in the text the parser accepts.
    const LevelQyr level = LevelQyr::parse("{ combination: { length: 4 } }", "four");
    EXPECT_EQ(level.combination.length, 4);
    EXPECT_EQ(roundTrip(level).combination.length, 4);
    // A length of 1 is refused while reading, so it never reaches the code that plays the level.
    EXPECT_THROW(LevelQyr::parse("{ combination: { length: 1 } }", "one"), platform::Error);
}

TEST(LevelFile, KeepsEveryFieldThroughAWriteAndARead) {
    LevelQyr level;
    level.rows = 9;
    level.cols = 7;
    level.kind = tessaria6::scenes::LevelKind::Battle;
    // The first and last cells of a board of 9 rows and 7 columns, counted from zero.
    level.hidden.add(0, 0);
    level.hidden.add(8, 6);
    level.nonPlayable.add(4, 2);
    level.initialScaleSet.hexagons.push_back({boards::ScaleKind::RED, 2, 4});
    level.triggers.hexagons.push_back({boards::Trigger::CHEST, 4, 2});
    // Goals are held through pointers to their base type, so the file has to record which concrete
    // goal to build again.
    level.goals.push_back(std::make_unique<boards::GoalCollect>());
    level.playChainDescription = boards::PlayChainDescription(boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                                              boards::PlayChainDescription::Feed::FCL_2,
                                                              boards::PlayChainDescription::Morphology::FULL_PREALLOC_4);
    level.generators = {tessaria::generators::GeneratorType::Flood, tessaria::generators::GeneratorType::Coins};
    level.stabilizer = boards::Stabilizer::Type::GRAVITY_DOWN;
    level.victoryCondition = boards::VictoryCondition::COVER;
    level.tags = {"tutorial 1", "pit 3"};

    const std::string text = level.toText();
    const LevelQyr read = LevelQyr::parse(text, "written");
    // Equal texts show that reading keeps whatever was written. A field the writer dropped would
    // be missing from both texts, which is why some fields are also checked directly below.
    EXPECT_EQ(read.toText(), text);
    EXPECT_EQ(read.rows, 9);
    EXPECT_TRUE(read.hidden.contains(8, 6));
    ASSERT_EQ(read.goals.size(), 1u);
    // The goal must come back as the derived type, not merely as some goal.
    EXPECT_NE(dynamic_cast<boards::GoalCollect*>(read.goals.front().get()), nullptr);
    // Generators keep their order; pair members and triplet values are tagged values.
    EXPECT_EQ(read.generators, level.generators);
    const platform::json::Value json = platform::json::parse(text, "written");
    EXPECT_EQ(json.find("generators")->asArray().at(0).asString(), "Flood");
    const platform::json::Value& pair = json.find("hidden")->find("set")->asArray().at(0);
    // The class names are part of the file format. A pair member carries "int", and a trigger
    // carries a dotted name that is not the C++ spelling, so renaming a namespace must not alter
    // it.
    EXPECT_EQ(pair.find("first")->find("class")->asString(), "int");
    const platform::json::Value& triplet = json.find("triggers")->find("hexagons")->asArray().at(0);
    EXPECT_EQ(triplet.find("value")->find("class")->asString(), "tessaria.boards.Trigger");
}

TEST(LevelFile, RefusesAGoalWithoutItsTypeAndNamesTheCause) {
    // A kind alone is not enough to tell which goal to create, so the entry is refused.
    EXPECT_THROW(LevelQyr::parse("{ goals: [{ kind: COLLECT }] }", "untagged"), platform::Error);
    EXPECT_THROW(LevelQyr::parse("{ generators: [Volcanoes] }", "unknown generator"), platform::Error);
    // Unknown members are errors and not skipped, so a misspelled field can't silently leave its
    // default in place.
    EXPECT_THROW(LevelQyr::parse("{ colour: red }", "unknown member"), platform::Error);
    try {
        LevelQyr::parse("{ rows: \"nine\" }", "levels/1-1.json");
        FAIL();
    } catch (const platform::Error& e) {
        // The label given to parse comes back as the error's file, which lets a message point at
        // the level that failed.
        EXPECT_EQ(e.file(), "levels/1-1.json");
    }
}

TEST(LevelFile, ReadingAMissingLevelWritesNothing) {
    apptest::TempFolder folder("tessaria-levels");
    // Neither the file nor its levels folder exists yet, so the test can see whether a failed read
    // creates either of them.
    const platform::FileHandle missing(folder.path / "levels" / "1-1.json");
    EXPECT_THROW(LevelQyr::read(missing), platform::Error);
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.parent().exists());
    // Only an explicit write makes a level file.
    LevelQyr level;
    level.rows = 5;
    // The write also has to create the missing parent folder, which was just shown to be absent.
    level.write(missing);
    EXPECT_EQ(LevelQyr::read(missing).rows, 5);
}
