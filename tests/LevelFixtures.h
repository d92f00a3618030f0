#pragma once
// Small level records built in code for the controller and level tests: a board of empty cells,
// a random feed of three-scale chains, one goal far off, and helpers to give the dealt chain the colours a test needs.

#include "game/LevelQyr.h"
#include "game/levels/HeadlessLevel.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/PlayChain.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"

#include <initializer_list>
#include <utility>

namespace fixtures {

inline tessaria6::LevelQyr emptyLevel(int rows = 10, int cols = 5) {
    tessaria6::LevelQyr level;
    level.rows = rows;
    level.cols = cols;
    // A goal far off, so that a turn does not win a level that has none.
    level.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(tessaria::boards::ScaleKind::ANY, 999));
    return level;
}

// Every slot of the dealt chain gets the colour.
inline void dealColour(tessaria::boards::PlayChain& chain, tessaria::boards::ScaleKind kind) {
    for (int i = 0; i < chain.getChainSize(); ++i) chain.setScale(i, kind);
}

// The level's cell at a position that has one.
inline tessaria::boards::Hexagon& cell(tessaria6::levels::HeadlessLevel& level, int row, int col) {
    return *level.board().getHexagon(row, col);
}

// Deals the colour and lays the whole chain on the cells, one click each; false when a click
// leaves the controller hanging.
inline bool layChain(tessaria6::levels::HeadlessLevel& level, tessaria::boards::ScaleKind kind,
                     std::initializer_list<std::pair<int, int>> cells) {
    dealColour(level.playChain(), kind);
    for (const auto& [row, col] : cells)
        if (!level.click(cell(level, row, col))) return false;
    return true;
}

} // namespace fixtures
