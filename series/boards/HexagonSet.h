#pragma once
// An ordered list of cells without duplicates, compared by identity (never by content).

#include "platform/core/Random.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace tessaria::boards {

class Hexagon;

class HexagonSet {
public:
    using const_iterator = std::vector<Hexagon*>::const_iterator;

    HexagonSet() = default;

    // Appends h unless it is already listed.
    void add(Hexagon* hexagon) {
        if (!contains(hexagon)) cells_.push_back(hexagon);
    }
    // Append every element, without the duplicate test.
    void addAll(std::span<Hexagon* const> cells) { cells_.insert(cells_.end(), cells.begin(), cells.end()); }
    void addAll(const HexagonSet& other) { addAll(other.cells_); }
    // Removes h when listed; tells whether it was.
    bool remove(const Hexagon* hexagon) {
        const auto it = std::find(cells_.begin(), cells_.end(), hexagon);
        if (it == cells_.end()) return false;
        cells_.erase(it);
        return true;
    }

    bool contains(const Hexagon* hexagon) const {
        return std::find(cells_.begin(), cells_.end(), hexagon) != cells_.end();
    }
    Hexagon* get(std::size_t i) const { return cells_.at(i); }
    Hexagon* peek() const { return cells_.empty() ? nullptr : cells_.back(); }
    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    void clear() { cells_.clear(); }
    void shuffle(platform::Random& random) { random.shuffle(cells_); }

    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }
    std::span<Hexagon* const> cells() const { return cells_; }

private:
    std::vector<Hexagon*> cells_;
};

} // namespace tessaria::boards
