/*
 * Supplies two landing rules for tokens that may hit a scale; the draw among columns is inherited
 * from GeneratorFall.
 */
#include "series/generators/GeneratorFallAggressive.h"

namespace tessaria::generators {

using boards::Hexagon;
using boards::Trigger;

Hexagon* GeneratorFallAggressive::getFreeHexagon(int column) {
    for (int row = board_->getRows() - 1; row >= 0; --row) {
        Hexagon* cell = board_->getHexagon(row, column);
        if (!cell || !cell->isVisible()) continue;
        return cell->getTrigger() == Trigger::DEFAULT ? cell : nullptr;
    }
    return nullptr;
}

Hexagon* GeneratorFallAggressiveUntilObstacle::getFreeHexagon(int column) {
    Hexagon* candidate = nullptr;
    for (int row = board_->getRows() - 1; row >= 0; --row) {
        Hexagon* cell = board_->getHexagon(row, column);
        // A scale that carries a token is passed over like any other token. Going down, a free
        // cell, a scale with a token and another free cell give the lower free cell.
        if (!cell || !cell->isVisible() || cell->getTrigger() != Trigger::DEFAULT) continue;
        if (cell->isTaken()) return cell;
        candidate = cell;
    }
    return candidate;
}

} // namespace tessaria::generators
