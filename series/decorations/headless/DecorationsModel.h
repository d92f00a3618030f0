#pragma once
// The model side of the board decorations: which cells a decoration changes and how. The animated
// decorations and their headless twin both call these, so the two cannot drift apart.

#include "series/boards/FindChainResults.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Target.h"
#include "series/boards/Trigger.h"

namespace tessaria::decorations {

struct DecorationsModel {
    // A found cell is conquered: its scale is released and a cover, capture or flower token taken
    // off (other tokens stay). Answers the token the release left, before that.
    static boards::Trigger conquer(boards::Hexagon& hexagon);
    // Whether a periphery cell reacts to the groups found beside it: it is periphery-sensible and,
    // for a coloured minion, a conquered cell of its colour touches it.
    static bool reacts(const boards::FindChainResults& results, const boards::Hexagon& hexagon);
    // A reacting periphery cell is emptied, loses its token and its periphery mark. Answers the
    // token it had.
    static boards::Trigger clearPeriphery(boards::Hexagon& hexagon);
    // A rock, flower and the like: the cell's scale and token go for good.
    static void clearForGood(boards::Hexagon& hexagon);
    // The row a column copy at `row` slides to, one cell up (`rowStep` +2) or down (-2); whether
    // it is on a board of `rows` rows.
    static bool slidesOnBoard(int row, int rowStep, int rows) {
        const int to = row + rowStep;
        return to >= 0 && to < rows;
    }
    // The goal a destroyed enemy counts for, or null.
    static const boards::Goal* enemiesGoal(const boards::Target& target) { return target.getCompatibleTarget(); }
};

} // namespace tessaria::decorations
