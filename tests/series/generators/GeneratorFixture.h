#pragma once
// Small helpers for generator tests: a seeded context with headless decorations, columns drawn
// as text, and one generator turn run to its end.
//
// Column text, bottom cell first (one letter per cell position of the column):
//   .  empty          R B G P O M  a scale of that colour    c  a red scale with a capture token
//   K  a key          X  a block         C  a chest          S  a skull      k  a rock
//   h  hidden, empty  H  hidden, with a red scale            -  no cell

#include "series/boards/Board.h"
#include "series/boards/PlayChainGeneratorRandom.h"
#include "series/decorations/headless/DecorationsGeneratorsHeadless.h"
#include "series/generators/Generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace tessaria::generators::testing {

using boards::Board;
using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;
using Kind = decorations::DecorationsGeneratorsHeadless::Kind;

inline ScaleKind scaleOf(char letter) {
    switch (letter) {
    case 'R': case 'H': case 'c': return ScaleKind::RED;
    case 'B': return ScaleKind::BLUE;
    case 'G': return ScaleKind::GREEN;
    case 'P': return ScaleKind::PINK;
    case 'O': return ScaleKind::ORANGE;
    case 'M': return ScaleKind::MAGENTA;
    default: return ScaleKind::NONE;
    }
}

inline Trigger triggerOf(char letter) {
    switch (letter) {
    case 'c': return Trigger::CAPTURE_GOAL;
    case 'K': return Trigger::KEY;
    case 'X': return Trigger::BLOCK;
    case 'C': return Trigger::CHEST;
    case 'S': return Trigger::SKULL_GOAL;
    case 'k': return Trigger::ROCK_NON_GOAL;
    default: return Trigger::DEFAULT;
    }
}

inline char letterOf(const Hexagon& h) {
    if (!h.isVisible()) return h.isTaken() ? 'H' : 'h';
    if (h.getTrigger() == Trigger::CAPTURE_GOAL && h.getScaleKind() == ScaleKind::RED) return 'c';
    if (h.getTrigger() != Trigger::DEFAULT) {
        if (h.isTaken()) return '?';
        for (const char letter : std::string_view("KXCSk"))
            if (triggerOf(letter) == h.getTrigger()) return letter;
        return '?';
    }
    for (const char letter : std::string_view(".RBGPOM"))
        if (scaleOf(letter) == h.getScaleKind()) return letter;
    return '?';
}

// Rows of column `col`, bottom up, that can hold a cell.
inline int firstRow(int col) { return col & 1; }

inline void setColumn(Board& board, int col, std::string_view text) {
    int row = firstRow(col);
    for (const char letter : text) {
        if (letter == '-') {
            board.getCells().deleteHexagon(row, col);
        } else {
            Hexagon* h = board.getHexagon(row, col);
            EXPECT_NE(h, nullptr) << "no cell at (" << row << ", " << col << ")";
            if (!h) return;
            h->take(scaleOf(letter));
            h->setTrigger(triggerOf(letter));
            h->setVisible(letter != 'h' && letter != 'H');
        }
        row += 2;
    }
}

inline std::string column(const Board& board, int col) {
    std::string text;
    for (int row = firstRow(col); row < board.getRows(); row += 2) {
        const Hexagon* h = board.getHexagon(row, col);
        text += h ? letterOf(*h) : '-';
    }
    return text;
}

class GeneratorTest : public ::testing::Test {
protected:
    // What one generator turn did.
    struct Turn {
        bool acted = false;
        // Completions called before `generate` returned.
        int completedInCall = 0;
        // Completions called in all, once the decorations have finished.
        int completed = 0;
    };

    platform::Random random{4321};
    boards::BoardContext context{random};
    decorations::DecorationsGeneratorsHeadless decorations;

    std::unique_ptr<boards::PlayChain> chainOf(boards::PlayChainDescription::Type type) {
        auto chain =
            std::make_unique<boards::PlayChain>(std::make_unique<boards::PlayChainGeneratorRandom>(type, random));
        chain->nextChain();
        return chain;
    }

    Hexagon& cell(Board& board, int row, int col) {
        Hexagon* h = board.getHexagon(row, col);
        EXPECT_NE(h, nullptr) << "no cell at (" << row << ", " << col << ")";
        return *h;
    }

    // Runs the generator's turn and lets every decoration it started finish.
    Turn turn(Generator& generator) {
        Turn result;
        int completions = 0;
        result.acted = generator.generate([&completions] { ++completions; }, {});
        result.completedInCall = completions;
        for (int tick = 0; tick < 4 && !decorations.isIdle(); ++tick) decorations.tick();
        EXPECT_TRUE(decorations.isIdle());
        result.completed = completions;
        return result;
    }

    // One letter per turn: x when the generator acted, . when it did not. Every action must
    // complete exactly once.
    std::string pattern(Generator& generator, int turns) {
        std::string text;
        for (int i = 0; i < turns; ++i) {
            const Turn t = turn(generator);
            EXPECT_EQ(t.completed, t.acted ? 1 : 0) << "turn " << i;
            text += t.acted ? 'x' : '.';
        }
        return text;
    }
};

} // namespace tessaria::generators::testing
