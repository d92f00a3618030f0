// The level lab's verify counts every seed: a fixture level that every run wins reads back as won
// on every seed, and a level won now and then has as many wins in verify as solve finds over the
// same seeds one by one, with the bare board and with full rules.

#include "TestPaths.h"
#include "game/levelfile/LevelQyr.h"
#include "series/boards/GoalGenericCollect.h"
#include "tools/levellab/FullRules.h"
#include "tools/levellab/LevelLab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileHandle;

struct VerifyCase {
    std::string name;
    bool full;
    std::string fixture; // in tests/fixtures/levels
    std::string as;      // its name in the verified folder (both read "C-S.json" names only)
    int seeds;
    std::uint64_t firstSeed;
    int runs; // per seed; full rules play one
    int maxPlays;
    bool alwaysWon;
};

TEST(LevellabVerify, EverySeedsWinsAreCountedAsSolveCountsThem) {
    const std::vector<VerifyCase> cases = {
        {"bare, always won", false, "standard.json", "1-1.json", 6, 3, 2, 100, true},
        {"bare, now and then", false, "3-12.json", "3-12.json", 20, 1, 2, 100, false},
        // Chapter 0 level 0, where a file of any other name plays.
        {"full, always won", true, "standard.json", "0-0.json", 6, 3, 1, 100, true},
        {"full, now and then", true, "swap.json", "0-0.json", 10, 1, 1, 12, false},
    };
    for (const VerifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(testpaths::buildDir()) / "test-output" / "levellab" / "verify-wins" /
                                ((c.full ? "full-" : "bare-") + c.fixture);
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(fs::path(testpaths::sourceDir()) / "tests" / "fixtures" / "levels" / c.fixture, folder / c.as);
        const FileHandle level(folder / c.as);

        // Solve first, one seed at a time: the solutions and traces it writes lie outside the folder
        // verify reads.
        const fs::path solved = folder.string() + "-solved";
        fs::remove_all(solved);
        fs::create_directories(solved);
        fs::copy_file(folder / c.as, solved / c.as);
        int solveWins = 0;
        std::ostringstream said;
        for (int s = 0; s < c.seeds; ++s) {
            const std::uint64_t seed = c.firstSeed + static_cast<std::uint64_t>(s);
            solveWins += c.full ? tools::levellab::solveFull(FileHandle(solved / c.as), 1, seed, c.maxPlays,
                                                             FileHandle(solved / "trace.json"), said)
                                : tools::levellab::solve(FileHandle(solved / c.as), c.runs, seed, c.maxPlays, said);
        }

        std::ostringstream out;
        const auto rows = c.full ? tools::levellab::verifyFull(FileHandle(folder), c.seeds, c.firstSeed, c.maxPlays, out)
                                 : tools::levellab::verify(FileHandle(folder), c.seeds, c.firstSeed, c.runs, c.maxPlays, out);
        ASSERT_EQ(rows.size(), 1u) << out.str();
        const tools::levellab::VerifyRow& row = rows[0];
        EXPECT_EQ(row.refused, "");
        EXPECT_EQ(row.games, c.seeds * c.runs);
        EXPECT_EQ(row.wins, solveWins) << out.str() << said.str();
        if (c.alwaysWon) {
            EXPECT_EQ(row.wins, row.games) << out.str();
            const std::string line = c.full ? level.pathString() + ": " + std::to_string(row.games) + " of " +
                                                  std::to_string(row.games) + " won"
                                            : "1.00";
            EXPECT_THAT(out.str(), ::testing::HasSubstr(line)) << out.str();
        } else {
            EXPECT_GT(row.wins, 0) << out.str();
            EXPECT_LT(row.wins, row.games) << out.str();
        }
    }
}

// A level no play can win is not played: its line names the level, the goal and why, and it is a
// level never won (no win, nothing refused), while the folder's other levels are played.
TEST(LevellabVerify, ALevelNoPlayCanWinIsToldAndCountedAsNeverWon) {
    const fs::path fixture = fs::path(testpaths::sourceDir()) / "tests" / "fixtures" / "levels" / "standard.json";
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "bare");
        const fs::path folder = fs::path(testpaths::buildDir()) / "test-output" / "levellab" / "verify-never-won" /
                                (full ? "full" : "bare");
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(fixture, folder / "1-1.json");
        tessaria6::LevelQyr never = tessaria6::LevelQyr::read(FileHandle(fixture));
        never.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(tessaria::boards::ScaleKind::MAGENTA, 1));
        never.write(FileHandle(folder / "1-2.json"));

        std::ostringstream out;
        const auto rows = full ? tools::levellab::verifyFull(FileHandle(folder), 3, 1, 100, out)
                               : tools::levellab::verify(FileHandle(folder), 3, 1, 1, 100, out);
        ASSERT_EQ(rows.size(), 2u) << out.str();
        EXPECT_EQ(rows[0].neverWon, "");
        EXPECT_EQ(rows[0].wins, 3) << out.str();
        EXPECT_EQ(rows[1].refused, "");
        EXPECT_EQ(rows[1].wins, 0);
        const std::string why = "goal 2 (COLLECT MAGENTA 1) is never reached: no scale of the level is MAGENTA";
        EXPECT_TRUE(rows[1].neverWon.starts_with(why)) << rows[1].neverWon;
        const std::string name = full ? FileHandle(folder / "1-2.json").pathString() + ":" : "1-2.json        ";
        EXPECT_THAT(out.str(), ::testing::HasSubstr(name + " never won: " + why)) << out.str();
    }
}

} // namespace
