/*
 * Changes cells on the spot; where a token is answered, it is the one held before the reset, so a
 * caller can still see what was taken.
 */
#include "series/decorations/headless/DecorationsModel.h"

namespace tessaria::decorations {

using boards::Hexagon;
using boards::Trigger;

Trigger DecorationsModel::conquer(Hexagon& hexagon) {
    hexagon.release();
    // Read after the release but before the reset: a cell still at COVER_GOAL here answers
    // COVER_GOAL and is left with DEFAULT.
    const Trigger trigger = hexagon.getTrigger();
    if (trigger == Trigger::COVER_GOAL || trigger == Trigger::CAPTURE_GOAL || trigger == Trigger::FLOWER_GOAL)
        hexagon.setTrigger(Trigger::DEFAULT);
    return trigger;
}

bool DecorationsModel::reacts(const boards::FindChainResults& results, const Hexagon& hexagon) {
    if (!hexagon.isPeripherySensible()) return false;
    return !hexagon.isColoredMinionGoal() || results.hasSameColorChainAdjacentTo(&hexagon);
}

Trigger DecorationsModel::clearPeriphery(Hexagon& hexagon) {
    const Trigger trigger = hexagon.getTrigger();
    clearForGood(hexagon);
    hexagon.setPeripherySensible(false);
    return trigger;
}

void DecorationsModel::clearForGood(Hexagon& hexagon) {
    hexagon.release();
    hexagon.setTrigger(Trigger::DEFAULT);
}

} // namespace tessaria::decorations
