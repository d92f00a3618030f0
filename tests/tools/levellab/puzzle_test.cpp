// The puzzle search of the level lab: it proves a small puzzle unsolvable after searching it, finds
// the shortest win of one worked out by hand and keeps it as a trace that replays to that win,
// refuses a level with a random element or a move it does not make with the reason, gives the
// same answers with its shortcuts switched off, and proves every shipped cover and clear level of
// the campaign.

#include "TestPaths.h"
#include "game/levelfile/LevelQyr.h"
#include "platform/core/Error.h"
#include "tools/levellab/FullRules.h"
#include "tools/levellab/Puzzle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

namespace {

using tessaria6::LevelQyr;
namespace fs = std::filesystem;

// A level on the cells of a 7 x 5 grid that `cells` names (the others hidden), with `scales`
// laid from the start.
std::string puzzleLevel(const std::string& feed, const std::string& victory, const std::string& cells,
                        const std::string& scales) {
    std::ostringstream text;
    text << "{rows: 7, cols: 5, victoryCondition: " << victory
         << ", playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: " << feed << ", morphology: STANDARD}, hidden: {set: [";
    bool first = true;
    for (int r = 0; r < 7; ++r)
        for (int c = r % 2; c < 5; c += 2) {
            const std::string at = "(" + std::to_string(r) + "," + std::to_string(c) + ")";
            if (cells.find(at) != std::string::npos) continue;
            text << (first ? "" : ", ") << "{first: {class: int, value: " << r << "}, second: {class: int, value: " << c
                 << "}}";
            first = false;
        }
    text << "]}, initialScaleSet: {hexagons: [" << scales << "]}}";
    return text.str();
}

std::string scale(int row, int col, const char* kind) {
    return "{row: " + std::to_string(row) + ", col: " + std::to_string(col) +
           ", value: {class: tessaria.boards.ScaleKind, value: " + kind + "}}";
}

fs::path workDir(const std::string& name) {
    const fs::path dir = fs::path(testpaths::buildDir()) / "test-output" / "levellab" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(LevellabPuzzle, AClearPuzzleWithAPinkScaleNoChainCanJoinIsSearchedAndFoundUnsolvable) {
    // Red, green and blue pairs wait for the one chain (red, green, blue); the pink scale beside
    // them is dealt no partner. Each way of laying the chain is played before the answer.
    const std::string cells = "(1,1)(2,2)(3,1)(3,3)(4,2)(5,1)(5,3)(6,2)(2,0)(4,0)";
    const LevelQyr level = LevelQyr::parse(
        puzzleLevel("FCL_1", "CLEAR", cells,
                    scale(1, 1, "RED") + "," + scale(2, 0, "RED") + "," + scale(4, 0, "GREEN") + "," +
                        scale(5, 1, "GREEN") + "," + scale(6, 2, "BLUE") + "," + scale(5, 3, "BLUE") + "," +
                        scale(2, 2, "PINK")),
        "unsolvable.json");
    const auto result = tools::levellab::solvePuzzle(level, "unsolvable.json");
    EXPECT_FALSE(result.solvable);
    EXPECT_GT(result.plays, 0);
    EXPECT_EQ(result.positions, result.plays + 1) << "every play leaves a position of its own here";
    EXPECT_TRUE(result.clicks.empty());

    // Without the pink scale the same board is won by the one chain laid red to blue down the middle.
    const LevelQyr solvable = LevelQyr::parse(
        puzzleLevel("FCL_1", "CLEAR", cells,
                    scale(1, 1, "RED") + "," + scale(2, 0, "RED") + "," + scale(4, 0, "GREEN") + "," +
                        scale(5, 1, "GREEN") + "," + scale(6, 2, "BLUE") + "," + scale(5, 3, "BLUE")),
        "solvable.json");
    const auto won = tools::levellab::solvePuzzle(solvable, "solvable.json");
    EXPECT_TRUE(won.solvable);
    EXPECT_EQ(won.chains, 1);
}

TEST(LevellabPuzzle, ACoverPuzzleIsWonInItsShortestLineAndTheTraceReplaysToThatWin) {
    // Six empty cells in two columns of three, and three chains (red blue pink, blue red pink,
    // red blue pink). One chain cannot fill six cells, and two can when neither makes a group
    // (the first down the left column, the second down the right one), so the shortest win is
    // two chains, not the whole feed.
    const std::string cells = "(0,0)(2,0)(4,0)(1,1)(3,1)(5,1)(0,2)(2,2)(4,2)";
    const std::string text = puzzleLevel("FCOV_3", "COVER", cells,
                                         scale(0, 0, "GREEN") + "," + scale(2, 0, "GREEN") + "," + scale(4, 0, "BLUE"));
    const fs::path dir = workDir("puzzle-cover");
    const fs::path levelFile = dir / "cover.json";
    std::ofstream(levelFile) << text;
    const fs::path traceFile = dir / "cover-puzzle-trace.json";
    std::ostringstream out;
    ASSERT_TRUE(tools::levellab::puzzle(platform::FileHandle(levelFile), platform::FileHandle(traceFile), out)) << out.str();
    EXPECT_THAT(out.str(), ::testing::HasSubstr("solvable, ")) << out.str();
    EXPECT_TRUE(std::regex_search(out.str(), std::regex("[0-9]+ positions searched"))) << out.str();
    EXPECT_THAT(out.str(), ::testing::HasSubstr("shortest win: 2 chains")) << out.str();

    std::ostringstream replayed;
    EXPECT_TRUE(tools::levellab::replay(platform::FileHandle(traceFile), replayed)) << replayed.str();
    EXPECT_THAT(replayed.str(), ::testing::HasSubstr("win in 2 turns, as the trace says")) << replayed.str();
}

struct RefusedCase {
    std::string level;
    std::string reason;
};

class LevellabPuzzleRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(LevellabPuzzleRefuses, ALevelWithARandomElementNamingWhy) {
    const LevelQyr level = LevelQyr::parse(GetParam().level, "random.json");
    ASSERT_TRUE(tools::levellab::puzzleRefusal(level).has_value());
    try {
        tools::levellab::solvePuzzle(level, "random.json");
        ADD_FAILURE() << "the level was searched";
    } catch (const platform::Error& error) {
        EXPECT_THAT(std::string(error.what()), ::testing::HasSubstr("random.json")) << error.what();
        EXPECT_THAT(std::string(error.what()), ::testing::HasSubstr(GetParam().reason)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevellabPuzzleRefuses,
    testing::Values(
        // No chain description: chains dealt at random.
        RefusedCase{"{rows: 5, cols: 5, victoryCondition: COVER}", "dealt at random (feed RANDOM)"},
        // A tutorial feed goes on at random once it is used up.
        RefusedCase{"{rows: 5, cols: 5, playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: TUTORIAL_2, morphology: "
                    "STANDARD}}",
                    "dealt at random (feed TUTORIAL_2)"},
        RefusedCase{"{rows: 5, cols: 5, victoryCondition: CLEAR, playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: "
                    "FCL_3, morphology: STANDARD}, generators: [Skulls]}",
                    "hazard generator Skulls acts at random"},
        RefusedCase{"{rows: 5, cols: 5, playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: FCOV_2, morphology: "
                    "STANDARD}, goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: ANY, "
                    "requiredCount: 6}], tags: [\"enemies:6turns;0;1\"]}",
                    "enemy column attacks at random"},
        // Moves other than laying chains: a door opened with a key, the gravity switch.
        RefusedCase{"{rows: 5, cols: 5, victoryCondition: COVER, playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: "
                    "FCOV_2, morphology: STANDARD}, triggers: {hexagons: [{row: 0, col: 0, value: {class: "
                    "tessaria.boards.Trigger, value: KEY}}, {row: 4, col: 0, value: {class: tessaria.boards.Trigger, "
                    "value: LOCKED_DOOR}}]}}",
                    "keys and doors open cells by a click the search does not make"},
        RefusedCase{"{rows: 5, cols: 5, victoryCondition: COVER, playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: "
                    "FCOV_2, morphology: STANDARD}, hiddenTriggers: {hexagons: [{row: 2, col: 0, value: {class: "
                    "tessaria.boards.Trigger, value: LOCKED_DOOR}}]}}",
                    "keys and doors open cells by a click the search does not make"},
        RefusedCase{"{rows: 5, cols: 5, victoryCondition: CLEAR, stabilizer: GRAVITY_DOWN, playChainDescription: {type: "
                    "PLAYCHAIN_3_FROM_4, feed: FCL_3, morphology: STANDARD}, tags: [\"gravity\"]}",
                    "gravity switch is a move the search does not make"}));

// The campaign's cover and clear levels, and the fixture whose win takes a scale on a hidden cell.
std::vector<fs::path> searchedLevels() {
    const fs::path levels = fs::path(testpaths::sourceDir()) / "resources" / "levels";
    const std::regex campaign("([1-9]|1[0-3])-([1-9]|10)\\.json");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(levels)) {
        if (!std::regex_match(entry.path().filename().string(), campaign)) continue;
        if (LevelQyr::read(platform::FileHandle(entry.path())).victoryCondition !=
            tessaria::boards::VictoryCondition::STANDARD)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    files.push_back(fs::path(testpaths::sourceDir()) / "tests" / "fixtures" / "levels" / "hidden-clear.json");
    return files;
}

// The table of positions met and the drop of lines that can no longer win only spare work: each
// switched off, and both, the search gives the same verdict and the same shortest win as with both.
TEST(LevellabPuzzle, SkippingPositionsAndDroppingLostLinesChangeNoAnswer) {
    struct Way {
        const char* name;
        tools::levellab::PuzzleOptions options;
    };
    const Way ways[] = {{"no table", {.transpositions = false, .prune = true}},
                        {"no drop", {.transpositions = true, .prune = false}},
                        {"every line", {.transpositions = false, .prune = false}}};
    for (const fs::path& file : searchedLevels()) {
        SCOPED_TRACE(file.filename().string());
        const LevelQyr level = LevelQyr::read(platform::FileHandle(file));
        const auto quick = tools::levellab::solvePuzzle(level, file.string());
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            const auto slow = tools::levellab::solvePuzzle(level, file.string(), way.options);
            EXPECT_EQ(quick.solvable, slow.solvable);
            EXPECT_EQ(quick.chains, slow.chains) << "shortest wins differ";
            EXPECT_LE(quick.positions, slow.positions);
        }
    }
}

// The green scale on the hidden corner is needed for the win: a search that counted only the
// scales in sight would drop the line that takes it. A scale on a hidden cell need not leave,
// though: an orange one hidden where no orange comes leaves the puzzle as winnable as before.
TEST(LevellabPuzzle, AScaleOnAHiddenCellCountsTowardsTheGroupsAClearPuzzleStillNeeds) {
    const fs::path file = fs::path(testpaths::sourceDir()) / "tests" / "fixtures" / "levels" / "hidden-clear.json";
    const auto result = tools::levellab::solvePuzzle(LevelQyr::read(platform::FileHandle(file)), file.string());
    EXPECT_TRUE(result.solvable) << result.positions << " positions searched";
    EXPECT_EQ(result.chains, 2);

    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string hiddenCorner = "second: {class: int, value: 0}}]";
    const std::string scales = "initialScaleSet: {hexagons: [";
    ASSERT_THAT(text, ::testing::HasSubstr(hiddenCorner));
    ASSERT_THAT(text, ::testing::HasSubstr(scales));
    text.replace(text.find(hiddenCorner), hiddenCorner.size(),
                 "second: {class: int, value: 0}}, {first: {class: int, value: 5}, second: {class: int, value: 1}}]");
    text.replace(text.find(scales), scales.size(), scales + scale(5, 1, "ORANGE") + ",");
    const auto withOrange = tools::levellab::solvePuzzle(LevelQyr::parse(text, "hidden-orange.json"), "hidden-orange.json");
    EXPECT_TRUE(withOrange.solvable) << withOrange.positions << " positions searched";
    EXPECT_EQ(withOrange.chains, 2);
}

// Every cover and clear level of the campaign is proven winnable by the search.
TEST(LevellabPuzzle, EveryShippedCoverAndClearLevelIsProvenSolvable) {
    const fs::path levels = fs::path(testpaths::sourceDir()) / "resources" / "levels";
    const std::regex campaign("([1-9]|1[0-3])-([1-9]|10)\\.json");
    int puzzles = 0;
    for (const auto& entry : fs::directory_iterator(levels)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, campaign)) continue;
        const LevelQyr level = LevelQyr::read(platform::FileHandle(entry.path()));
        if (level.victoryCondition == tessaria::boards::VictoryCondition::STANDARD) continue;
        SCOPED_TRACE(name);
        ++puzzles;
        const auto result = tools::levellab::solvePuzzle(level, entry.path().string());
        EXPECT_TRUE(result.solvable) << result.positions << " positions searched";
        EXPECT_GE(result.chains, 1);
    }
    EXPECT_GE(puzzles, 6) << "the campaign teaches three cover and three clear puzzles";
}

} // namespace
