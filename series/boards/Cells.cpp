/*
 * Builds, reshapes and empties a grid kept as a matrix of pointers beside a list of the cells it
 * made. Creation takes a cell from the pool, lists it and places it; deletion reverses all three.
 * Placing by hand leaves the list alone, and the list decides what disposal gives back.
 */
#include "series/boards/Cells.h"

#include <cassert>

namespace tessaria::boards {

// The matrix takes the clamped members, not the parameters, so `rows_` and `cols_` must stay
// declared before `data_`.
Cells::Cells(int cols, int rows, HexagonPool& pool)
    : rows_(rows < 0 ? 0 : rows), cols_(cols < 0 ? 0 : cols), pool_(pool), data_(rows_, cols_) {
    layout();
}

Cells::~Cells() { dispose(); }

void Cells::layout() {
    for (int col = 0; col < cols_; ++col) fillColumn(col);
}

void Cells::set(int row, int col, Hexagon* hexagon) {
    handPlaced_ = true;
    place(row, col, hexagon);
}

void Cells::place(int row, int col, Hexagon* hexagon) {
    ++version_;
    hexagon->setRow(row);
    hexagon->setCol(col);
    data_.set(row, col, hexagon);
}

Hexagon* Cells::createHexagon() { return Hexagon::createHexagon(pool_); }

Hexagon* Cells::createHexagon(int row, int col) {
    if (!isCellPosition(row, col)) return nullptr;
    Hexagon* hexagon = createHexagon();
    hexagons_.add(hexagon);
    place(row, col, hexagon);
    return hexagon;
}

void Cells::deleteHexagon(int row, int col) {
    Hexagon* hexagon = get(row, col);
    if (!hexagon) return;
    hexagons_.remove(hexagon);
    data_.set(row, col, nullptr);
    ++version_;
    Hexagon::free(pool_, hexagon);
}

void Cells::fillColumn(int col) {
    // The parity test skips half the rows: with 4 rows, column 1 gets cells at rows 1 and 3.
    for (int row = 0; row < rows_; ++row) createHexagon(row, col);
}

void Cells::addColumnRight() {
    ++version_;
    const int col = cols_++;
    fillColumn(col);
}

void Cells::addRowTop() {
    ++version_;
    const int row = rows_++;
    for (int col = 0; col < cols_; ++col) createHexagon(row, col);
}

void Cells::removeColumnRight() {
    ++version_;
    if (cols_ == 0) return;
    for (int row = 0; row < rows_; ++row) deleteHexagon(row, cols_ - 1);
    --cols_;
}

void Cells::removeRowTop() {
    ++version_;
    if (rows_ == 0) return;
    for (int col = 0; col < cols_; ++col) deleteHexagon(rows_ - 1, col);
    --rows_;
}

void Cells::copyColumn(int from, int to) {
    assert(sameParity(from, to) && "columns of different parity cannot exchange cells");
    if (!sameParity(from, to)) return;
    // A copied cell stands at both positions, but its own row and column name only the new one.
    for (int row = 0; row < rows_; ++row)
        if (Hexagon* hexagon = get(row, from)) set(row, to, hexagon);
}

void Cells::copyRow(int from, int to) {
    assert(sameParity(from, to) && "rows of different parity cannot exchange cells");
    if (!sameParity(from, to)) return;
    for (int col = 0; col < cols_; ++col)
        if (Hexagon* hexagon = get(from, col)) set(to, col, hexagon);
}

void Cells::dispose() {
    data_.fill(nullptr);
    handPlaced_ = false;
    ++version_;
    for (Hexagon* hexagon : hexagons_) Hexagon::free(pool_, hexagon);
    // With the list empty, the destructor frees nothing twice after an explicit call.
    hexagons_.clear();
}

} // namespace tessaria::boards
