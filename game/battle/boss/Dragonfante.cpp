/*
 * Turns found chains into gauge points, counts a filling whenever they reach the threshold, and
 * lets the displayed bar catch up frame by frame.
 */
#include "game/battle/boss/Dragonfante.h"

#include <algorithm>

namespace tessaria6::scenes::ui {

int DragonfanteGauge::computePoints(const tessaria::boards::FindChainResults& results) const {
    // With the default multipliers, 2 chains and 7 hexagons give 2 * 2 + 7 * 1 = 11 points.
    return static_cast<int>(results.getChains().size()) * comboMultiplier +
           static_cast<int>(results.getAllHexagons().size()) * hexagonMultiplier;
}

void DragonfanteGauge::update(const tessaria::boards::FindChainResults& results) {
    if (!visible) return;
    update(computePoints(results));
}

void DragonfanteGauge::update(int gained) {
    points += gained;
    accumPoints += static_cast<float>(gained);
    // Must precede the remainder: 950 + 120 points add one filling and leave 70.
    fillingCount += points / threshold;
    points %= threshold;
}

void DragonfanteGauge::init(int start) {
    points = 0;
    update(start);
    shownFill = getFillFactor();
    // The starting points are already in shownFill; left pending, they would be animated a second
    // time.
    accumPoints = 0.0f;
}

bool DragonfanteGauge::updateFillFactor2(float delta) {
    if (accumPoints <= 0.01f) return false;
    const float step = std::min(delta * FILL_SPEED, accumPoints);
    accumPoints = std::max(0.0f, accumPoints - step);
    const float f = shownFill + step / static_cast<float>(threshold);
    if (f < 1.0f) {
        shownFill = f;
        return false;
    }
    // The bar starts again from empty (a fill factor never goes below 0).
    shownFill = std::max(0.0f, 1.0f - f);
    return true;
}

} // namespace tessaria6::scenes::ui
