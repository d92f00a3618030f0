/*
 * Shifts the contents of a ring of cells one step each time generate runs unpaused. The ring is
 * collection_; columns listed in columnCollection_ are expanded into it by loop just before each
 * shift, so until then it can lack their cells. A successful shift resets the turn counter and
 * hands the ring to the decorator.
 */
#include "series/generators/GeneratorCollectionLoop.h"

#include "platform/core/Log.h"

namespace tessaria::generators {
namespace {

const platform::Logger loopLog{"GeneratorCollectionLoop"};

void markMoving(boards::Hexagon& hexagon) {
    if (boards::Hexagon::View* view = hexagon.getView()) view->setDrawMovableParticles(true);
}

} // namespace

using boards::Hexagon;

GeneratorCollectionLoop& GeneratorCollectionLoop::add(Hexagon* hexagon) {
    if (Hexagon::isPresent(hexagon)) collection_.add(hexagon);
    return *this;
}

GeneratorCollectionLoop& GeneratorCollectionLoop::addColumn(int column) {
    columnCollection_.push_back(column);
    return *this;
}

GeneratorCollectionLoop& GeneratorCollectionLoop::addRow(int row) {
    // Positions without a cell are dropped by add, so a gap in the row just shortens the ring.
    for (int col = 0; col < board_->getCols(); ++col) add(board_->getHexagon(row, col));
    return *this;
}

void GeneratorCollectionLoop::activateHighlight() {
    for (Hexagon* cell : collection_) markMoving(*cell);
    // Listed columns are read from the board because their cells may not have joined collection_
    // yet; hidden cells are marked too.
    for (const int col : columnCollection_)
        for (int row = board_->getRows() - 1; row >= 0; --row)
            if (Hexagon* cell = board_->getHexagon(row, col)) markMoving(*cell);
}

void GeneratorCollectionLoop::refreshColumn(int column) {
    // Every cell of the column leaves first, hidden ones included: add ignores a cell already in
    // the ring, so without this a cell that vanished would stay and the rest would keep their old
    // places.
    for (int row = 0; row < board_->getRows(); ++row)
        if (const Hexagon* cell = board_->getHexagon(row, column)) collection_.remove(cell);
    for (int row = board_->getRows() - 1; row >= 0; --row) {
        Hexagon* cell = board_->getHexagon(row, column);
        if (cell && cell->isVisible()) add(cell);
    }
}

void GeneratorCollectionLoop::refreshColumns() {
    for (const int col : columnCollection_) refreshColumn(col);
}

bool GeneratorCollectionLoop::loop() {
    if (!columnCollection_.empty()) refreshColumns();
    const std::size_t size = collection_.size();
    if (size < 2) return false;
    boards::HexagonPool& pool = board_->getContext().getCellPool();
    // The first cell is overwritten by the first step, so its content is kept aside for the second
    // cell. With contents A, B, C the steps give C, B, C, then C, B, B, and the saved A makes it
    // C, A, B.
    Hexagon* saved = collection_.get(0)->makeClone(pool);
    // From the end backwards, so that each content is read before it is overwritten; the first
    // step writes the last content into the first cell.
    for (std::size_t i = size - 1; i >= 1; --i) loopAdvance(*collection_.get(i), *collection_.get((i + 1) % size));
    collection_.get(1)->copy(*saved);
    Hexagon::free(pool, saved);
    return true;
}

bool GeneratorCollectionLoop::generate(Callback onDone, const Views& views) {
    loopLog.debug("collection loop of {} cells evaluated", collection_.size());
    if (paused_) {
        loopLog.debug("paused");
        return false;
    }
    if (!loop()) return false;
    turnsWithoutGeneration_ = 0;
    invokeDecorator(nullptr, std::move(onDone), DecoratorArgs{.views = views, .cells = collection_.cells()});
    return true;
}

void GeneratorCollectionLoop::dispose() {
    collection_.clear();
    columnCollection_.clear();
}

} // namespace tessaria::generators
