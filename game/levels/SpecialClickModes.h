#pragma once
// The rules of the special play modes: a single click destroys a scale, a swap exchanges two, a
// chain click conquers a group. Each decides whether a click is accepted by trying it on a second
// board of the same size (the surrogate), finds a cell where an accepted click exists, fills the
// board so that one does, and as a last resort paints one onto it. The turn controller runs the
// clicks (SpecialClickMode.h); these objects need no display.

#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayMode.h"
#include "series/controllers/SpecialClickMode.h"

#include <array>

#include <memory>
#include <vector>

namespace tessaria6::scenes {

class SpecialClickModeRules : public tessaria::controllers::SpecialClickMode {
public:
    using Board = tessaria::boards::Board;
    using Hexagon = tessaria::boards::Hexagon;
    using Trigger = tessaria::boards::Trigger;
    using ScaleKind = tessaria::boards::ScaleKind;

    static constexpr int FILL_ATTEMPTS = 50;
    // The six neighbour sides in the order a walk tries them.
    static constexpr std::array<int, 6> NEIGHBORS{0, 1, 2, 3, 4, 5};

    // The mode that fits a level's play mode (single click for the bandit blade), or null for
    // the standard play mode. The board and chain must outlive it.
    static std::unique_ptr<SpecialClickModeRules> create(tessaria::boards::PlayMode mode, Board& board,
                                                         tessaria::boards::PlayChain& playChain);

    SpecialClickModeRules(Board& board, tessaria::boards::PlayChain& playChain);

    bool allowsSpecialClickCombination(Board& board) override {
        return getSpecialClickCombinationHexagon(board) != nullptr;
    }
    void fill(int count, bool force) override { fillBoardSpecialClick(count, force); }
    void fill(float share) override;
    float getFillPercentage() const override;
    bool isGoingDown() const override;
    bool clickYieldsCombination(const Hexagon&) override { return false; }
    bool clickYieldsCombination(const Hexagon&, const Hexagon&) override { return false; }
    bool clickOnChain(const Hexagon&) override { return false; }
    void dispose() override { refillCount_ = 0; }

    // A cell of `board` where an accepted click (for a swap, its first click) exists, or null.
    virtual Hexagon* getSpecialClickCombinationHexagon(Board& board) = 0;
    // Paints scales onto the board so that an accepted click exists; leaves it as it was when
    // no cell, path and colour serve.
    virtual void forceAtLeastOneSpecialClickCombination(Board& board) = 0;
    virtual void fillBoardSpecialClick(int count, bool force);
    // Puts token `trigger` on free cells, never two rows apart in a column, until `a` hold it;
    // nothing when `b` already do. Answers how many hold it.
    int fillTrigger(int a, int b, Trigger trigger);
    // The same, then replaces scales by the token where the board still offers a click.
    int fillTriggerForceReplace(int a, int b, Trigger trigger);
    int getRefillCount() const { return refillCount_; }

protected:
    std::vector<ScaleKind> kinds() const;
    std::vector<int> shuffledColumns(const Board& board);
    std::vector<Hexagon*> shuffledCells(const Board& board);
    static bool usable(const Hexagon* hexagon) { return Hexagon::isPresent(hexagon) && hexagon->isVisible(); }
    // The chosen scale of a candidate in a fill: one that forms no chain at once, by default.
    virtual bool placeScale(Hexagon& cell);
    Hexagon* neighbour(const Board& board, const Hexagon& cell, int side) const;
    // A walk of usable, token-free cells from `current`, without repeats, `length` cells long.
    bool walk(Board& board, Hexagon& current, std::vector<Hexagon*>& path, std::size_t length) const;

    Board& board_;
    tessaria::boards::PlayChain& playChain_;
    Board surrogate_;
    platform::Random& random_;
    int refillCount_ = 0;
};

class SingleClickMode final : public SpecialClickModeRules {
public:
    using SpecialClickModeRules::SpecialClickModeRules;
    Kind getKind() const override { return Kind::SINGLE_CLICK; }
    bool clickYieldsCombination(const Hexagon& hexagon) override { return yields(board_, hexagon); }
    using SpecialClickModeRules::clickYieldsCombination;
    Hexagon* getSpecialClickCombinationHexagon(Board& board) override;
    void forceAtLeastOneSpecialClickCombination(Board& board) override;

private:
    bool yields(Board& from, const Hexagon& hexagon);
    void fall(Hexagon& start);
    bool forceRecursive(Board& board, const Hexagon& origin, std::vector<Hexagon*>& path, Hexagon& current);
};

class SwapClickMode final : public SpecialClickModeRules {
public:
    using SpecialClickModeRules::SpecialClickModeRules;
    Kind getKind() const override { return Kind::SWAP; }
    bool clickYieldsCombination(const Hexagon& a, const Hexagon& b) override;
    using SpecialClickModeRules::clickYieldsCombination;
    Hexagon* getSpecialClickCombinationHexagon(Board& board) override;
    void forceAtLeastOneSpecialClickCombination(Board& board) override;
    // The neighbour of the last combination found, for the tip that points at a swap; -1 without.
    int lastSwappedRow = -1;
    int lastSwappedCol = -1;
};

class ChainClickMode final : public SpecialClickModeRules {
public:
    using SpecialClickModeRules::SpecialClickModeRules;
    Kind getKind() const override { return Kind::CHAIN_CLICK; }
    bool clickOnChain(const Hexagon& hexagon) override;
    Hexagon* getSpecialClickCombinationHexagon(Board& board) override;
    void forceAtLeastOneSpecialClickCombination(Board& board) override;

protected:
    // A chain-click board may hold groups already: any colour goes.
    bool placeScale(Hexagon& cell) override;
};

} // namespace tessaria6::scenes
