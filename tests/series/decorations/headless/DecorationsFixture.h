#pragma once
// A small board world for decoration tests: a seeded context, a board of 8 doubled rows and 3
// columns, the level's lock table, and a frame that ends as the board screen ends it (the
// headless decorations tick, then the lock pass).
//
// Cells of the board (row, column): column 0 and 2 at rows 0 2 4 6, column 1 at rows 1 3 5 7.

#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/FindChainResults.h"
#include "series/decorations/headless/DecorationsHeadless.h"
#include "series/decorations/headless/Locks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tessaria::decorations::testing {

using boards::Board;
using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;

// Everything a decoration can change in a cell.
inline std::string contentOf(const Hexagon& h) {
    return std::string(h.getScaleKind().name()) + "/" + std::string(h.getTrigger().name()) + "/" +
           std::string(h.getHiddenTrigger().name()) + "/" + std::string(h.getRestriction().name()) +
           (h.isVisible() ? " visible" : " hidden") + (h.isAdjacent() ? " adjacent" : "") +
           (h.isPeripherySensible() ? " periphery" : "") + (h.isItemTaken() ? " taken" : "") +
           (h.isUsingAutoCounter() ? " counter " + std::to_string(h.getAutoCounter()) : "");
}

// Every cell of the board, in the board's order, with its position.
inline std::string contentOf(const Board& board) {
    std::string text;
    for (const Hexagon* h : board.getAllHexagons())
        text += "(" + std::to_string(h->getRow()) + "," + std::to_string(h->getCol()) + ") " + contentOf(*h) + "\n";
    return text;
}

inline Hexagon& cellAt(const Board& board, int row, int col) {
    Hexagon* h = board.getHexagon(row, col);
    EXPECT_NE(h, nullptr) << "no cell at (" << row << ", " << col << ")";
    return *h;
}

inline void putCell(const Board& board, int row, int col, ScaleKind kind, Trigger trigger = Trigger::DEFAULT,
                    bool peripherySensible = false) {
    Hexagon& h = cellAt(board, row, col);
    h.take(kind);
    h.setTrigger(trigger);
    h.setPeripherySensible(peripherySensible);
}

// A red group found at (0,0), (2,0), (1,1) with those tokens, and its periphery listed: beside it
// a rock goal and a red minion that react, and a blue minion that does not (no blue group
// touches it).
inline void findRedGroupWithPeriphery(const Board& board, boards::FindChainResults& results,
                                      std::array<Trigger, 3> tokens = {}) {
    int i = 0;
    for (const auto& [row, col] : {std::pair{0, 0}, {2, 0}, {1, 1}}) putCell(board, row, col, ScaleKind::RED, tokens[i++]);
    putCell(board, 4, 0, ScaleKind::NONE, Trigger::ROCK_GOAL, true);
    putCell(board, 3, 1, ScaleKind::RED, Trigger::COLORED_MINION_GOAL, true);
    putCell(board, 2, 2, ScaleKind::BLUE, Trigger::COLORED_MINION_GOAL, true);
    std::vector<Hexagon*> group{&cellAt(board, 0, 0), &cellAt(board, 2, 0), &cellAt(board, 1, 1)};
    results.addChain(group);
    results.computePeriphery(board);
}

struct World {
    platform::Random random{99};
    boards::BoardContext context{random};
    Board board{context, 8, 3};
    Locks locks;
    DecorationsHeadless headless{locks};
    Decorations& decorations = headless;
    Decorations::Views views;
    int callbacks = 0;

    Hexagon& at(int row, int col) { return cellAt(board, row, col); }
    void put(int row, int col, ScaleKind kind, Trigger trigger = Trigger::DEFAULT) {
        putCell(board, row, col, kind, trigger);
    }
    Decorations::Callback counted() {
        return [this] { ++callbacks; };
    }
    // The end of one frame of the board screen.
    void frame() {
        headless.tick();
        locks.process();
    }
};

} // namespace tessaria::decorations::testing
