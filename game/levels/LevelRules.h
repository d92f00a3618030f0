#pragma once
// The victory and loss rules of a level, installed on its board by victory condition:
//
//   STANDARD  won when every goal is reached
//   COVER     won when every visible cell holds a scale
//   CLEAR     won when no visible cell holds a scale once the feed has run out
//
// The loss evaluator of every condition answers one question: can some cell still take a click?
// None can when a fixed feed is used up and its last chain fully laid (PLAYCHAIN_EXHAUSTED_*, by
// condition), or when the chain fits nowhere (the stall test: STALLED). The turn controller ends
// the level where none can: won where the victory holds (a covered board has no room, and is
// won), lost otherwise. The stall test of shaped chains tries the chain's shape and up to five
// rotations of it before it calls the board stalled, and gives the chain its own shape back.
// With an enemy column on a level won by its goals, a board is not lost once no enemy lives and
// every goal is reached: the win is on its way; a level with another goal open plays on to it and
// may still stall. A cover or clear level is won by its board alone, so no fallen column brings
// its win. A level played in a special click mode deals no chain: a cell can take a click where
// the mode offers an accepted one (after its own refills), and it is STALLED where none is left.

#include "series/boards/Board.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayChainMorphology.h"
#include "series/boards/Target.h"
#include "series/boards/VictoryCondition.h"
#include "series/controllers/Battles.h"
#include "series/controllers/SpecialClickMode.h"

namespace tessaria6::levels {

class LevelRules {
public:
    static constexpr int ROTATIONS = 5;

    // The evaluators read these every time the board asks, so the level may change them later
    // (an enemy column set up when the level starts).
    tessaria::controllers::EnemyFloaterSystem* enemyFloaterSystem = &tessaria::controllers::EnemyFloaterSystem::NONE;
    // The level's special click mode; null where chains are laid.
    tessaria::controllers::SpecialClickMode* specialClickMode = nullptr;

    // Installs both evaluators on the board; the parts must outlive it.
    void install(tessaria::boards::VictoryCondition condition, tessaria::boards::Board& board,
                 tessaria::boards::PlayChain& playChain, const tessaria::boards::Target& target, bool hasMorphology);

    // The chain's shape turned one step about its first cell: its links turned, looked up in the
    // full set. Null for a chain without a shape, or a set without the turned one (the set holds
    // every path of its size, so only a set formed for another size lacks it).
    static const tessaria::boards::PlayChainMorphology* rotated(const tessaria::boards::PlayChain& playChain,
                                                                const tessaria::boards::PlayChainMorphology::FullSet& set);
    // Gives the chain its shape turned one step; false, the chain unchanged, when there is none.
    static bool rotate(tessaria::boards::PlayChain& playChain, const tessaria::boards::PlayChainMorphology::FullSet& set);

    // The stall test alone: STALLED or NONE.
    tessaria::boards::Board::LostCondition stalled(tessaria::boards::Board& board, tessaria::boards::PlayChain& playChain,
                                                   const tessaria::boards::Target& target, bool hasMorphology) const;
    // The loss evaluator of every condition: `usedUp` when no chain is left to lay, else the
    // stall test; NONE while some cell can take a click.
    tessaria::boards::Board::LostCondition noClick(tessaria::boards::Board& board, tessaria::boards::PlayChain& playChain,
                                                   const tessaria::boards::Target& target, bool hasMorphology,
                                                   tessaria::boards::Board::LostCondition usedUp) const;

private:
    bool winOnItsWay(const tessaria::boards::Target& target) const;

    tessaria::boards::VictoryCondition condition_ = tessaria::boards::VictoryCondition::STANDARD;
};

} // namespace tessaria6::levels
