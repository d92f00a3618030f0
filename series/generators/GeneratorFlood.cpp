/*
 * Raises all columns by one cell at intervals and puts a new scale at the bottom of each. generate
 * counts its own calls and, once the interval has passed, runs flood, which collects copies of the
 * contents that found no room in overflowHexagons_. If there are such copies, the loss evaluator
 * is set and the flooded callback runs before the usual decorator. The copies belong to pool_ and
 * stay available until the next flood, a change of pool, dispose or destruction.
 */
#include "series/generators/GeneratorFlood.h"

#include "platform/core/Log.h"
#include "series/boards/Cells.h"

#include <algorithm>
#include <cassert>

namespace tessaria::generators {
namespace {

const platform::Logger floodLog{"GeneratorFlood"};

} // namespace

using boards::Board;
using boards::Hexagon;
using boards::HexagonPool;
using boards::ScaleKind;
using boards::Trigger;

GeneratorFlood::GeneratorFlood(DecoratorRunnable decoratorRunnable, Trigger token)
    : Generator(std::move(decoratorRunnable)), token_(token) {}

GeneratorFlood::~GeneratorFlood() { freeOverflowHexagons(); }

void GeneratorFlood::attach(Board& board) {
    Generator::attach(board);
    HexagonPool& pool = board.getContext().getCellPool();
    // Copies go back to the pool they came from.
    if (pool_ != &pool) freeOverflowHexagons();
    pool_ = &pool;
}

int GeneratorFlood::getTurnsForNextWave() const {
    // With a maximum of 3 and a counter of 0 this gives 4: three evaluations pass without a wave
    // and the fourth brings it. While a due wave is held back by a pause or a missing token, the
    // counter goes on growing and the result falls to 0 and below.
    const int turns = settings_.maxTurnsWithoutGeneration - turnsWithoutGeneration_ + 1;
    floodLog.debug("next wave in {} turns", turns);
    return turns;
}

void GeneratorFlood::freeOverflowHexagons() {
    // Uses the pool the copies were made from, so pool_ must not be replaced while any are left.
    // Before the first attach the list is empty and pool_ is not touched.
    for (Hexagon* copy : overflowHexagons_) Hexagon::free(*pool_, copy);
    overflowHexagons_.clear();
}

void GeneratorFlood::invokeDecoratorFlooded(const DecoratorArgs& args) {
    if (decoratorFlooded_) decoratorFlooded_(args);
}

bool GeneratorFlood::shouldGenerate() { return countTriggers(token_) > 0; }

bool GeneratorFlood::generate(Callback onDone, const Views& views) {
    // Counted before the pause test, so paused evaluations also bring the next wave closer.
    ++turnsWithoutGeneration_;
    floodLog.debug("{} turns without a wave, {} between waves", turnsWithoutGeneration_,
                   settings_.maxTurnsWithoutGeneration);
    if (settings_.maxTurnsWithoutGeneration >= turnsWithoutGeneration_) return false;
    if (paused_) {
        floodLog.debug("paused");
        return false;
    }
    // The counter keeps growing: the wave comes in the first turn the token is back.
    if (!shouldGenerate()) {
        floodLog.debug("no {} on the board: no wave", token_.name());
        return false;
    }
    const bool kept = flood();
    const DecoratorArgs args{.views = views, .board = board_, .cells = overflowHexagons_};
    if (!kept) {
        assert(!overflowHexagons_.empty() && "a wave lost contents it did not keep");
        floodLog.info("the wave pushed {} contents off the board: flooded", overflowHexagons_.size());
        board_->setLostEvaluator([] { return Board::LostCondition::FLOODED; });
        invokeDecoratorFlooded(args);
    }
    turnsWithoutGeneration_ = 0;
    invokeDecorator(nullptr, std::move(onDone), args);
    return true;
}

bool GeneratorFlood::flood() {
    freeOverflowHexagons();
    // All columns rise before any is filled, because the colour of a new scale depends on
    // neighbouring columns and must be compared with contents in their raised places.
    for (int col = 0; col < board_->getCols(); ++col) raise(col);
    for (int col = 0; col < board_->getCols(); ++col) fill(col);
    return overflowHexagons_.empty();
}

void GeneratorFlood::raise(int column, int downTo) {
    // Finds the highest row that has a cell; from there the walk steps from cell to cell, not from
    // row to row. With rows 4, 2 and 0 full, the content of row 4 is lost, 2 moves to 4, 0 moves
    // to 2, and row 0 is left empty for fill.
    int top = board_->getRows() - 1;
    while (top >= 0 && !board_->getHexagon(top, column)) --top;
    // A column without any cell has nothing to raise.
    for (int row = top; row >= downTo && row >= 0; row = boards::Cells::below(row)) {
        Hexagon* cell = board_->getHexagon(row, column);
        if (!cell || !cell->isVisible()) continue;
        if (!cell->isTaken() && cell->getTrigger() == Trigger::DEFAULT) continue;
        Hexagon* above = board_->getHexagon(boards::Cells::above(row), column);
        // The cell above is empty at this point, so the swap also empties the current cell for the
        // content that comes next.
        if (above && above->isVisible() && !above->isTaken() && above->getTrigger() == Trigger::DEFAULT)
            cell->swapContent(*above);
        else
            lose(*cell);
    }
}

void GeneratorFlood::lose(Hexagon& hexagon) {
    floodLog.debug("the content of ({}, {}) is pushed off the board", hexagon.getRow(), hexagon.getCol());
    // The copy has to be made before clear, since the decorators still need the lost content.
    overflowHexagons_.push_back(hexagon.makeClone(*pool_));
    // Emptied as a cleared cell, but it stays where it is and keeps its playability.
    const int row = hexagon.getRow();
    const int col = hexagon.getCol();
    const bool playable = hexagon.isPlayable();
    hexagon.clear();
    hexagon.setRow(row);
    hexagon.setCol(col);
    hexagon.setPlayable(playable);
}

void GeneratorFlood::fill(int column) {
    Hexagon* bottom = nullptr;
    for (int row = 0; row < board_->getRows() && !bottom; ++row) {
        Hexagon* cell = board_->getHexagon(row, column);
        if (cell && cell->isVisible()) bottom = cell;
    }
    // A column with no visible cell gets no scale.
    if (!bottom) return;
    assert(!bottom->isTaken() && bottom->getTrigger() == Trigger::DEFAULT && "the wave left the bottom cell full");
    const ScaleKind kind = getFillScaleKind(*bottom);
    assert(kind != ScaleKind::NONE && "every colour of the chain touches the bottom cell");
    bottom->take(kind);
}

ScaleKind GeneratorFlood::getFillScaleKind(const Hexagon& hexagon) {
    const auto colours = playChain().getGenerator().getType().getAvailableScaleKinds();
    availableScales_.assign(colours.begin(), colours.end());
    // Shuffling comes before the exclusions: erasing keeps the order of the rest, so the front is
    // still a random choice. With colours A, B, C, D and A and C showing above, either B or D is
    // returned.
    random().shuffle(availableScales_);
    Board::loadAdjacentCoordinates(hexagon, localAdjacentRowBuffer_, localAdjacentColBuffer_);
    for (int i = 0; i < Board::MAX_ADJACENT_HEXAGONS; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // Only neighbours in higher rows rule out a colour; those level with the cell or lower are
        // ignored.
        if (localAdjacentRowBuffer_[at] <= hexagon.getRow()) continue;
        const Hexagon* neighbour = board_->getHexagon(localAdjacentRowBuffer_[at], localAdjacentColBuffer_[at]);
        if (!neighbour || !neighbour->isVisible() || !neighbour->isTaken()) continue;
        std::erase(availableScales_, neighbour->getScaleKind());
    }
    return availableScales_.empty() ? ScaleKind::NONE : availableScales_.front();
}

boards::PlayChain& GeneratorFlood::playChain() const { return playChain_ ? *playChain_ : board_->getPlayChain(); }

} // namespace tessaria::generators
