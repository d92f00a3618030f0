/*
 * Supplies the landing rule that stops above the first scale, and a variant that keeps only
 * columns with something under the landing cell. The variant filters before the shared draw, so an
 * unsuitable column cannot be drawn.
 */
#include "series/generators/GeneratorFallUntilObstacle.h"

#include <cassert>

namespace tessaria::generators {

using boards::Hexagon;
using boards::Trigger;

Hexagon* GeneratorFallUntilObstacle::getFreeHexagon(int column) {
    Hexagon* candidate = nullptr;
    for (int row = board_->getRows() - 1; row >= 0; --row) {
        Hexagon* cell = board_->getHexagon(row, column);
        if (!cell || !cell->isVisible()) continue;
        // With free cells in rows 4 and 2 and a scale in row 0, candidate moves from 4 to 2 and
        // row 2 is returned.
        if (cell->isTaken()) return candidate;
        if (cell->getTrigger() == Trigger::DEFAULT) candidate = cell;
    }
    return candidate;
}

Hexagon* GeneratorFallSkull::findFreeHexagon() {
    colIndexer_.clear();
    for (int col = 0; col < board_->getCols(); ++col) {
        Hexagon* landing = getFreeHexagon(col);
        if (landing && canLandBelow(*landing)) colIndexer_.push_back(landing);
    }
    return drawLandingCell();
}

bool GeneratorFallSkull::canLandBelow(const Hexagon& hexagon) const {
    assert(Hexagon::isPresent(&hexagon) && "a skull lands on a cell");
    for (int row = hexagon.getRow() - 1; row >= 0; --row) {
        const Hexagon* below = board_->getHexagon(row, hexagon.getCol());
        if (below && (below->isTaken() || below->isOccupiedByTrigger())) return true;
    }
    return false;
}

} // namespace tessaria::generators
