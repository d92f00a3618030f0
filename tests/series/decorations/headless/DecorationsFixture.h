#pragma once
// A small board world for decoration tests: a seeded context, a board of 8 doubled rows and 3
// columns, the level's lock table, and a frame that ends as the board screen ends it (the
// headless decorations tick, then the lock pass).
//
// Cells of the board (row, column): column 0 and 2 at rows 0 2 4 6, column 1 at rows 1 3 5 7.

#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/decorations/headless/DecorationsHeadless.h"
#include "series/decorations/headless/Locks.h"

#include <gtest/gtest.h>

#include <string>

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

struct World {
    platform::Random random{99};
    boards::BoardContext context{random};
    Board board{context, 8, 3};
    Locks locks;
    DecorationsHeadless headless{locks};
    Decorations& decorations = headless;
    Decorations::Views views;
    int callbacks = 0;

    Hexagon& at(int row, int col) {
        Hexagon* h = board.getHexagon(row, col);
        EXPECT_NE(h, nullptr) << "no cell at (" << row << ", " << col << ")";
        return *h;
    }
    void put(int row, int col, ScaleKind kind, Trigger trigger = Trigger::DEFAULT) {
        at(row, col).take(kind);
        at(row, col).setTrigger(trigger);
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
