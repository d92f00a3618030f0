// Random levels: the defaults, what every level keeps to (sizes, no ready group, tokens where
// they belong), counts of zero, and definition files.

#include "TestFolders.h"
#include "game/turk/RandomLevel.h"
#include "game/turk/TurkLab2.h"
#include "platform/core/Error.h"
#include "series/boards/GoalGenericCollect.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using tessaria6::LevelQyr;
using tessaria6::turk::LabFiles;
using tessaria6::turk::RandomLevel;
using tessaria6::turk::TurkLab2;
namespace boards = tessaria::boards;
using Definition = RandomLevel::Definition;

namespace {

Definition defaults() {
    Definition d;
    d.setDefault();
    return d;
}

std::string errorOf(std::string_view text) {
    try {
        Definition::parse(text, "7.json");
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "7.json");
        return e.cause();
    }
    return "";
}

} // namespace

TEST(RandomLevel, TheDefaultDefinition) {
    const Definition d = defaults();
    EXPECT_EQ(d.count, 10);
    EXPECT_EQ(d.maxRuns, 10);
    EXPECT_EQ(d.maxPlays, 100);
    EXPECT_EQ(d.rowMin, 5);
    EXPECT_EQ(d.rowMax, 15);
    EXPECT_EQ(d.colMin, 5);
    EXPECT_EQ(d.colMax, 20);
    EXPECT_EQ(d.playchainType, boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4);
    EXPECT_EQ(d.getStabilizerType(), boards::Stabilizer::Type::GRAVITY_DOWN);
    EXPECT_EQ(d.verticalisMinF, 25);
    EXPECT_EQ(d.verticalisMaxF, 50);
    EXPECT_EQ(d.initialScalesMaxF, 25);
    EXPECT_EQ(d.collectGoalMinF, 10);
    EXPECT_EQ(d.collectGoalMaxF, 25);
    EXPECT_EQ(d.coverGoalMaxF, 25);
    EXPECT_EQ(d.crossGoalMaxF, 25);
    EXPECT_EQ(d.hiddenMaxF + d.skullsMax, 0);
    EXPECT_FALSE(d.problem());
}

TEST(RandomLevel, EveryLevelKeepsToItsDefinition) {
    platform::Random random(11);
    TurkLab2 lab(random);
    RandomLevel generator(random);
    for (int i = 0; i < 200; ++i) {
        const LevelQyr level = generator.create();
        ASSERT_GE(level.rows, 5);
        ASSERT_LE(level.rows, 15);
        ASSERT_GE(level.cols, 5);
        ASSERT_LE(level.cols, 20);
        EXPECT_EQ(level.stabilizer, boards::Stabilizer::Type::GRAVITY_DOWN);
        ASSERT_TRUE(level.playChainDescription);
        EXPECT_EQ(level.playChainDescription->getType(), boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4);
        ASSERT_EQ(level.goals.size(), 1u);
        EXPECT_EQ(level.goals[0]->getKind(), boards::Goal::Kind::COLLECT);
        EXPECT_EQ(level.goals[0]->getScaleKind(), boards::ScaleKind::ANY);
        EXPECT_GE(level.goals[0]->getRequiredScaleCount(), 10);
        EXPECT_LE(level.goals[0]->getRequiredScaleCount(), 25);
        // Carved columns: between trunc(25 %) and trunc(50 %) of the columns, and the initial
        // scales at most a quarter of the cells.
        std::set<int> carved;
        for (const auto& p : level.hidden) carved.insert(p.second);
        EXPECT_LE(static_cast<int>(carved.size()), level.cols / 2);
        EXPECT_LE(static_cast<int>(level.initialScaleSet.size()), level.rows * level.cols / 4);

        // The lab's own board from the record: nothing to conquer before the first play, each
        // initial scale on its own visible cell, capture tokens only under initial scales,
        // cover tokens only on empty cells.
        lab.load(LevelQyr::parse(level.toText(), "generated"));
        boards::Board& board = lab.getBoard();
        board.evaluate();
        EXPECT_TRUE(board.getFindChainResults().isEmpty()) << level.toText();
        std::set<std::pair<int, int>> scaled;
        for (const auto& t : level.initialScaleSet) {
            EXPECT_TRUE(scaled.insert({t.row, t.col}).second) << "one entry per cell";
            EXPECT_TRUE(board.getHexagon(t.row, t.col)->isVisible());
        }
        for (const auto& t : level.triggers) {
            const bool onScale = scaled.count({t.row, t.col}) > 0;
            if (t.getTrigger() == boards::Trigger::CAPTURE_GOAL) {
                EXPECT_TRUE(onScale);
            }
            if (t.getTrigger() == boards::Trigger::COVER_GOAL) {
                EXPECT_FALSE(onScale);
            }
        }
    }
}

TEST(RandomLevel, CarvesBetweenAQuarterAndAHalfOfTheColumns) {
    // 5 columns: trunc(1.25) = 1 to trunc(2.5) = 2; 20 columns: 5 to 10. Each carved column
    // loses at least one cell.
    for (const auto& [cols, fewest, most] : {std::tuple{5, 1, 2}, std::tuple{20, 5, 10}}) {
        Definition d = defaults();
        d.colMin = d.colMax = cols;
        d.initialScalesMaxF = d.coverGoalMaxF = d.crossGoalMaxF = 0;
        platform::Random random(static_cast<std::uint64_t>(cols));
        RandomLevel generator(random);
        std::set<int> counts;
        for (int i = 0; i < 100; ++i) {
            const LevelQyr level = generator.create(d);
            std::set<int> carved;
            for (const auto& p : level.hidden) carved.insert(p.second);
            counts.insert(static_cast<int>(carved.size()));
        }
        EXPECT_EQ(*counts.begin(), fewest) << cols;
        EXPECT_EQ(*counts.rbegin(), most) << cols;
    }
}

TEST(RandomLevel, ScatteredHiddenCellsComeOnTopOfTheCarvedColumns) {
    // Carved columns first, then the scattered hidden cells: a cell the carving hid already is
    // not drawn again, so the scattered count (10 % of 100 cells) is hidden in full.
    Definition d = defaults();
    d.rowMin = d.rowMax = 10;
    d.colMin = d.colMax = 10;
    d.verticalisMinF = d.verticalisMaxF = 50;
    d.hiddenMinF = d.hiddenMaxF = 10;
    d.initialScalesMaxF = d.coverGoalMaxF = d.crossGoalMaxF = 0;
    Definition carvedOnly = d;
    carvedOnly.hiddenMinF = carvedOnly.hiddenMaxF = 0;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        // The same seed without the scattered cells carves the same columns (the carving draws
        // first).
        platform::Random random(seed);
        const LevelQyr level = RandomLevel(random).create(d);
        platform::Random same(seed);
        const LevelQyr carved = RandomLevel(same).create(carvedOnly);
        for (const auto& p : carved.hidden) EXPECT_TRUE(level.hidden.contains(p.first, p.second)) << seed;
        EXPECT_EQ(level.hidden.size(), carved.hidden.size() + 10) << seed;
    }
}

TEST(RandomLevel, InitialScalesNeverFormAGroupEvenWhenTheWalkIsShort) {
    // Combination 3 and every cell an attempt on a small board with two colours: a group of
    // three would be easy to make through a cell with two neighbours of its colour.
    Definition d = defaults();
    d.rowMin = d.rowMax = 6;
    d.colMin = d.colMax = 6;
    d.verticalisMinF = d.verticalisMaxF = 0;
    d.initialScalesMinF = d.initialScalesMaxF = 100;
    d.coverGoalMaxF = d.crossGoalMaxF = 0;
    platform::Random random(3);
    RandomLevel generator(random);
    TurkLab2 lab(random);
    for (int i = 0; i < 50; ++i) {
        LevelQyr level = generator.create(d);
        EXPECT_GT(level.initialScaleSet.size(), 0u);
        lab.load(std::move(level));
        lab.getBoard().evaluate();
        EXPECT_TRUE(lab.getBoard().getFindChainResults().isEmpty());
    }
    // The measure is the group's size: a cell between two blue neighbours on opposite sides
    // measures three.
    d.initialScalesMinF = d.initialScalesMaxF = 0;
    generator.create(d);
    boards::Board& board = generator.getBoard();
    board.getHexagon(0, 2)->take(boards::ScaleKind::BLUE);
    board.getHexagon(2, 2)->take(boards::ScaleKind::BLUE);
    board.getHexagon(4, 2)->take(boards::ScaleKind::BLUE);
    board.getHexagon(3, 3)->take(boards::ScaleKind::BLUE);
    EXPECT_EQ(generator.getChainLength(boards::ScaleKind::BLUE, board.getHexagon(2, 2)), 4);
    EXPECT_EQ(generator.getChainLength(boards::ScaleKind::RED, board.getHexagon(2, 2)), 0);
}

TEST(RandomLevel, ACountOfZeroPlacesNothing) {
    Definition d = defaults();
    d.rowMin = d.rowMax = 8;
    d.colMin = d.colMax = 8;
    d.initialScalesMinF = d.initialScalesMaxF = 25;
    // Each range asks for between 0 and a little under one: the count drawn is always 0.
    d.verticalisMinF = 0;
    d.verticalisMaxF = 12;
    d.hiddenMinF = 0;
    d.hiddenMaxF = 1;
    d.coverGoalMinF = 0;
    d.coverGoalMaxF = 1;
    d.crossGoalMinF = 0;
    d.crossGoalMaxF = 1;
    d.skullsMin = 0;
    d.skullsMax = 0;
    platform::Random random(5);
    RandomLevel generator(random);
    for (int i = 0; i < 30; ++i) {
        const LevelQyr level = generator.create(d);
        EXPECT_TRUE(level.hidden.isEmpty());
        EXPECT_TRUE(level.triggers.isEmpty());
    }
    // Exactly the count drawn: five cover tokens of a fixed five (8 x 8 x 8 % = 5.12).
    d.coverGoalMinF = d.coverGoalMaxF = 8;
    d.skullsMin = d.skullsMax = 2;
    const LevelQyr level = generator.create(d);
    int covers = 0;
    int skulls = 0;
    for (const auto& t : level.triggers) {
        covers += t.getTrigger() == boards::Trigger::COVER_GOAL;
        skulls += t.getTrigger() == boards::Trigger::SKULL_GOAL;
    }
    EXPECT_EQ(covers, 5);
    EXPECT_LE(skulls, 2);
}

TEST(RandomLevel, AFileStartsFromZeros) {
    const Definition d = Definition::parse("{ rowMin: 5, rowMax: 6, colMin: 5, colMax: 6, playchainType: PLAYCHAIN_4_FROM_5 }",
                                           "1.json");
    EXPECT_EQ(d.count, 0);
    EXPECT_EQ(d.getStabilizerType(), boards::Stabilizer::Type::CLASSIC);
    platform::Random random(1);
    RandomLevel generator(random);
    const LevelQyr level = generator.create(d);
    EXPECT_TRUE(level.goals.empty()) << "no collect goal without collectGoalMinF";
    EXPECT_EQ(level.stabilizer, boards::Stabilizer::Type::CLASSIC);
    EXPECT_TRUE(level.hidden.isEmpty());
    EXPECT_EQ(Definition::parse(defaults().toText(), "again").toText(), defaults().toText());
}

TEST(RandomLevel, BadDefinitionsAreRefusedWithTheirCause) {
    const std::string size = "rowMin: 5, rowMax: 6, colMin: 5, colMax: 6, playchainType: PLAYCHAIN_3_FROM_4";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{ rowMin: 5, rowMax: 6, colMin: 5, colMax: 6 }", "it names no playchainType"},
        {"{ " + size + ", coverGoalMinF: 20, coverGoalMaxF: 10 }", "coverGoalMaxF 10 is below coverGoalMinF 20"},
        {"{ rowMin: 5, rowMax: 4, colMin: 5, colMax: 6, playchainType: PLAYCHAIN_3_FROM_4 }", "rowMax 4 is below rowMin 5"},
        {"{ rowMin: 5, rowMax: 16, colMin: 5, colMax: 6, playchainType: PLAYCHAIN_3_FROM_4 }", "rowMax is 16, above 15"},
        {"{ rowMin: 5, rowMax: 6, colMin: 5, colMax: 2000000000, playchainType: PLAYCHAIN_3_FROM_4 }",
         "colMax is 2000000000, above 20"},
        {"{ rowMin: 1, rowMax: 6, colMin: 5, colMax: 6, playchainType: PLAYCHAIN_3_FROM_4 }", "rowMin is 1, outside 2 to 15"},
        {"{ " + size + ", skullsMin: -1 }", "skullsMin is -1, outside 0 to 100000"},
        {"{ " + size + ", hiddenMaxF: 300 }", "hiddenMaxF is 300, above 100"},
        {"{ " + size + ", count: -2 }", "count is -2, outside 0 to 100000"},
    };
    for (const auto& [text, cause] : cases) EXPECT_EQ(errorOf(text), cause) << text;
    EXPECT_NE(errorOf("{ rowMin: \"five\" }"), "");

    // A definitions folder with a file not named by a number is refused, naming it.
    const platform::FileHandle folder = testfolders::outputFolder("turk").child("definitions");
    folder.mkdirs();
    folder.child("3.json").writeText(defaults().toText());
    folder.child("three.json").writeText(defaults().toText());
    try {
        TurkLab2::readDefinitions(folder);
        FAIL() << "a definition named three was read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), folder.child("three.json").pathString());
    }
    folder.child("three.json").remove();
    const auto definitions = TurkLab2::readDefinitions(folder);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions.begin()->first, 3);
    EXPECT_FALSE(LabFiles::definitionKey(platform::FileHandle("-3.json")));
}
