/*
 * Supplies the rows for the lookups of `BoardPlacement`, which does the searching: by level it
 * returns a list, by level and cell a single door or NONE. The index of a constant selects its
 * row, so both must keep the same order.
 */
#pragma once
// The 24 locked-door tokens placed on boards of chapters 2 to 5, each with its level and cell.
// The profile file stores the opened doors by constant name, so the names are part of that format.

#include "game/campaign/BoardPlacement.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

// The numbers do not pair doors with keys: `LockedDoor::_13` lies in level 3-3, `Key::_13` in
// level 3-2.
class LockedDoor : public BoardPlacement<LockedDoor> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.LockedDoor";
    static const LockedDoor NONE, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17,
                            _18, _19, _20, _21, _22, _23, _24;

    constexpr LockedDoor() = default; // NONE

private:
    friend zoltra::types::NamedConstant<LockedDoor>;
    // Needed besides the friendship above, because friendship is not inherited and
    // `BoardPlacement` reads `ROWS` itself.
    friend BoardPlacement<LockedDoor>;
    using BoardPlacement::BoardPlacement;
    // No two doors share a level and cell, so a lookup by cell has one answer: 2, 9, 5, 5 gives
    // `_9`.
    static constexpr std::array<BoardPlacementRow, 25> ROWS{{
        {"NONE", -1, -1, -1, -1},
        {"_1", 2, 1, 3, 9},
        {"_2", 2, 2, 1, 1},
        {"_3", 2, 2, 1, 9},
        {"_4", 2, 3, 2, 10},
        {"_5", 2, 3, 6, 10},
        {"_6", 2, 6, 1, 1},
        {"_7", 2, 6, 3, 5},
        {"_8", 2, 9, 3, 5},
        {"_9", 2, 9, 5, 5},
        {"_10", 2, 9, 7, 5},
        {"_11", 2, 9, 9, 5},
        {"_12", 3, 2, 7, 1},
        {"_13", 3, 3, 10, 10},
        {"_14", 3, 4, 9, 1},
        {"_15", 3, 5, 7, 3},
        {"_16", 3, 6, 6, 12},
        {"_17", 4, 2, 8, 6},
        {"_18", 4, 4, 12, 6},
        {"_19", 4, 7, 9, 7},
        {"_20", 5, 1, 10, 8},
        {"_21", 5, 5, 8, 8},
        {"_22", 5, 8, 3, 7},
        {"_23", 5, 8, 8, 0},
        {"_24", 5, 8, 8, 10},
    }};
};

// Each number is the position of the row above; `_17` is row 17, level 4-2.
inline constexpr LockedDoor LockedDoor::NONE{0}, LockedDoor::_1{1}, LockedDoor::_2{2}, LockedDoor::_3{3},
                            LockedDoor::_4{4}, LockedDoor::_5{5}, LockedDoor::_6{6}, LockedDoor::_7{7},
                            LockedDoor::_8{8}, LockedDoor::_9{9}, LockedDoor::_10{10}, LockedDoor::_11{11},
                            LockedDoor::_12{12}, LockedDoor::_13{13}, LockedDoor::_14{14},
                            LockedDoor::_15{15}, LockedDoor::_16{16}, LockedDoor::_17{17},
                            LockedDoor::_18{18}, LockedDoor::_19{19}, LockedDoor::_20{20},
                            LockedDoor::_21{21}, LockedDoor::_22{22}, LockedDoor::_23{23},
                            LockedDoor::_24{24};

} // namespace tessaria6::scenes
