#pragma once
// The level lab's full-rules mode: levels played with all their rules (hazard generators, tags,
// victory conditions, tokens) through the real turn controller, where the lab's bare board drops
// them. The automatic player plays; a game is kept as a trace (LevelTrace.h).
//
//   solve <level file> <runs> <seed> --full [--trace FILE] [--max-plays N]
//       plays the level `runs` times (seeds seed, seed + 1, ...); prints wins and losses and writes
//       the shortest win that takes every star, key and door of the level as a trace (by default
//       "<name>-trace.json" beside the level); no trace when no run wins so
//   verify <folder> <seeds> --full [--seed FIRST] [--max-plays N]
//       plays every level file of the folder once per seed and prints each level's win rate; the
//       check fails when a level has no win
//   replay <trace file>
//       plays the trace's clicks again and checks that the game ends as the trace says

#include "platform/core/Files.h"
#include "tools/levellab/LevelLab.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace tools::levellab {

// The number of wins that took every star, key and door.
int solveFull(const platform::FileHandle& level, int runs, std::uint64_t seed, int maxPlays,
              const platform::FileHandle& trace, std::ostream& out);
std::vector<VerifyRow> verifyFull(const platform::FileHandle& folder, int seeds, std::uint64_t firstSeed, int maxPlays,
                                  std::ostream& out);
// True when the replay ends as the trace says.
bool replay(const platform::FileHandle& trace, std::ostream& out);

} // namespace tools::levellab
