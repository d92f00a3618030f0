#pragma once
// The only way into a boss battle: the harness binds a battle of the table to a headless fixture
// level, hands the level's turn controller the battle (so every resolution's real chain results
// hit the boss), and plays it as the turn controller plays the enemy column: after each move the
// cycle starts, the player's turn is counted and, when the boss asks for it, the enemy turn runs
// to its end before the next move.

#include "BossFixture.h"
#include "series/boards/GoalBoss.h"

#include <optional>
#include <utility>

namespace boss {

class Harness {
public:
    explicit Harness(int battleNumber, std::uint64_t seed) : world(battleNumber, seed, fixtures::emptyLevel(12, 7)) {
        world.host.victory = [this] { return tessaria::boards::GoalBoss(world.battle).reached(); };
        world.host.onSuspend = [this] { world.level.mainVM().forceSuspend(); };
    }

    // Activates with every part bound, lets the portraits enter and hands the battle to the level.
    void start() {
        world.level.settle();
        world.level.mainVM().set(static_cast<tessaria::controllers::BattleSystem&>(world.battle));
        world.activate();
        world.seconds(3.0f);
    }

    // Three free cells in a column, two rows apart, that take a chain.
    std::optional<std::array<std::pair<int, int>, 3>> freeColumn() {
        auto& board = world.level.board();
        for (int col = 0; col < board.getCols(); ++col)
            for (int row = 0; row + 4 < board.getRows(); ++row) {
                bool free = true;
                for (int k = 0; k < 3; ++k) {
                    const auto* cell = board.getHexagon(row + 2 * k, col);
                    free = free && cell != nullptr && !cell->isTaken() &&
                           cell->getTrigger() == tessaria::boards::Trigger::DEFAULT;
                }
                if (free) return std::array<std::pair<int, int>, 3>{{{row, col}, {row + 2, col}, {row + 4, col}}};
            }
        return std::nullopt;
    }

    // One move: a chain laid and resolved, then the turn as the controller would run it. False
    // when no move could be made or the move left the level hanging.
    bool move() {
        const auto cells = freeColumn();
        if (!cells) return false;
        if (!fixtures::layChain(world.level, tessaria::boards::ScaleKind::RED,
                                {(*cells)[0], (*cells)[1], (*cells)[2]}))
            return false;
        ++moves;
        world.frames(2);
        endOfTurn();
        return true;
    }

    void endOfTurn() {
        auto& battle = world.battle;
        battle.cycleStart();
        battle.tryNewArrowGeneration();
        if (!battle.inPlayerTurn()) {
            battle.enterPlayerTurn();
            return;
        }
        battle.countPlayerTurn();
        if (!battle.isRequestingEnemyTurn()) return;
        bool over = false;
        battle.enterEnemyTurn([&over] { over = true; });
        for (int frame = 0; frame < 60 * 30 && !over && !world.lost.shown; ++frame) world.frames(1);
        ++enemyTurns;
    }

    bool finished() const { return world.battle.isPlayerVictory() || world.lost.shown; }

    World world;
    int moves = 0;
    int enemyTurns = 0;
};

} // namespace boss
