#pragma once
// A level file's list of cell positions (row, column), without equal pairs: the hidden and the
// non-playable cells. Stored as `{set: [{first: {class: int, value: 2}, second: ...}, ...]}`.

#include "framework/types/Pair.h"

#include <string_view>
#include <vector>

namespace tessaria::boards {

class PairSet {
public:
    using Position = zoltra::types::Pair<int>;

    static constexpr std::string_view jsonName = "tessaria.boards.PairSet";
    static const PairSet EMPTY;

    std::vector<Position> set;

    // Appends the pair unless an equal one is listed.
    void add(int row, int col);
    bool contains(int row, int col) const;
    void clear() { set.clear(); }
    bool isEmpty() const { return set.empty(); }
    std::size_t size() const { return set.size(); }
    auto begin() const { return set.begin(); }
    auto end() const { return set.end(); }

    // The same pairs, whatever their order.
    bool equals(const PairSet& other) const;
    friend bool operator==(const PairSet& a, const PairSet& b) { return a.equals(b); }

    template <class V> void fields(V& v) { v("set", set); }
};

inline const PairSet PairSet::EMPTY{};

} // namespace tessaria::boards
