#pragma once
// Where the enemy column stands: the column's centre, one floater's height and the gap between
// two floaters, in the units of whatever shows it. The battle does not own its layout; whoever
// starts the battle hands it over (the board screen its HUD stage's, a headless level one of its
// own), and the battle's vertical positioner spreads the alive floaters over it.

#include "game/battle/FloaterBattleParts.h"

namespace tessaria6::scenes {

struct FloaterColumnLayout {
    FloaterBattleView::Point center;
    float floaterHeight = 0.0f;
    float floaterGap = 0.0f;
};

} // namespace tessaria6::scenes
