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

bool LevelRules::winOnItsWay(const tessaria::boards::Target& target) const {
    return condition_ == VictoryCondition::STANDARD && !enemyFloaterSystem->isNone() &&
           enemyFloaterSystem->getAliveCount() == 0 && target.reached();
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
    if (winOnItsWay(target)) return Lost::NONE;
    return board.isStalled() ? Lost::STALLED : Lost::NONE;
}

Lost LevelRules::noClick(Board& board, PlayChain& playChain, const tessaria::boards::Target& target,
                         bool hasMorphology, Lost usedUp) const {
    if (specialClickMode != nullptr) {
        // The mode looks for its click in a shuffled order, drawn from the game's source: asking
        // must not change the game, so the source is given back as it was.
        platform::Random& random = board.getContext().getRandom();
        const platform::Random before = random;
        const bool offered = specialClickMode->allowsSpecialClickCombination(board);
        random = before;
        return offered ? Lost::NONE : Lost::STALLED;
    }
    // A fixed feed ends when used up and leaves its last chain laid: nothing is left to lay.
    if (playChain.getGenerator().isExhausted() && playChain.isPlayCompleted())
        return winOnItsWay(target) ? Lost::NONE : usedUp;
    return stalled(board, playChain, target, hasMorphology);
}

void LevelRules::install(VictoryCondition condition, Board& board, PlayChain& playChain,
                         const tessaria::boards::Target& target, bool hasMorphology) {
    condition_ = condition;
    const auto lost = [this, &board, &playChain, &target, hasMorphology](Lost usedUp) {
        return [this, &board, &playChain, &target, hasMorphology, usedUp] {
            return noClick(board, playChain, target, hasMorphology, usedUp);
        };
    };
    switch (condition) {
    case VictoryCondition::STANDARD:
        board.setVictoryEvaluator([&target] { return target.reached(); });
        board.setLostEvaluator(lost(Lost::PLAYCHAIN_EXHAUSTED_STANDARD));
        return;
    case VictoryCondition::COVER:
        board.setVictoryEvaluator([&board] { return board.isCovered(); });
        board.setLostEvaluator(lost(Lost::PLAYCHAIN_EXHAUSTED_COVER));
        return;
    case VictoryCondition::CLEAR:
        board.setVictoryEvaluator([&board, &playChain] {
            return board.isClean() && playChain.getGenerator().isExhausted();
        });
        board.setLostEvaluator(lost(Lost::PLAYCHAIN_EXHAUSTED_CLEAR));
        return;
    }
}

} // namespace tessaria6::levels
