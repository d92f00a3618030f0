#pragma once
// The generators that drop a token from above the board into one column: whether a token falls
// this turn and in which column is decided here; where in the column it lands is each kind's
// `getFreeHexagon`. The generator only chooses the cell: the falling decoration writes the token
// into it when it lands.
//
// Rows grow upwards: above is a higher row index, and a column's cells lie on every other row.
// Whatever the kind, a token never lands on a cell that already carries one: it would be lost.
//
//  - `GeneratorFall`: the base, whose own rule lands on the top visible cell when that is free;
//  - `GeneratorFallUntilObstacle` (chests), `GeneratorFallSkull` (skulls): GeneratorFallUntilObstacle.h;
//  - `GeneratorFallAggressive`, `GeneratorFallAggressiveUntilObstacle` (rocks): GeneratorFallAggressive.h.

#include "series/generators/Generator.h"

#include <vector>

namespace tessaria::generators {

class GeneratorFall : public Generator {
public:
    explicit GeneratorFall(DecoratorRunnable decoratorRunnable, bool alwaysAtLeastOneInstance = true);

    using Generator::attach;
    // The token this generator drops.
    virtual void attach(boards::Trigger trigger) { trigger_ = trigger; }
    // A landing cell drawn at random among the columns that have one; null when none has.
    virtual boards::Hexagon* findFreeHexagon();
    // Where a token dropped into `column` lands; null when it cannot land there.
    virtual boards::Hexagon* getFreeHexagon(int column);

    bool generate(Callback onDone, const Views& views) override;
    bool shouldGenerate() override;
    void dispose() override {}

    boards::Trigger getTrigger() const { return trigger_; }
    bool isAlwaysAtLeastOneInstance() const { return alwaysAtLeastOneInstance_; }

protected:
    // One landing cell per column that has one, for `findFreeHexagon` to draw from.
    void collectLandingCells();
    boards::Hexagon* drawLandingCell();

    bool alwaysAtLeastOneInstance_;
    boards::Trigger trigger_;
    std::vector<boards::Hexagon*> colIndexer_;
};

} // namespace tessaria::generators
