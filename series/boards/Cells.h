#pragma once
// The grid of a board's cells in doubled-row coordinates: a cell exists at (row, col) exactly
// when row and col have the same parity. Cells are created column by column, rows ascending,
// and every scan of the board walks them in that order (`getHexagons`).

#include "series/boards/DynamicMatrix2D.h"
#include "series/boards/Hexagon.h"
#include "series/boards/HexagonSet.h"

#include <array>
#include <cstdint>

namespace tessaria::boards {

class Cells {
public:
    struct Offset {
        int rows;
        int cols;
    };
    static constexpr int NEIGHBOURS = 6;
    // The six neighbours of a cell, in the order every search walks them: below, lower right,
    // upper right, above, upper left, lower left.
    static constexpr std::array<Offset, NEIGHBOURS> NEIGHBOUR_OFFSETS{{
        {-2, 0}, {-1, 1}, {1, 1}, {2, 0}, {1, -1}, {-1, -1}}};

    // Columns first, as the grid has always been built; the cells come from `pool`.
    Cells(int cols, int rows, HexagonPool& pool);
    ~Cells();
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    static constexpr bool sameParity(int a, int b) { return (a & 1) == (b & 1); }
    static constexpr bool isCellPosition(int row, int col) { return sameParity(row, col); }

    // Walking a column: its cells lie two rows apart, and rows count upwards from row 0 at the
    // bottom. The row `cells` cells above or below `row` in its column, whether or not the grid
    // reaches that far.
    static constexpr int above(int row, int cells = 1) { return row + 2 * cells; }
    static constexpr int below(int row, int cells = 1) { return row - 2 * cells; }
    // The row step of one cell down the column, or up it.
    static constexpr int columnStep(bool down) { return down ? below(0) : above(0); }
    // The lowest row of a column, and its highest on a grid of `rows` rows (for a column >= 0).
    static constexpr int bottomRow(int col) { return col & 1; }
    static constexpr int topRow(int col, int rows) { return sameParity(rows - 1, col) ? rows - 1 : rows - 2; }

    // The cell, or null where the position holds none or lies beyond the grid.
    Hexagon* get(int row, int col) const { return data_.get(row, col); }
    int getRows() const { return rows_; }
    int getCols() const { return cols_; }
    const HexagonSet& getHexagons() const { return hexagons_; }
    int size() const { return static_cast<int>(hexagons_.size()); }
    // Whether cells were stored by hand (`set`, `copyColumn`, `copyRow`) since the grid was built
    // or last disposed. Until then the grid holds exactly its listed cells, each where it was made.
    bool isHandPlaced() const { return handPlaced_; }
    // Changes whenever a position of the grid gets or loses a cell, or the grid changes size.
    std::uint64_t getLayoutVersion() const { return version_; }

    // Addresses h to (row, col) and stores it there; the cell list is not touched.
    void set(int row, int col, Hexagon* hexagon);
    // A cell from the pool, not placed.
    Hexagon* createHexagon();
    // A new cell at (row, col), appended to the cell list; nothing where the parities differ.
    Hexagon* createHexagon(int row, int col);
    void deleteHexagon(int row, int col);
    void fillColumn(int col);

    void addColumnRight();
    void addRowTop();
    void removeColumnRight();
    void removeRowTop();
    // Re-address the cells of one column (row) to another of the same parity; the old
    // positions keep their references.
    void copyColumn(int from, int to);
    void copyRow(int from, int to);

    // Gives every cell back to the pool.
    void dispose();

private:
    void layout();
    // `set` without the hand-placed mark: for the cells the grid makes itself.
    void place(int row, int col, Hexagon* hexagon);

    int rows_;
    int cols_;
    HexagonPool& pool_;
    DynamicMatrix2D<Hexagon> data_;
    HexagonSet hexagons_;
    bool handPlaced_ = false;
    std::uint64_t version_ = 0;
};

} // namespace tessaria::boards
