// The lab: solving runs, the best run, solution files (their form and when they are written),
// the batch's run folders, and the record's defaults.

#include "TestFolders.h"
#include "game/turk/TurkLab2.h"
#include "game/turk/TurkSolution.h"
#include "platform/core/Error.h"
#include "series/boards/GoalGenericCollect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

using tessaria6::LevelQyr;
using tessaria6::turk::LabFiles;
using tessaria6::turk::LabFolders;
using tessaria6::turk::TurkLab2;
using tessaria6::turk::TurkSolution;
namespace boards = tessaria::boards;
using boards::ScaleKind;

namespace {

// A small level the lab wins in a few plays: conquer one group of three.
LevelQyr easyLevel() {
    // What is not set here keeps the record's default, above all the chain description, which one
    // test below needs to be absent.
    LevelQyr level;
    level.rows = 6;
    level.cols = 6;
    level.goals.push_back(std::make_unique<boards::GoalCollect>(ScaleKind::ANY, 3));
    return level;
}

// One the lab cannot win within its limit.
LevelQyr hardLevel() {
    // Only the goal changes. 10000 scales are far out of reach on a 6 by 6 board in the few dozen
    // plays the tests allow, so a run ends by its play limit or by a loss.
    LevelQyr level = easyLevel();
    level.goals.clear();
    level.goals.push_back(std::make_unique<boards::GoalCollect>(ScaleKind::ANY, 10000));
    return level;
}

LabFolders foldersOf(const std::string& name) {
    const platform::FileHandle root = testfolders::outputFolder("turk").child(name);
    // Files left by an earlier run would falsify the checks on which files exist, so the folder is
    // emptied first. The lab's three folders are then created, since the tests write into them
    // directly.
    std::filesystem::remove_all(root.path());
    LabFolders folders = LabFolders::in(root);
    folders.levels.mkdirs();
    folders.definitions.mkdirs();
    folders.output.mkdirs();
    return folders;
}

} // namespace

TEST(TurkSolution, KeepsEveryFieldThroughAWriteAndARead) {
    TurkSolution solution;
    // Four scales make one chain of this type, and the eight numbers are a row and a column for
    // each; sizes that did not fit together would be refused on reading. The type differs from the
    // default so that a lost key shows.
    solution.pcType = boards::PlayChainDescription::Type::PLAYCHAIN_4_FROM_5;
    solution.playchain = {ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN, ScaleKind::PINK};
    solution.hexagons = {0, 0, 1, 1, 2, 2, 3, 3};
    solution.setStats(3, 2, 1);
    const std::string text = solution.toText();
    const TurkSolution read = TurkSolution::parse(text, "1-1-sol.json");
    // Writing the read record again must give the same text, which covers all fields at once, the
    // counts included.
    EXPECT_EQ(read.toText(), text);
    EXPECT_EQ(read.pcType, solution.pcType);
    EXPECT_EQ(read.playchain, solution.playchain);
    EXPECT_EQ(read.hexagons, solution.hexagons);
    EXPECT_EQ(read.getPlayChainSize(), 4);
    EXPECT_EQ(read.victories + read.losses + read.overflows, 6);
    // The first character after the brace and the blanks must be the p of pcType. The key is
    // therefore the first one and is written without quotes.
    EXPECT_EQ(text.find("pcType"), text.find_first_not_of("{ \n"));
    const TurkSolution fresh = TurkSolution::parse("{}", "empty");
    EXPECT_EQ(fresh.pcType, boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4);
    EXPECT_TRUE(fresh.playchain.empty() && fresh.hexagons.empty());
}

// The file names all six keys in field order, even those at a new record's value, so that a
// reader needs no defaults of its own.
TEST(TurkSolution, WritesEveryKeyInFieldOrderDefaultsToo) {
    const std::string text = TurkSolution().toText();
    // Each search starts where the last key was found, so a key that stands too early is missed.
    // The search minds case, so the value PLAYCHAIN_3_FROM_4 is not taken for the key playchain.
    std::size_t from = 0;
    for (const char* key : {"pcType", "playchain", "hexagons", "victories", "losses", "overflows"}) {
        const std::size_t at = text.find(key, from);
        ASSERT_NE(at, std::string::npos) << key << " missing or out of order in " << text;
        from = at;
    }
    EXPECT_THAT(text, ::testing::HasSubstr("PLAYCHAIN_3_FROM_4")) << text;
}

TEST(TurkSolution, ASolutionThatCannotBeReplayedIsRefused) {
    // Each text breaks one rule. None of them names pcType, so the default chain of three applies:
    // 2 scales are no multiple of 3, and 3 scales need 6 numbers, not 5.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{ playchain: [RED, BLUE], hexagons: [0, 0, 1, 1] }", "playchain holds 2 scales, no whole number of chains of 3"},
        {"{ playchain: [RED, BLUE, GREEN], hexagons: [0, 0, 1, 1, 2] }",
         "hexagons holds 5 numbers for 3 scales (a row and a column each)"},
        {"{ playchain: [RED, NONE, GREEN], hexagons: [0, 0, 1, 1, 2, 2] }", "playchain deals a scale that is no colour"},
        {"{ playchain: [RED, BLUE, GREEN], hexagons: [0, 0, -1, 1, 2, 2] }", "hexagons holds a negative coordinate"},
        {"{ losses: -1 }", "a negative count"},
    };
    for (const auto& [text, cause] : cases) {
        try {
            TurkSolution::parse(text, "5-5-sol.json");
            ADD_FAILURE() << text;
        } catch (const platform::Error& e) {
            // The name handed to parse() serves to label the error; the text itself comes from the
            // first argument.
            EXPECT_EQ(e.file(), "5-5-sol.json");
            EXPECT_EQ(e.cause(), cause);
        }
    }
    // A key the record does not know is an error and is not skipped.
    EXPECT_THROW(TurkSolution::parse("{ moves: 3 }", "x"), platform::Error);
    EXPECT_THROW(TurkSolution::read(platform::FileHandle("/nonexistent/1-1-sol.json")), platform::Error);
}

TEST(TurkLab2, SolvesAnEasyLevelAndKeepsTheFirstShortestWin) {
    // The same seed as for the second lab below, whose runs must draw the same random numbers to
    // be comparable.
    platform::Random random(21);
    TurkLab2 lab(random);
    lab.load(easyLevel());
    lab.solveWrapper(6, 50);
    // Every run ends in exactly one of the three counts.
    EXPECT_EQ(lab.getVictories() + lab.getLosses() + lab.getOverplays(), 6);
    ASSERT_GT(lab.getVictories(), 0);
    const auto best = lab.getBestPlaySequence();
    const auto bestKinds = lab.getBestPlaychainSequence();
    // The two sequences run in parallel, one position and one colour per scale laid, and a won run
    // consists of whole chains of three.
    EXPECT_EQ(best.size(), bestKinds.size());
    EXPECT_EQ(best.size() % 3, 0u);

    // The same runs again one by one, as a batch plays them: the best is the first won run of
    // the shortest length.
    platform::Random again(21);
    TurkLab2 replay(again);
    replay.load(easyLevel());
    replay.reset();
    std::vector<TurkLab2::Position> expected;
    for (int run = 0; run < 6; ++run) {
        replay.solve();
        // The strict comparison keeps the earlier of two equally short wins: with lengths 9, 6 and
        // 6 the second run stays. A run counts only if the board reports a victory and no loss.
        if (replay.getBoard().isGameVictory() && !replay.getBoard().isGameLost() &&
            (expected.empty() || replay.getPlaySequence().size() < expected.size()))
            expected = replay.getPlaySequence();
        replay.reset();
    }
    EXPECT_EQ(best, expected);
}

TEST(TurkLab2, ATurnWithoutAPlayRecordsNothing) {
    // One cell: no chain of three fits anywhere, the level is lost as stalled after one turn.
    LevelQyr level = easyLevel();
    level.rows = 1;
    level.cols = 1;
    platform::Random random(2);
    TurkLab2 lab(random);
    lab.load(std::move(level));
    lab.solve();
    EXPECT_TRUE(lab.getBoard().isGameLost());
    EXPECT_EQ(lab.getBoard().getLostCondition(), boards::Board::LostCondition::STALLED);
    // The turn counts as a play although nothing was laid; the sequences hold only what was laid.
    EXPECT_EQ(lab.getPlays(), 1);
    EXPECT_TRUE(lab.getPlaySequence().empty());
    EXPECT_TRUE(lab.getPlaychainSequence().empty());
}

TEST(TurkLab2, ACoverLevelIsLostWhenAFixedFeedRunsOut) {
    LevelQyr level;
    level.rows = 15;
    level.cols = 20;
    level.victoryCondition = boards::VictoryCondition::COVER;
    // The fixed feed deals a limited number of chains, too few to cover a 15 by 20 board, so the
    // run ends when the feed is empty and not at the limit of 1000 plays.
    level.playChainDescription = boards::PlayChainDescription(boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                                              boards::PlayChainDescription::Feed::FCL_1);
    platform::Random random(4);
    TurkLab2 lab(random);
    lab.load(std::move(level));
    lab.solveWrapper(1, 1000);
    EXPECT_EQ(lab.getLosses(), 1);
    // The wrapper delivers the counts. To inspect the board itself, a single run is then started
    // by hand, under the play limit the wrapper has set.
    lab.reset();
    lab.solve();
    EXPECT_EQ(lab.getBoard().getLostCondition(), boards::Board::LostCondition::PLAYCHAIN_EXHAUSTED_COVER);
}

TEST(TurkLab2, ASkullThatFallsOffTheBoardCountsOnce) {
    // Gravity down: the skull on the bottom row has nothing beneath it and falls at once; turns
    // that settle nothing more must not count it again.
    LevelQyr level = hardLevel();
    level.stabilizer = boards::Stabilizer::Type::GRAVITY_DOWN;
    level.triggers.add(0, 0, boards::Trigger::SKULL_GOAL);
    platform::Random random(12);
    TurkLab2 lab(random);
    lab.load(std::move(level));
    lab.solveWrapper(1, 15);
    lab.reset();
    lab.solve();
    // The unreachable goal keeps the run going for the full limit, so there were 15 turns in which
    // the skull could have been counted again.
    EXPECT_EQ(lab.getPlays(), 15);
    const auto& goals = lab.getTarget().getGoals();
    // The level lists no skull goal; the lab made it from the token, so it is looked up by kind
    // and not by position.
    const auto skull = std::find_if(goals.begin(), goals.end(),
                                    [](const auto& g) { return g->getKind() == boards::Goal::Kind::SKULL; });
    ASSERT_NE(skull, goals.end());
    EXPECT_EQ((*skull)->getCollectedScales(), 1);
    EXPECT_TRUE((*skull)->reached());
}

// A conquered cover token is spent: the cell covered a second time adds nothing more to the
// goal, so the lab cannot win by covering one cell over and over.
TEST(TurkLab2, ACoverTokenIsSpentByItsFirstConquest) {
    LevelQyr level = hardLevel();
    const std::vector<std::pair<int, int>> covers{{0, 0}, {2, 2}, {4, 4}};
    for (const auto& [row, col] : covers) level.triggers.add(row, col, boards::Trigger::COVER_GOAL);
    platform::Random random(5);
    TurkLab2 lab(random);
    lab.load(std::move(level));
    lab.solveWrapper(1, 40);
    lab.reset();
    lab.solve();
    const auto& goals = lab.getTarget().getGoals();
    const auto cover = std::find_if(goals.begin(), goals.end(),
                                    [](const auto& g) { return g->getKind() == boards::Goal::Kind::COVER; });
    ASSERT_NE(cover, goals.end());
    // Counts the cells whose token is gone. If two of the three tokens were conquered, the goal
    // must stand at 2, however often those cells were covered again.
    int spent = 0;
    for (const auto& [row, col] : covers)
        spent += lab.getBoard().getHexagon(row, col)->getTrigger() != boards::Trigger::COVER_GOAL;
    ASSERT_GT((*cover)->getCollectedScales(), 0) << "the run never covered a token: no test";
    EXPECT_EQ((*cover)->getCollectedScales(), spent);
}

TEST(TurkLab2, ALevelWithoutAChainDescriptionGetsTheDefaultStored) {
    platform::Random random(1);
    TurkLab2 lab(random);
    lab.load(easyLevel());
    ASSERT_TRUE(lab.getLevel().playChainDescription);
    // load() fills the gap in the level itself and not just in the board, so a level saved later
    // names its chain.
    EXPECT_EQ(*lab.getLevel().playChainDescription,
              boards::PlayChainDescription(boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                           boards::PlayChainDescription::Feed::RANDOM));
    EXPECT_THAT(std::string(lab.getLevel().toText()), ::testing::HasSubstr("playChainDescription"));
}

TEST(TurkLab2, TripletsOffTheBoardAreSkipped) {
    LevelQyr level = easyLevel();
    level.initialScaleSet.add(2, 2, ScaleKind::RED);
    // Row 40 lies outside the six rows, and (2, 3) names no cell because its row and column add up
    // to an odd number. Both entries are dropped without an error, and the entry at (2, 2) still
    // takes effect.
    level.initialScaleSet.add(40, 2, ScaleKind::RED);
    level.initialScaleSet.add(2, 3, ScaleKind::RED);
    level.triggers.add(0, 0, boards::Trigger::COVER_GOAL);
    // A scale entry on the same cell must not displace the cover token added just before.
    level.triggers.add(0, 0, ScaleKind::BLUE);
    platform::Random random(1);
    TurkLab2 lab(random);
    lab.load(std::move(level));
    EXPECT_EQ(lab.getBoard().getHexagon(2, 2)->getScaleKind(), ScaleKind::RED);
    EXPECT_TRUE(lab.getBoard().getHexagon(0, 0)->isCoverGoal());
    // The cover token became a goal of its own.
    EXPECT_EQ(lab.getTarget().getGoals().size(), 2u);
}

TEST(TurkLab2, ASolutionIsWrittenOnlyForTheLevelItSolved) {
    const LabFolders folders = foldersOf("solutions");
    platform::Random random(8);
    TurkLab2 lab(random);
    LevelQyr other = hardLevel();
    other.rows = 7;
    other.write(folders.levels.child(LabFiles::levelName(2, 1)));

    lab.load(easyLevel());
    lab.solveWrapper(3, 50);
    ASSERT_GT(lab.getVictories(), 0);
    lab.save(folders, 1, 1);
    const platform::FileHandle solved = folders.levels.child(LabFiles::solutionName(1, 1));
    ASSERT_TRUE(solved.exists());
    const TurkSolution solution = TurkSolution::read(solved);
    EXPECT_EQ(solution.playchain, lab.getBestPlaychainSequence());
    // Positions are stored flat, row before column, so position i sits at 2 * i and 2 * i + 1.
    ASSERT_EQ(solution.hexagons.size(), 2 * lab.getBestPlaySequence().size());
    EXPECT_EQ(solution.hexagons[0], lab.getBestPlaySequence()[0].row);
    EXPECT_EQ(solution.hexagons[1], lab.getBestPlaySequence()[0].col);
    EXPECT_EQ(solution.victories, lab.getVictories());

    // Read another level and save it: the last batch's run is not its solution.
    ASSERT_TRUE(lab.read(folders.levels, 2, 1));
    lab.save(folders, 2, 1);
    EXPECT_FALSE(folders.levels.child(LabFiles::solutionName(2, 1)).exists());
    // Nor of a level made at random, saved over the solved one: its old solution goes.
    lab.generate();
    lab.save(folders, 1, 1);
    EXPECT_FALSE(solved.exists());
    // A level whose file is missing gives false here and no exception.
    EXPECT_FALSE(lab.read(folders.levels, 9, 9));
}

TEST(TurkLab2, SavingALevelReadFromItsFileKeepsItsSolution) {
    const LabFolders folders = foldersOf("keep");
    platform::Random random(8);
    TurkLab2 lab(random);
    lab.load(easyLevel());
    lab.solveWrapper(2, 50);
    ASSERT_GT(lab.getVictories(), 0);
    lab.save(folders, 1, 1);
    const platform::FileHandle solved = folders.levels.child(LabFiles::solutionName(1, 1));
    const std::string before = solved.readText();
    // After reading, the lab holds the same level that lies in the file, so the solution beside it
    // still belongs to it. The test above shows the other case, in which a different level is
    // saved over the file.
    ASSERT_TRUE(lab.read(folders.levels, 1, 1));
    lab.save(folders, 1, 1);
    EXPECT_EQ(solved.readText(), before);
}

TEST(TurkLab2, ABatchWithoutAWinDeletesTheOlderSolution) {
    const LabFolders folders = foldersOf("nowin");
    const platform::FileHandle level = folders.levels.child(LabFiles::levelName(4, 2));
    const platform::FileHandle solution = folders.levels.child(LabFiles::solutionName(4, 2));
    hardLevel().write(level);
    solution.writeText(TurkSolution().toText());
    platform::Random random(3);
    TurkLab2 lab(random);
    lab.read(level);
    // Five plays cannot reach the goal, and both runs must end at the limit, so each counts as an
    // overplay.
    lab.solveWrapper(2, 5);
    EXPECT_EQ(lab.getVictories(), 0);
    EXPECT_EQ(lab.getOverplays(), 2);
    lab.save(level, 4, 2);
    EXPECT_TRUE(level.exists());
    EXPECT_FALSE(solution.exists());
}

// A special play mode with fewer than six colours is worth a warning, not an error: the level is
// saved all the same.
TEST(TurkLab2, SavingAPlayModeWithFewColoursWarnsAndSaves) {
    const LabFolders folders = foldersOf("playmode");
    platform::Random random(3);
    TurkLab2 lab(random);
    LevelQyr level = easyLevel();
    level.playMode = boards::PlayMode::SWAP;
    lab.load(std::move(level));
    testing::internal::CaptureStderr();
    lab.save(folders, 3, 1);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::size_t at = log.find("level 3-1: a play mode other than STANDARD");
    ASSERT_NE(at, std::string::npos) << log;
    // Cuts out the one line around the match. On the log's first line rfind gives npos, the
    // largest size_t: adding 1 wraps to 0, the line's start, and the length becomes just what find
    // returned. Without a closing newline the length is too large, and substr stops at the end of
    // the text.
    const std::string line = log.substr(log.rfind('\n', at) + 1, log.find('\n', at) - log.rfind('\n', at) - 1);
    EXPECT_THAT(line, ::testing::HasSubstr(" info ")) << line;
    EXPECT_THAT(line, ::testing::HasSubstr("warning:")) << line;
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("error"))) << line;
    EXPECT_TRUE(folders.levels.child(LabFiles::levelName(3, 1)).exists());
}

TEST(TurkLab2, ANewRunFolderNeverOverwritesAnOlderOne) {
    const LabFolders folders = foldersOf("runs");
    // One entry: the count says run 2, which exists already.
    const platform::FileHandle older = folders.output.child(std::string(LabFiles::RUN_FOLDER_PREFIX) + "2");
    older.mkdirs();
    older.child("1-1.json").writeText("{}");
    platform::Random random(6);
    TurkLab2 lab(random);
    lab.setPauseBeforeSave(0);
    TurkLab2::Definition definition;
    definition.setDefault();
    definition.count = 2;
    definition.maxRuns = 2;
    definition.maxPlays = 60;
    folders.definitions.child("1.json").writeText(definition.toText());
    const auto run = lab.autorun(folders);
    ASSERT_TRUE(run);
    // One entry gives 1 + 1 = 2, that name is taken, and the next free number is 3.
    EXPECT_EQ(run->name(), std::string(LabFiles::RUN_FOLDER_PREFIX) + "3");
    EXPECT_EQ(older.child("1-1.json").readText(), "{}");
    EXPECT_EQ(lab.getAutorunConfig().size(), 1u);
    // Every level written there was won, and has its solution beside it.
    for (const platform::FileHandle& file : run->list(LabFiles::EXTENSION))
        if (LabFiles::isLevelFileName(file.name())) {
            // The folder lists solutions as well, and the name test leaves them out; otherwise a
            // solution would be asked for a solution of its own.
            EXPECT_TRUE(LabFiles::solutionOf(file).exists()) << file.name();
        }
    // No output folder: nothing is done.
    EXPECT_FALSE(lab.autorun(LabFolders::in(platform::FileHandle("/nonexistent-lab"))));

    // Without its definitions folder a batch makes nothing: the last batch's definitions are gone.
    std::filesystem::remove_all(folders.definitions.path());
    // A missing definitions folder is no error: the batch still creates a new run folder, but one
    // without levels.
    const auto empty = lab.autorun(folders);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty->pathString(), run->pathString());
    EXPECT_TRUE(lab.getAutorunConfig().empty());
    EXPECT_TRUE(empty->list(LabFiles::EXTENSION).empty());
}

TEST(TurkLab2, ALevelBeyondTheLabsBoardsIsRefused) {
    const LabFolders folders = foldersOf("huge");
    LevelQyr level = easyLevel();
    level.rows = 100000;
    const platform::FileHandle file = folders.levels.child("1-1.json");
    // Writing accepts the level; the size is checked on reading, and the error must name the file.
    level.write(file);
    platform::Random random(1);
    TurkLab2 lab(random);
    try {
        lab.read(file);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), file.pathString());
    }
}

// As the game's builder does: a goal reached before the first chain, a capture goal never met.
TEST(TurkLab2, ANegativeGoalAndACaptureTokenWithoutItsScaleAreRefusedNamingTheFile) {
    const LabFolders folders = foldersOf("refused");
    LevelQyr negative = easyLevel();
    // The goal is added behind the level's own one, and the message counts goals from 1, so it is
    // goal 2.
    negative.goals.push_back(std::make_unique<boards::GoalCollect>(ScaleKind::RED, -5));
    LevelQyr capture = easyLevel();
    // No initial scale is set at (2, 2), so the token has nothing to capture.
    capture.triggers.add(2, 2, boards::Trigger::CAPTURE_GOAL);
    const std::pair<LevelQyr*, const char*> cases[] = {{&negative, "goal 2 has the requiredCount -5"},
                                                       {&capture, "the capture token at row 2, column 2"}};
    for (const auto& [level, cause] : cases) {
        const platform::FileHandle file = folders.levels.child("1-1.json");
        // Both cases use one file name, the second overwriting the first, and each gets a new lab
        // so that nothing carries over.
        level->write(file);
        platform::Random random(1);
        TurkLab2 lab(random);
        try {
            lab.read(file);
            ADD_FAILURE() << cause;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), file.pathString());
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(cause)) << e.what();
        }
    }
}
