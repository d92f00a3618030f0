#pragma once
// The level lab's developer command, `levellab`, as functions the command, its tests and the
// benchmark share. Each writes plain text to `out` and throws platform::Error naming the file
// and the cause for bad input. The lab plays the bare board: no hazard generators, play modes or
// tags.
//
//   gen <definition file> <seed> <count> <output folder>
//       makes `count` random levels from the definition, named "<definition number>-<i>.json";
//   solve <level file> <runs> <seed> [--max-plays N]
//       plays the level `runs` times; prints the wins, losses and runs over the play limit and
//       writes the first shortest win beside the level as "<name>-sol.json" (removes an older
//       one when no run is won); the level file is left as it is;
//   verify <folder> <seeds> [--seed FIRST] [--runs N] [--max-plays N]
//       plays every level file of the folder ("<number>-<number>.json") once per seed (FIRST,
//       FIRST + 1, ...) and prints each level's win rate; the check fails when a level has no win.
//       The folder's other ".json" files (solutions, traces, levels named otherwise) are named as
//       skipped.
//       A level that no play can win (NeverWon.h) is not played: its line names the goal and why,
//       and it counts as never won.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Files.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tools::levellab {

struct VerifyRow {
    std::string level;
    int wins = 0;
    int games = 0;
    // Why the level could not be played at all (a boss battle, which no board holds, or a file
    // the reader refuses); empty when it was played.
    std::string refused = {};
    // The goals no play can reach, each with why; the level is not played when there is one.
    std::string neverWon = {};
};

// The goals of the level file at `path` that no play can reach, with why, on one line; empty
// when some play may win it.
std::string neverWon(const tessaria6::LevelQyr& level, const std::string& path);

void gen(const platform::FileHandle& definition, std::uint64_t seed, int count, const platform::FileHandle& output,
         std::ostream& out);
// The number of won runs.
int solve(const platform::FileHandle& level, int runs, std::uint64_t seed, int maxPlays, std::ostream& out);
// One row per level file, in name order; throws when the folder holds no level file.
std::vector<VerifyRow> verify(const platform::FileHandle& folder, int seeds, std::uint64_t firstSeed, int runs,
                              int maxPlays, std::ostream& out);

// The level files of a folder, named as the lab names them ("<number>-<number>.json"), in name
// order; the folder's other ".json" files are named on `out` as skipped. Throws naming the folder
// when there is no such folder or it holds no level file (naming those it skipped).
std::vector<platform::FileHandle> levelFiles(const platform::FileHandle& folder, std::ostream& out);
// Throws naming both files when `written` is the level file itself, whatever its spelling (a
// path through another folder, a hard or a symbolic link): writing it would replace the level.
void refuseWritingOverLevel(const platform::FileHandle& level, const platform::FileHandle& written);

} // namespace tools::levellab
