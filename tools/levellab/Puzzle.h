#pragma once
// The level lab's puzzle solver. A level whose chains come from a fixed feed and on which nothing
// draws at random plays the same way for the same clicks, so every way of laying its chains can
// be tried. The search is depth-first over whole chains, on the real level: each position is
// reached by building the level and playing its clicks through the turn controller, as `replay`
// does, so the board's own rules decide what a click does and whether it is taken. Positions
// already met (the board's cells and how far the feed has run) are not searched again, and a
// position from which the rest of the feed can no longer cover or clear the board is dropped.
//
//   puzzle <level file> [--trace FILE] [--max-positions N]
//       prints whether the level can be won, the positions searched and the time taken; when it
//       can, writes the shortest win as a trace (by default "<name>-puzzle-trace.json" beside the
//       level, never over the level itself) that `replay` plays again. A level with a random
//       element (a random feed, a hazard generator, an enemy column) or a move other than laying
//       chains (a locked door, the gravity switch) is refused with the reason. The search meets
//       at most N positions (by default as many as the table of positions met holds in
//       POSITION_TABLE_BYTES, fewer on a larger board); one that would need more gives up, says
//       so and why, and writes no trace.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Files.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tools::levellab {

struct PuzzleResult {
    bool solvable = false;
    // Positions reached (board and feed place) until the first shortest win was proven, the
    // start among them; distinct ones only when transpositions are skipped.
    std::int64_t positions = 0;
    // Chains tried from those positions, each one played on the real level.
    std::int64_t plays = 0;
    // The shortest win, as clicks (row, column, ...), and its length in chains.
    std::vector<int> clicks;
    int chains = 0;
    double seconds = 0;
    // The bound on the positions met, and whether the search stopped at it with lines still to
    // try: then neither a win's absence nor its length is proven.
    std::int64_t maxPositions = 0;
    bool gaveUp = false;
};

// The memory the table of positions met may fill when no bound on the positions is given. A
// position's entry holds a few bytes a cell, so a large board meets fewer positions in it.
constexpr std::int64_t POSITION_TABLE_BYTES = std::int64_t{32} << 20;
// The bound on the positions that keeps a table of positions of `cells` cells in POSITION_TABLE_BYTES.
std::int64_t defaultMaxPositions(std::size_t cells);

// What the search may skip, and how far it may go. The two shortcuts change only how much it
// searches, never its answer; switched off, they let a test hold the answer against a search of
// every line.
struct PuzzleOptions {
    // Positions met before (board and chains laid) are not searched again.
    bool transpositions = true;
    // A position from which the rest of the feed can no longer cover or clear the board is dropped.
    bool prune = true;
    // The most positions the search meets (0: defaultMaxPositions of the level's board).
    std::int64_t maxPositions = 0;
};

// Why the level cannot be searched exhaustively; empty when it can.
std::optional<std::string> puzzleRefusal(const tessaria6::LevelQyr& level);

// Searches the level (throws platform::Error naming `source` when it is refused or cannot be
// built). `source` is the level's path, from which a campaign level takes its place.
PuzzleResult solvePuzzle(const tessaria6::LevelQyr& level, const std::string& source,
                         const PuzzleOptions& options = {});

// The command: searches the file, prints the result, writes the trace of the shortest win.
// True when the level is proven winnable (false when it cannot be won or the search gave up).
bool puzzle(const platform::FileHandle& level, const platform::FileHandle& trace, std::ostream& out,
            std::int64_t maxPositions = 0);

} // namespace tools::levellab
