#pragma once
// The 24 key tokens placed on boards of chapters 2 to 5, each with its level and cell. The
// profile file stores the collected keys by constant name, so the names are part of that format.

#include "game/campaign/BoardPlacement.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class Key : public BoardPlacement<Key> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.Key";
    static const Key NONE, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18,
                     _19, _20, _21, _22, _23, _24;

    constexpr Key() = default; // NONE

private:
    friend zoltra::types::NamedConstant<Key>;
    friend BoardPlacement<Key>;
    using BoardPlacement::BoardPlacement;
    static constexpr std::array<BoardPlacementRow, 25> ROWS{{
        {"NONE", -1, -1, -1, -1},
        {"_1", 2, 1, 5, 1},
        {"_2", 2, 2, 7, 5},
        {"_3", 2, 2, 12, 10},
        {"_4", 2, 3, 0, 4},
        {"_5", 2, 3, 9, 1},
        {"_6", 2, 6, 2, 4},
        {"_7", 2, 6, 10, 0},
        {"_8", 2, 9, 0, 0},
        {"_9", 2, 9, 0, 10},
        {"_10", 2, 9, 12, 0},
        {"_11", 2, 9, 12, 10},
        {"_12", 3, 2, 0, 0},
        {"_13", 3, 2, 9, 13},
        {"_14", 3, 3, 4, 0},
        {"_15", 3, 4, 6, 10},
        {"_16", 3, 6, 8, 0},
        {"_17", 3, 7, 12, 6},
        {"_18", 3, 8, 0, 4},
        {"_19", 3, 9, 6, 6},
        {"_20", 4, 7, 0, 0},
        {"_21", 5, 5, 0, 8},
        {"_22", 5, 8, 10, 2},
        {"_23", 5, 8, 10, 4},
        {"_24", 5, 8, 10, 6},
    }};
};

inline constexpr Key Key::NONE{0}, Key::_1{1}, Key::_2{2}, Key::_3{3}, Key::_4{4}, Key::_5{5}, Key::_6{6},
                     Key::_7{7}, Key::_8{8}, Key::_9{9}, Key::_10{10}, Key::_11{11}, Key::_12{12},
                     Key::_13{13}, Key::_14{14}, Key::_15{15}, Key::_16{16}, Key::_17{17}, Key::_18{18},
                     Key::_19{19}, Key::_20{20}, Key::_21{21}, Key::_22{22}, Key::_23{23}, Key::_24{24};

} // namespace tessaria6::scenes
