#pragma once
// An early form of the minion flood that no level uses: instead of one wave over the whole
// board, each coloured minion raises its own column, from the top down to the minion, and a new
// scale takes the minion's cell. Columns are walked from the left and each from the top down, and
// every minion found raises its column again, so a minion raised by one lower in its column rises
// once more. `floodSkullsOldQyr5` is the plain wave of `GeneratorFlood`.
//
// It keeps the flood's cadence, fill colours, loss and counter; `extendCounter`, which this form
// never had, is the flood's own and goes unused.

#include "series/generators/GeneratorFlood.h"

namespace tessaria::generators {

class GeneratorFloodMinionWithBug : public GeneratorFloodMinion {
public:
    explicit GeneratorFloodMinionWithBug(DecoratorRunnable decoratorRunnable)
        : GeneratorFloodMinion(std::move(decoratorRunnable)) {}

    // True when no content was pushed off the board.
    bool flood() override;
    virtual bool floodSkullsOldQyr5() { return GeneratorFlood::flood(); }
    // Raises h's column from its top down to h, then puts a new scale into h.
    virtual void goUp(boards::Hexagon& hexagon);
    // Every minion goes up.
    virtual bool shouldGoUp(const boards::Hexagon& hexagon) {
        (void)hexagon;
        return true;
    }
};

} // namespace tessaria::generators
