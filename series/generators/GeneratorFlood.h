#pragma once
// Floods: every few turns, while a token of the kind's lies on the board, a wave raises the
// contents of every column by one cell and puts a new scale into the bottom cell of each column.
// Contents pushed out of the top of a column (or against a hidden or missing cell) are lost for
// the board, and the level is lost by flooding. The wave changes the board at once; the
// decoration animates it afterwards.
//
//  - `GeneratorFlood`: waves while a skull lies on the board;
//  - `GeneratorFloodMinion`: waves while a coloured minion lies on the board.

#include "series/boards/PlayChain.h"
#include "series/generators/Generator.h"

#include <vector>

namespace tessaria::generators {

class GeneratorFlood : public Generator {
public:
    // Animates the contents a wave pushed off the board; it has no completion.
    using FloodedCallback = std::function<void(const DecoratorArgs& args)>;

    explicit GeneratorFlood(DecoratorRunnable decoratorRunnable, boards::Trigger token = boards::Trigger::SKULL_GOAL);
    // Gives the overflow copies back to the cell pool (whose context outlives every generator).
    ~GeneratorFlood() override;

    using Generator::attach;
    void attach(boards::Board& board) override;
    // The level's chain: its chain type gives the colours of the new scales. Without one the
    // board's chain is used.
    virtual void attach(boards::PlayChain& playChain) { playChain_ = &playChain; }
    virtual void attachDecoratorFlooded(FloodedCallback callback) { decoratorFlooded_ = std::move(callback); }
    // Puts the next wave `turns` evaluations later (the counter may go negative).
    virtual void extendCounter(int turns) { turnsWithoutGeneration_ -= turns; }
    // One wave; true when nothing was pushed off the board.
    virtual bool flood();
    // Evaluations, the coming one included, until the next wave.
    virtual int getTurnsForNextWave() const;

    void freeOverflowHexagons();
    // A colour of the chain type that none of the three cells above h shows, drawn at random;
    // `ScaleKind::NONE` when every colour is taken.
    boards::ScaleKind getFillScaleKind(const boards::Hexagon& hexagon);
    void invokeDecoratorFlooded(const DecoratorArgs& args);

    bool generate(Callback onDone, const Views& views) override;
    bool shouldGenerate() override;
    void dispose() override { freeOverflowHexagons(); }

    boards::Trigger getToken() const { return token_; }
    // Copies of the contents the last wave pushed off, each with the row and column it left.
    const std::vector<boards::Hexagon*>& getOverflowHexagons() const { return overflowHexagons_; }

protected:
    // Raises column c by one cell from its topmost cell down to row `downTo`, top first, so that
    // every content moves into a cell already emptied.
    void raise(int column, int downTo = 0);

private:
    // The new scale of the bottom visible cell of column c.
    void fill(int column);
    void lose(boards::Hexagon& hexagon);
    boards::PlayChain& playChain() const;

    boards::Trigger token_;
    boards::PlayChain* playChain_ = nullptr;
    FloodedCallback decoratorFlooded_;
    boards::Board::Coordinates localAdjacentRowBuffer_{};
    boards::Board::Coordinates localAdjacentColBuffer_{};
    std::vector<boards::ScaleKind> availableScales_;
    std::vector<boards::Hexagon*> overflowHexagons_;
    boards::HexagonPool* pool_ = nullptr;
};

class GeneratorFloodMinion : public GeneratorFlood {
public:
    explicit GeneratorFloodMinion(DecoratorRunnable decoratorRunnable)
        : GeneratorFlood(std::move(decoratorRunnable), boards::Trigger::COLORED_MINION_GOAL) {}
};

} // namespace tessaria::generators
