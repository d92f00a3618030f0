#pragma once
// What the boards of one level (or one automatic game) share: the game's random source, the pool
// cells and their snapshots come from, one instance of each settling rule, and the full set of
// chain shapes. Nothing of it is class-level, so several games can run side by side.
// The context must outlive every board, chain and dealer made with it.

#include "platform/core/Random.h"
#include "series/boards/GravityGroupStabilizer.h"
#include "series/boards/GravityStabilizer.h"
#include "series/boards/Hexagon.h"
#include "series/boards/PlayChainMorphology.h"

#include <cstddef>

namespace tessaria::boards {

class BoardContext {
public:
    // Idle cells the pool keeps for reuse: a large board and the snapshots of a big conquest.
    static constexpr std::size_t POOL_SIZE = 4096;

    explicit BoardContext(platform::Random& random);
    BoardContext(const BoardContext&) = delete;
    BoardContext& operator=(const BoardContext&) = delete;

    platform::Random& getRandom() { return random_; }
    HexagonPool& getCellPool() { return pool_; }
    Stabilizer& getStabilizer(Stabilizer::Type type);
    PlayChainMorphology::FullSet& getFullSet() { return fullSet_; }

private:
    platform::Random& random_;
    // Declared before the rules, which give their snapshots back to it when they go.
    HexagonPool pool_;
    Stabilizer::ClassicStabilizer classic_;
    Stabilizer::GravityStabilizer gravityDown_;
    Stabilizer::GravityStabilizer gravityUp_;
    Stabilizer::GravityGroupStabilizer gravityGroupDown_;
    Stabilizer::GravityGroupStabilizer gravityGroupUp_;
    PlayChainMorphology::FullSet fullSet_;
};

} // namespace tessaria::boards
