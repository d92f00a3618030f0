#pragma once
// The level lab's full-rules mode: levels played with all their rules (hazard generators, tags,
// victory conditions, tokens) through the real turn controller, where the lab's bare board drops
// them. The automatic player plays; a game is kept as a trace (LevelTrace.h).
//
//   solve <level file> <runs> <seed> --full [--trace FILE] [--max-plays N] [--keys N] [--replayed] [--chests]
//       plays the level `runs` times (seeds seed, seed + 1, ...); prints wins and losses and writes
//       the shortest win that takes every star, key and door of the level (with `--chests` also
//       every chest) as a trace (by default
//       "<name>-trace.json" beside the level; a trace that is the level file itself, by any
//       name, is refused); no trace when no run wins so. `--keys` starts the
//       player with spare keys from earlier levels; `--replayed` plays the level as replayed, its
//       own star, keys and doors already owned and left off the board (the trace keeps both)
//   verify <folder> <seeds> --full [--seed FIRST] [--max-plays N]
//       plays every level file of the folder ("<number>-<number>.json", as verify reads them, the
//       other ".json" files named as skipped) once per seed and prints each level's win rate; the
//       check fails when a level has no win. A level that cannot be played here (a boss battle,
//       a file refused) is reported with its cause, the others are still played, and the check
//       fails as on any bad input; a level no play can win is not played, its line names the goal
//       and why, and it counts as never won
//   replay <trace file>
//       plays the trace's clicks again and checks that the game ends as the trace says
//   ledger <traces folder> <ledger file>
//       plays the campaign's stored first-play traces ("C-S-trace.json") in campaign order as one
//       player, each level holding the spare keys and owning what the earlier ones left, and
//       writes the profile each level leaves (CampaignLedger.h); fails on a trace that does not
//       win or that was recorded holding other spare keys

#include "platform/core/Files.h"
#include "tools/levellab/LevelLab.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace tools::levellab {

// How a campaign level is entered: spare keys in the pocket, and whether it is a replay; and
// whether a kept win must also open every chest of the board.
struct PlayStart {
    int keys = 0;
    bool replayed = false;
    bool chests = false;
};

// The number of wins that took every star, key and door.
int solveFull(const platform::FileHandle& level, int runs, std::uint64_t seed, int maxPlays,
              const platform::FileHandle& trace, std::ostream& out, const PlayStart& start = {});
std::vector<VerifyRow> verifyFull(const platform::FileHandle& folder, int seeds, std::uint64_t firstSeed, int maxPlays,
                                  std::ostream& out);
// True when the replay ends as the trace says.
bool replay(const platform::FileHandle& trace, std::ostream& out);
// The number of levels in the ledger written.
int ledger(const platform::FileHandle& traces, const platform::FileHandle& output, std::ostream& out);

} // namespace tools::levellab
