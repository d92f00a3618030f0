/*
 * Fills, searches and compares a list of positioned values. Both random constructors end in
 * addRandomCells, which shuffles its own copy of the cells and passes each picked position to
 * addFromSet, where randomScale draws the value. Lookup and removal scan the list by position, and
 * equality ignores the order of entries by sorting copies.
 */
#include "series/boards/HexagonTripletSet.h"

#include "series/boards/Hexagon.h"

#include <algorithm>

namespace tessaria::boards {

HexagonTripletSet::HexagonTripletSet(std::span<Hexagon* const> cells, int count,
                                     std::span<const HexagonTriplet::Value> values, platform::Random& random) {
    // The braces build a new vector, so the shuffle leaves the caller's list in its order.
    addRandomCells({cells.begin(), cells.end()}, count, values, random);
}

HexagonTripletSet::HexagonTripletSet(std::span<Hexagon* const> cells, int count,
                                     std::span<const HexagonTriplet::Value> values, const HexagonTripletSet& exclude,
                                     platform::Random& random) {
    std::vector<Hexagon*> candidates;
    // Exclusion happens before the count is applied, so it shrinks the pool: 10 cells with 4
    // excluded and a count of 8 give 6 triplets.
    for (Hexagon* cell : cells)
        if (!exclude.contains(cell->getRow(), cell->getCol())) candidates.push_back(cell);
    addRandomCells(std::move(candidates), count, values, random);
}

void HexagonTripletSet::addRandomCells(std::vector<Hexagon*> candidates, int count,
                                       std::span<const HexagonTriplet::Value> values, platform::Random& random) {
    // Taking the front of a shuffled list picks no entry twice, which repeated random draws could.
    random.shuffle(candidates);
    // Without the clamp a negative count would turn into a huge unsigned number and take every
    // candidate.
    const std::size_t wanted = count < 0 ? 0 : static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < std::min(wanted, candidates.size()); ++i)
        addFromSet(candidates[i]->getRow(), candidates[i]->getCol(), values, random);
}

HexagonTripletSet& HexagonTripletSet::add(int row, int col, HexagonTriplet::Value value) {
    hexagons.emplace_back(value, row, col);
    return *this;
}

HexagonTripletSet& HexagonTripletSet::addFromSet(int row, int col, std::span<const HexagonTriplet::Value> values,
                                                 platform::Random& random) {
    return add(row, col, randomScale(values, random));
}

HexagonTriplet::Value HexagonTripletSet::randomScale(std::span<const HexagonTriplet::Value> values,
                                                     platform::Random& random) {
    // An empty list has no index to draw, so no random number is used up here.
    if (values.empty()) return ScaleKind::NONE;
    return values[static_cast<std::size_t>(random.nextInt(static_cast<int>(values.size())))];
}

bool HexagonTripletSet::contains(int row, int col) const {
    return std::any_of(hexagons.begin(), hexagons.end(),
                       [&](const HexagonTriplet& t) { return t.row == row && t.col == col; });
}

bool HexagonTripletSet::contains(int row, int col, HexagonTriplet::Value value) const {
    return std::any_of(hexagons.begin(), hexagons.end(), [&](const HexagonTriplet& t) {
        // An entry without a value matches nothing, since an empty optional never equals a value.
        return t.row == row && t.col == col && t.value == value;
    });
}

bool HexagonTripletSet::remove(int row, int col) {
    const auto it = std::find_if(hexagons.begin(), hexagons.end(),
                                 [&](const HexagonTriplet& t) { return t.row == row && t.col == col; });
    if (it == hexagons.end()) return false;
    hexagons.erase(it);
    return true;
}

bool HexagonTripletSet::equals(const HexagonTripletSet& other) const {
    if (hexagons.size() != other.hexagons.size()) return false;
    std::vector<HexagonTriplet> mine = hexagons;
    std::vector<HexagonTriplet> theirs = other.hexagons;
    // The sort looks at row and column only; the comparison after it also checks the values.
    std::stable_sort(mine.begin(), mine.end());
    std::stable_sort(theirs.begin(), theirs.end());
    return mine == theirs;
}

} // namespace tessaria::boards
