#pragma once
// The base of the tables of tokens placed on the campaign's boards (keys and locked doors): each
// constant names its level and its cell, and is looked up by level or by level and cell.

#include "framework/types/NamedConstant.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

// One placed token: its level and its cell in the board's doubled-row coordinates.
struct BoardPlacementRow {
    std::string_view name;
    int level;
    int sublevel;
    int row;
    int col;
};

// `Derived` keeps its rows in `ROWS` (NONE first, at -1 everywhere) and befriends this base.
template <class Derived> class BoardPlacement : public zoltra::types::NamedConstant<Derived> {
public:
    constexpr int getLevel() const { return this->row().level; }
    constexpr int getSublevel() const { return this->row().sublevel; }
    constexpr int getRow() const { return this->row().row; }
    constexpr int getCol() const { return this->row().col; }

    // Every token of that level, in declaration order. A new list each call: a caller may look
    // up again while it still reads an earlier result.
    static std::vector<Derived> get(int level, int sublevel) {
        std::vector<Derived> found;
        for (std::size_t i = 0; i < Derived::ROWS.size(); ++i)
            if (Derived::ROWS[i].level == level && Derived::ROWS[i].sublevel == sublevel)
                found.push_back(Derived(static_cast<std::uint8_t>(i)));
        return found;
    }
    // The token on that cell of that level; NONE when there is none.
    static constexpr Derived get(int level, int sublevel, int row, int col) {
        for (std::size_t i = 0; i < Derived::ROWS.size(); ++i) {
            const BoardPlacementRow& r = Derived::ROWS[i];
            if (r.level == level && r.sublevel == sublevel && r.row == row && r.col == col)
                return Derived(static_cast<std::uint8_t>(i));
        }
        return Derived();
    }
    static constexpr int getCount() { return static_cast<int>(Derived::ROWS.size()) - 1; }

protected:
    using zoltra::types::NamedConstant<Derived>::NamedConstant;
};

} // namespace tessaria6::scenes
