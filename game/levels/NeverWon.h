#pragma once
// The goals of a level record that no play can ever reach, each proven from the record alone.
// The level builder takes such a level (a player may restart it), so the tools and the editor
// tell it instead: `levellab verify` counts it as never won, the data check of the shipped
// files refuses it, and the board editor warns when it saves one.
//
// Every check gives way wherever something in the record could still bring what the goal
// needs, so that a level that can be won is never told:
//
//   colour      a goal counting scales of one colour (plain or caged) the chains, the feed and
//               the starting scales never hold; or of colour NONE, which no scale is, unless an
//               enemy column (its fallen and arriving enemies are counted as a cell without a
//               scale) or a rock or minion (the cells beside a chain are counted too, and a rock's
//               cell may be left empty) is in the level
//   supply      a goal asking for more cover marks, cages or skulls than the board holds within
//               reach, with nothing that brings more (a skulls generator, a special click fill)
//               and nothing that moves contents about (see below)
//   removed     a cover mark on a removed cell: the cover goal counts it, no chain reaches it,
//               unless something moves cells or their contents (column arrows, the flood, the
//               collection loop, the moving cages, a special play mode) or an enemy column,
//               whose attacks hide cells and show them again
//   gravity     skulls to take on a board where no skull leaves: without column gravity, no
//               gravity switch, nothing that moves contents, no enemy column (its attacks lay
//               scales), no rock or minion (a skull landing where a rock stood is counted beside
//               a chain) and no skull on a starting scale, which a chain could take
//   arrows      an enemy column whose bosses need more boss-arrow hits than the board holds
//               boss-arrow tokens: only those arrows hurt a boss, one point each; the first boss
//               has as much energy as the board has such tokens, every other its own energy.
//               Not where columns shift (column arrows, the flood)
//
// Only levels won by their goals are checked: a cover or clear level is won by its board.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"

#include <string>
#include <vector>

namespace tessaria6::levels {

struct NeverWon {
    // The goal that is never reached: "goal 2 (COLLECT MAGENTA 1)", "the cover goal".
    std::string goal;
    std::string why;

    std::string text() const { return goal + " is never reached: " + why; }
};

// Empty for a level that some play may win, or that the builder refuses anyway.
std::vector<NeverWon> neverWon(const LevelQyr& level, LevelPlace place);

} // namespace tessaria6::levels
