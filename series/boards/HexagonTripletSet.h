#pragma once
// A level file's list of (row, column, value) entries: the initial scales, the restrictions, the
// visible and the hidden tokens. Stored as `{hexagons: [triplet, ...]}`.

#include "platform/core/Random.h"
#include "series/boards/HexagonTriplet.h"

#include <span>
#include <vector>

namespace tessaria::boards {

class Hexagon;

class HexagonTripletSet {
public:
    static constexpr std::string_view jsonName = "tessaria.boards.HexagonTripletSet";
    static const HexagonTripletSet EMPTY;

    std::vector<HexagonTriplet> hexagons;

    HexagonTripletSet() = default;
    // `count` distinct cells of the list, chosen at random, each with a value drawn from `values`.
    HexagonTripletSet(std::span<Hexagon* const> cells, int count, std::span<const HexagonTriplet::Value> values,
                      platform::Random& random);
    // The same, choosing only among cells whose position `exclude` does not hold.
    HexagonTripletSet(std::span<Hexagon* const> cells, int count, std::span<const HexagonTriplet::Value> values,
                      const HexagonTripletSet& exclude, platform::Random& random);

    // Appends without a duplicate test.
    HexagonTripletSet& add(int row, int col, HexagonTriplet::Value value);
    // Appends a triplet whose value is drawn from `values`.
    HexagonTripletSet& addFromSet(int row, int col, std::span<const HexagonTriplet::Value> values,
                                  platform::Random& random);
    static HexagonTriplet::Value randomScale(std::span<const HexagonTriplet::Value> values, platform::Random& random);

    bool contains(int row, int col) const;
    bool contains(int row, int col, HexagonTriplet::Value value) const;
    // Removes the first triplet at that position; tells whether there was one.
    bool remove(int row, int col);
    bool isEmpty() const { return hexagons.empty(); }
    void clear() { hexagons.clear(); }
    std::size_t size() const { return hexagons.size(); }
    auto begin() const { return hexagons.begin(); }
    auto end() const { return hexagons.end(); }

    // The same triplets, whatever their order.
    bool equals(const HexagonTripletSet& other) const;
    friend bool operator==(const HexagonTripletSet& a, const HexagonTripletSet& b) { return a.equals(b); }

    template <class V> void fields(V& v) { v("hexagons", hexagons); }

private:
    void addRandomCells(std::vector<Hexagon*> candidates, int count, std::span<const HexagonTriplet::Value> values,
                        platform::Random& random);
};

inline const HexagonTripletSet HexagonTripletSet::EMPTY{};

} // namespace tessaria::boards
