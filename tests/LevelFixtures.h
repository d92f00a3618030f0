#pragma once
// Small level records built in code for the controller and level tests: a board of empty cells,
// a random feed of three-scale chains, one goal far off, and helpers to give the dealt chain the colours a test needs.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/HeadlessLevel.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayChainMorphology.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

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

// A board of empty cells dealt as shaped pieces of three.
inline tessaria6::LevelQyr shapedLevel(int rows = 10, int cols = 5) {
    tessaria6::LevelQyr level = emptyLevel(rows, cols);
    level.playChainDescription = tessaria::boards::PlayChainDescription(
        tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, tessaria::boards::PlayChainDescription::Feed::RANDOM,
        tessaria::boards::PlayChainDescription::Morphology::FULL_PREALLOC_4);
    return level;
}

// Four cells of the doubled-row grid, (0, 0), (2, 0), (1, 1) and (3, 1), with (1, 1) hidden: the
// one free path of three bends, from (0, 0) up to (2, 0) and on to (3, 1). Of a bent shape's six
// orientations at most one lies along it from either end.
inline tessaria6::LevelQyr bentPathLevel() {
    tessaria6::LevelQyr level = shapedLevel(4, 2);
    level.hidden.add(1, 1);
    return level;
}

// The level's own shape with these links.
inline const tessaria::boards::PlayChainMorphology& shapeOf(tessaria6::levels::HeadlessLevel& level,
                                                            std::vector<int> links) {
    const auto* shape = level.board().getContext().getFullSet().find(links);
    if (shape == nullptr) throw std::logic_error("no such shape in the level's set");
    return *shape;
}

} // namespace fixtures
