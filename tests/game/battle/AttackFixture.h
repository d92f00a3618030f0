#pragma once
// A small seeded level for the attack performer: a board of empty cells with a three-from-four
// chain (blue, red, green, pink), its lock table, the headless attack animations and a host that
// hands the performer the level's board. A frame ends as the board screen ends it: the headless
// animations tick, then the lock table is processed.

#include "LevelFixtures.h"
#include "game/levels/HeadlessLevel.h"
#include "game/battle/AttackDecorationHeadless.h"
#include "game/battle/AttackPerformer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace attack_testing {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::scenes::ui::AttackDecorationHeadless;
using tessaria6::scenes::ui::AttackPerformer;
using Attack = AttackPerformer::Attack;
using Cell = std::pair<int, int>;

class LevelHost final : public AttackPerformer::Host {
public:
    explicit LevelHost(tessaria6::levels::HeadlessLevel& level) : level(level) {}
    Board& getBoard() override { return level.board(); }
    tessaria::decorations::Locks& getLocks() override { return level.locks(); }
    AttackPerformer::Views getViews() override { return {}; }
    tessaria6::levels::HeadlessLevel& level;
};

struct World {
    explicit World(std::uint64_t seed = 7, int rows = 10, int cols = 5)
        : level(fixtures::emptyLevel(rows, cols), "attack fixture", {}, seed) {
        performer.init(host);
    }

    Board& board() { return level.board(); }
    Hexagon& at(int row, int col) {
        Hexagon* h = board().getHexagon(row, col);
        EXPECT_NE(h, nullptr) << "no cell at (" << row << ", " << col << ")";
        return *h;
    }
    void frame() {
        decoration.tick();
        level.locks().process();
    }
    // Frames until nothing is owed any more; false after `maxFrames`.
    bool settle(int maxFrames = 100) {
        for (int i = 0; i < maxFrames; ++i) {
            if (decoration.isIdle() && level.locks().isEmpty()) return true;
            frame();
        }
        return false;
    }
    // Every present cell.
    template <class F> void forEach(F f) {
        for (Hexagon* h : board().getAllHexagons())
            if (Hexagon::isPresent(h)) f(*h);
    }
    void fill(ScaleKind kind) {
        forEach([kind](Hexagon& h) { h.take(kind); });
    }
    std::set<Cell> cellsWhere(const auto& test) {
        std::set<Cell> out;
        forEach([&](Hexagon& h) {
            if (test(h)) out.insert({h.getRow(), h.getCol()});
        });
        return out;
    }
    std::set<Cell> placed() const {
        std::set<Cell> out;
        for (const auto& [h, kind] : performer.getRandomHexagonPlacements()) out.insert({h->getRow(), h->getCol()});
        return out;
    }
    std::set<Cell> chosen() const {
        std::set<Cell> out;
        for (const Hexagon* h : performer.getChosenHexagons()) out.insert({h->getRow(), h->getCol()});
        return out;
    }

    tessaria6::levels::HeadlessLevel level;
    LevelHost host{level};
    AttackDecorationHeadless decoration{level.locks()};
    AttackPerformer performer{decoration};
};

// A completion that counts its runs.
struct Counter {
    int runs = 0;
    AttackPerformer::Callback callback() {
        return [this] { ++runs; };
    }
};

// Everything an attack can change in a cell, for whole-board comparisons.
inline std::string contentOf(const Board& board) {
    std::string text;
    for (const Hexagon* h : board.getAllHexagons()) {
        if (!Hexagon::isPresent(h)) continue;
        text += "(" + std::to_string(h->getRow()) + "," + std::to_string(h->getCol()) + ") " +
                std::string(h->getScaleKind().name()) + "/" + std::string(h->getTrigger().name()) +
                (h->isVisible() ? "" : " hidden") + (h->isPlayable() ? "" : " blocked") +
                (h->isPeripherySensible() ? " periphery" : "") + "\n";
    }
    return text;
}

} // namespace attack_testing
