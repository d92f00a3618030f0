#pragma once
// Chests and skulls: the token falls down its column past empty cells and stops on the first
// scale (or at the bottom); a skull also needs something to land on.

#include "series/generators/GeneratorFall.h"

namespace tessaria::generators {

class GeneratorFallUntilObstacle : public GeneratorFall {
public:
    using GeneratorFall::GeneratorFall;

    // Going down, the last visible cell without scale or token before the first scale: the token
    // passes cells that carry a token without a scale, but never lands on them. Null when the
    // top visible cell holds a scale or no cell is free.
    boards::Hexagon* getFreeHexagon(int column) override;
};

class GeneratorFallSkull : public GeneratorFallUntilObstacle {
public:
    using GeneratorFallUntilObstacle::GeneratorFallUntilObstacle;

    // As for chests, but a column counts only when its landing cell can land below.
    boards::Hexagon* findFreeHexagon() override;
    // Whether some cell below h in its column (visible or not) holds a scale or a blocking
    // token: a skull never lands at the bottom of an empty column.
    virtual bool canLandBelow(const boards::Hexagon& hexagon) const;
};

} // namespace tessaria::generators
