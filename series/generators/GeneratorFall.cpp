/*
 * Picks the column and cell for a dropped token. generate asks findFreeHexagon for a cell, which
 * gathers one landing cell per column through the virtual getFreeHexagon, draws one of them and
 * passes it to the decorator. Subclasses change the landing rule by overriding getFreeHexagon,
 * while the draw stays the same.
 */
#include "series/generators/GeneratorFall.h"

#include "platform/core/Log.h"

namespace tessaria::generators {
namespace {

const platform::Logger fallLog{"GeneratorFall"};

} // namespace

using boards::Hexagon;
using boards::Trigger;

GeneratorFall::GeneratorFall(DecoratorRunnable decoratorRunnable, bool alwaysAtLeastOneInstance)
    : Generator(std::move(decoratorRunnable)), alwaysAtLeastOneInstance_(alwaysAtLeastOneInstance) {}

bool GeneratorFall::generate(Callback onDone, const Views& views) {
    fallLog.debug("{} generator evaluated", trigger_.name());
    if (!readyToAct()) return false;
    Hexagon* landing = findFreeHexagon();
    if (!landing) {
        // The turn counter stays as it is: a full board is no refusal.
        fallLog.debug("no column has room for a {}", trigger_.name());
        return false;
    }
    turnsWithoutGeneration_ = 0;
    fallLog.debug("a {} falls to ({}, {})", trigger_.name(), landing->getRow(), landing->getCol());
    invokeDecorator(landing, std::move(onDone), DecoratorArgs{.views = views});
    return true;
}

bool GeneratorFall::shouldGenerate() {
    const int count = countTriggers(trigger_);
    // Tested before the maximum, so an empty board gets its token even when maxTriggerCount is 0.
    if (count == 0 && alwaysAtLeastOneInstance_) {
        fallLog.debug("no {} on the board: one is dropped", trigger_.name());
        return true;
    }
    // With a maximum of 3, a count of 3 already refuses; the refusal still counts as a turn
    // without generation.
    if (settings_.maxTriggerCount <= count) {
        ++turnsWithoutGeneration_;
        fallLog.debug("{} of {} tokens on the board: enough", count, settings_.maxTriggerCount);
        return false;
    }
    return isForcedOrDrawn();
}

Hexagon* GeneratorFall::findFreeHexagon() {
    collectLandingCells();
    return drawLandingCell();
}

void GeneratorFall::collectLandingCells() {
    colIndexer_.clear();
    for (int col = 0; col < board_->getCols(); ++col)
        if (Hexagon* landing = getFreeHexagon(col)) colIndexer_.push_back(landing);
}

Hexagon* GeneratorFall::drawLandingCell() {
    // Guards the draw, which needs at least one entry. Each column has one entry at most, so a
    // column with many free cells is no likelier than one with a single free cell.
    if (colIndexer_.empty()) return nullptr;
    return colIndexer_[static_cast<std::size_t>(random().nextInt(static_cast<int>(colIndexer_.size())))];
}

Hexagon* GeneratorFall::getFreeHexagon(int column) {
    for (int row = board_->getRows() - 1; row >= 0; --row) {
        Hexagon* cell = board_->getHexagon(row, column);
        if (!cell || !cell->isVisible()) continue;
        // The topmost visible cell settles the matter: if it is full the column is refused, even
        // with free cells further down.
        if (cell->isTaken() || cell->getTrigger() != Trigger::DEFAULT) return nullptr;
        return cell;
    }
    return nullptr;
}

} // namespace tessaria::generators
