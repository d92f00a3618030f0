#pragma once
// The lucky golden: a level may hide one, usually as a cell's hidden token. At set-up it moves to
// a random free cell, so that its place differs from play to play; when a chain takes it, up to
// seven free cells become chests. A cell is free when it is visible, holds no scale and carries
// neither a token nor a hidden token. Both draws use the game's random source.

#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"

#include <vector>

namespace tessaria6::levels {

struct LuckyGolden {
    static constexpr int BAGS = 7;

    static bool isFree(const tessaria::boards::Hexagon* hexagon);
    // The first cell, in the board's order, whose token or hidden token is the lucky golden.
    static tessaria::boards::Hexagon* find(const tessaria::boards::Board& board);
    // Moves the lucky golden from `source` to a random free cell as a hidden token; without one it
    // stays. True when it moved.
    static bool shuffle(tessaria::boards::Board& board, tessaria::boards::Hexagon& source, platform::Random& random);
    // Turns up to `BAGS` random free cells other than `source` into chests and answers them.
    static std::vector<tessaria::boards::Hexagon*> addBags(tessaria::boards::Board& board,
                                                           const tessaria::boards::Hexagon& source,
                                                           platform::Random& random);
};

} // namespace tessaria6::levels
