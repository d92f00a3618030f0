#pragma once
// Rocks: they land on a scale and break it (the falling decoration removes the scale and leaves
// the rock in its place).

#include "series/generators/GeneratorFall.h"

namespace tessaria::generators {

// The top visible cell decides: a rock lands on it when it carries no token, scale or not.
class GeneratorFallAggressive : public GeneratorFall {
public:
    using GeneratorFall::GeneratorFall;

    boards::Hexagon* getFreeHexagon(int column) override;
};

// Going down, cells that carry a token are passed over; the first scale without a token is hit,
// or, when none comes, the lowest free cell is the landing cell.
class GeneratorFallAggressiveUntilObstacle : public GeneratorFall {
public:
    using GeneratorFall::GeneratorFall;

    boards::Hexagon* getFreeHexagon(int column) override;
};

} // namespace tessaria::generators
