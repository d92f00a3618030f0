#pragma once
// Small helpers for board tests: a seeded context, boards drawn as text, and a dealer that deals
// the same chain every time.

#include "series/boards/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tessaria::boards::testing {

// Deals the given colours (and tokens) on every call, with a chosen shape.
class FixedChainGenerator : public PlayChainGenerator {
public:
    explicit FixedChainGenerator(std::vector<ScaleKind> kinds, std::vector<Trigger> tokens = {})
        : kinds_(std::move(kinds)), tokens_(std::move(tokens)) {}

    void generate(std::vector<PlayChainScale>& slots) override {
        for (std::size_t i = 0; i < kinds_.size(); ++i) {
            slots[i].set(kinds_[i]);
            if (i < tokens_.size()) slots[i].setTrigger(tokens_[i]);
        }
        ++generated_;
    }
    int getChainSize() const override { return static_cast<int>(kinds_.size()); }
    PlayChainDescription::Feed getFeed() const override { return PlayChainDescription::Feed::RANDOM; }
    int getGenerationCount() const override { return generated_; }
    const PlayChainMorphology& getMorphology() const override { return *shape_; }
    PlayChainDescription::Type getType() const override { return PlayChainDescription::Type::PLAYCHAIN_3_FROM_4; }
    bool isExhausted() const override { return exhausted_; }

    void setShape(const PlayChainMorphology& shape) { shape_ = &shape; }
    void setExhausted(bool exhausted) { exhausted_ = exhausted; }

private:
    std::vector<ScaleKind> kinds_;
    std::vector<Trigger> tokens_;
    const PlayChainMorphology* shape_ = &PlayChainMorphology::DEFAULT;
    int generated_ = 0;
    bool exhausted_ = false;
};

// A chain over a fixed dealer, dealt once.
inline std::unique_ptr<PlayChain> fixedChain(std::vector<ScaleKind> kinds, std::vector<Trigger> tokens = {},
                                             const PlayChainMorphology* shape = nullptr) {
    auto generator = std::make_unique<FixedChainGenerator>(std::move(kinds), std::move(tokens));
    if (shape) generator->setShape(*shape);
    auto chain = std::make_unique<PlayChain>(std::move(generator));
    chain->nextChain();
    return chain;
}

class BoardTest : public ::testing::Test {
protected:
    platform::Random random{1234};
    BoardContext context{random};

    Hexagon& cell(Board& board, int row, int col) {
        Hexagon* h = board.getHexagon(row, col);
        EXPECT_NE(h, nullptr) << "no cell at (" << row << ", " << col << ")";
        return *h;
    }
    void put(Board& board, int row, int col, ScaleKind kind, Trigger trigger = Trigger::DEFAULT) {
        Hexagon& h = cell(board, row, col);
        h.take(kind);
        h.setTrigger(trigger);
    }
};

// One letter per scale kind, for compact expectations: . none, B R G P O M.
inline char letterOf(ScaleKind kind) {
    static constexpr char letters[] = ".*BRGPOM";
    return letters[kind.ordinal()];
}

// A column's content from row 0 upward: scale letters, with '-' for positions without a cell.
inline std::string column(const Board& board, int col) {
    std::string text;
    for (int row = 0; row < board.getRows(); ++row) {
        if (!Cells::isCellPosition(row, col)) continue;
        const Hexagon* h = board.getHexagon(row, col);
        text += h ? letterOf(h->getScaleKind()) : '-';
    }
    return text;
}

// The six neighbours as row and column steps, for the reference readings of the rules: below,
// lower right, upper right, above, upper left, lower left.
inline constexpr std::array<std::array<int, 2>, 6> AROUND{{{-2, 0}, {-1, 1}, {1, 1}, {2, 0}, {1, -1}, {-1, -1}}};

inline bool has(const std::vector<Hexagon*>& cells, const Hexagon* h) {
    return std::find(cells.begin(), cells.end(), h) != cells.end();
}

} // namespace tessaria::boards::testing
