#include "series/generators/GeneratorFloodMinionWithBug.h"

#include <cassert>

namespace tessaria::generators {

using boards::Hexagon;

bool GeneratorFloodMinionWithBug::flood() {
    freeOverflowHexagons();
    for (int col = 0; col < board_->getCols(); ++col)
        for (int row = board_->getRows() - 1; row >= 0; --row) {
            // Looked at as the walk reaches it: a minion raised by an earlier one counts where it is now.
            Hexagon* h = board_->getHexagon(row, col);
            if (h && h->getTrigger() == getToken() && shouldGoUp(*h)) goUp(*h);
        }
    return getOverflowHexagons().empty();
}

void GeneratorFloodMinionWithBug::goUp(Hexagon& hexagon) {
    assert(!hexagon.isNone() && "a minion rose from no cell");
    raise(hexagon.getCol(), hexagon.getRow());
    hexagon.take(getFillScaleKind(hexagon));
}

} // namespace tessaria::generators
