/*
 * Keeps repeats out of a list of (row, column) pairs by scanning it before each append, and
 * compares two lists whatever their order by sorting copies.
 */
#include "series/boards/PairSet.h"

#include <algorithm>

namespace tessaria::boards {

void PairSet::add(int row, int col) {
    if (!contains(row, col)) set.emplace_back(row, col);
}

bool PairSet::contains(int row, int col) const {
    const Position wanted(row, col);
    return std::find(set.begin(), set.end(), wanted) != set.end();
}

bool PairSet::equals(const PairSet& other) const {
    // Different sizes settle the answer before anything is copied.
    if (set.size() != other.set.size()) return false;
    std::vector<Position> mine = set;
    std::vector<Position> theirs = other.set;
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    return mine == theirs;
}

} // namespace tessaria::boards
