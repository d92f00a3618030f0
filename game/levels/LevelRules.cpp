#include "game/levels/LevelRules.h"

#include "series/boards/PlayChainMorphology.h"

namespace tessaria6::levels {

using tessaria::boards::Board;
using tessaria::boards::PlayChain;
using tessaria::boards::PlayChainMorphology;
using tessaria::boards::VictoryCondition;
using Lost = Board::LostCondition;

const PlayChainMorphology* LevelRules::rotated(const PlayChain& playChain, const PlayChainMorphology::FullSet& set) {
    const PlayChainMorphology& own = playChain.getMorphology();
    if (&own == &PlayChainMorphology::DEFAULT) return nullptr;
    return set.find(own.getRotated());
}

bool LevelRules::rotate(PlayChain& playChain, const PlayChainMorphology::FullSet& set) {
    const PlayChainMorphology* next = rotated(playChain, set);
    if (next == nullptr) return false;
    playChain.setMorphology(*next);
    return true;
}

Lost LevelRules::stalled(Board& board, PlayChain& playChain, const tessaria::boards::Target& target,
                         bool hasMorphology) const {
    if (&playChain.getMorphology() != &PlayChainMorphology::DEFAULT && hasMorphology) {
        if (!board.isStalled()) return Lost::NONE;
        const PlayChainMorphology& own = playChain.getMorphology();
        const auto& set = board.getContext().getFullSet();
        bool stuck = true;
        for (int i = 0; i < ROTATIONS && stuck; ++i) {
            if (!rotate(playChain, set)) break;
            stuck = board.isStalled();
        }
        playChain.setMorphology(own);
        return stuck ? Lost::STALLED : Lost::NONE;
    }
    // The column's fall reaches its goal: the win is on its way, so the board is not lost. With
    // another goal still open the level plays on to it, and a board with no room is lost.
    if (!enemyFloaterSystem->isNone() && enemyFloaterSystem->getAliveCount() == 0 && target.reached())
        return Lost::NONE;
    return board.isStalled() ? Lost::STALLED : Lost::NONE;
}

void LevelRules::install(VictoryCondition condition, Board& board, PlayChain& playChain,
                         const tessaria::boards::Target& target, bool hasMorphology) {
    switch (condition) {
    case VictoryCondition::STANDARD:
        board.setVictoryEvaluator([&target] { return target.reached(); });
        board.setLostEvaluator([this, &board, &playChain, &target, hasMorphology] {
            return stalled(board, playChain, target, hasMorphology);
        });
        return;
    case VictoryCondition::COVER:
        board.setVictoryEvaluator([&board] { return board.isCovered(); });
        board.setLostEvaluator([this, &board, &playChain, &target, hasMorphology] {
            if (board.isCovered()) return Lost::NONE;
            if (playChain.getGenerator().isExhausted() && playChain.isPlayCompleted())
                return Lost::PLAYCHAIN_EXHAUSTED_COVER;
            return stalled(board, playChain, target, hasMorphology);
        });
        return;
    case VictoryCondition::CLEAR:
        board.setVictoryEvaluator([&board, &playChain] {
            return board.isClean() && playChain.getGenerator().isExhausted();
        });
        board.setLostEvaluator([this, &board, &playChain, &target, hasMorphology] {
            if (board.isClean()) return Lost::NONE;
            if (playChain.getGenerator().isExhausted() && playChain.isPlayCompleted())
                return Lost::PLAYCHAIN_EXHAUSTED_CLEAR;
            return stalled(board, playChain, target, hasMorphology);
        });
        return;
    }
}

} // namespace tessaria6::levels
